// Where the picture goes: the desktop's scaling rule (the game's kobbelPictureRect), in
// device pixels, once the game has loaded; whole multiples before that.
(function(page) {
'use strict';
const screen = document.getElementById('screen');

function layout() {
    const ratio = window.devicePixelRatio || 1;
    const width = Math.floor(window.innerWidth * ratio),
          height = Math.floor(window.innerHeight * ratio);
    const smooth = page.settings.scale === 'smooth';
    let rect = null;
    const module = window.Module;
    if (module && module.calledRun && module._kobbelPictureRect) {
        const out = module._malloc(16);
        module._kobbelPictureRect(width, height, smooth ? 1 : 0, out);
        rect = Array.from(module.HEAP32.subarray(out >> 2, (out >> 2) + 4));
        module._free(out);
    } else {
        const k = Math.max(1, Math.min(Math.floor(width / 640), Math.floor(height / 480)));
        rect = [(width - 640 * k) >> 1, (height - 480 * k) >> 1, 640 * k, 480 * k];
    }
    screen.style.left = rect[0] / ratio + 'px';
    screen.style.top = rect[1] / ratio + 'px';
    screen.style.width = rect[2] / ratio + 'px';
    screen.style.height = rect[3] / ratio + 'px';
    screen.classList.toggle('smooth', smooth);
}

page.layout = layout;
window.addEventListener('resize', layout);
layout();
})(window.kobbelPage = window.kobbelPage || {});
