// The benchmark's floor pages (see web_floor.html): window.floor tells bench/web.js what
// they did.
'use strict';
const params = new URLSearchParams(location.search);
window.floor = {frames: 0, startedSeconds: null};

if (params.has('startup')) {
    // The same bytes the game fetches before its first frame, at once, and its wasm compiled.
    const files = params.get('startup').split(',').filter(function(name) { return name; });
    Promise.all(files.map(function(name) {
        return fetch(name).then(function(response) { return response.arrayBuffer(); });
    })).then(function(bodies) {
        const wasm = bodies[files.indexOf('kobbel.wasm')];
        return wasm ? WebAssembly.compile(wasm) : null;
    }).then(function() { window.floor.startedSeconds = performance.now() / 1000; });
} else {
    const canvas = document.getElementById('screen');
    canvas.style.left = params.get('x') + 'px';
    canvas.style.top = params.get('y') + 'px';
    canvas.style.width = params.get('width') + 'px';
    canvas.style.height = params.get('height') + 'px';
    const context = canvas.getContext('2d', {alpha: false});
    const picture = new ImageData(640, 480);
    for (let i = 0; i < picture.data.length; i += 4) {
        picture.data[i] = i % 251;
        picture.data[i + 1] = i % 241;
        picture.data[i + 2] = i % 239;
        picture.data[i + 3] = 255;
    }
    const period = 1000 / 30;
    let due = 0;
    const frame = function(now) {
        if (now >= due - 2) {
            due = Math.max(due + period, now);
            // A row changes each time, as a game's picture would.
            const row = (window.floor.frames % 480) * 640 * 4;
            picture.data[row] = (picture.data[row] + 1) & 255;
            context.putImageData(picture, 0, 0);
            ++window.floor.frames;
        }
        requestAnimationFrame(frame);
    };
    requestAnimationFrame(frame);
}
