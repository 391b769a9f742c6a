// Loading the game: the content package checked against the build, the message font,
// then the game itself with the player's settings; one clear message when something
// cannot go on.
/* global kobbelBuild */
(function(page) {
'use strict';
const $ = function(id) {
    return document.getElementById(id);
};
const fontFamily = 'KobbelMessage';
const screen = $('screen');
page.started = false;
page.failed = false;

page.words.start(page.settings.language);
$('status').textContent = page.words.say('loading');
if (page.settingsKeptAside) {
    $('notice').textContent = page.words.say('settingsKeptAside', {key: page.settingsKeptAside});
    $('notice').hidden = false;
    console.warn('kobbel: ' + $('notice').textContent);
}
if (typeof kobbelBuild !== 'undefined') $('version').textContent = 'kobbel ' + kobbelBuild.version;

page.fail = function(message) {
    if (page.failed) return;
    page.failed = true;
    $('status').hidden = true;
    const box = $('message');
    box.textContent = message;
    box.hidden = false;
    if (page.traceMode) document.title = 'trace failed';
};
window.addEventListener('error', function(event) {
    // A damaged kobbel.js fails as it is parsed.
    const file = event.filename && /kobbel\.js$/.test(event.filename) ? ' (kobbel.js)' : '';
    page.fail(page.words.say('stopped', {what: (event.message || 'an error in the page') + file}));
});

function hex(buffer) {
    return Array.from(new Uint8Array(buffer))
        .map(function(b) { return b.toString(16).padStart(2, '0'); })
        .join('');
}
// A file of the build, fetched once and checked against the build's size and SHA-256: a
// missing, damaged or cut-off download is said once instead of running on broken bytes.
async function fetchChecked(url, expected, name) {
    const file = page.words.say(name);
    let response;
    try {
        response = await fetch(url);
    } catch (error) {
        throw new Error(page.words.say('unreachable', {file: file}));
    }
    if (!response.ok)
        throw new Error(page.words.say('missing', {file: file, status: response.status}));
    const bytes = await response.arrayBuffer();
    let sum = null;
    if (window.crypto && crypto.subtle) sum = hex(await crypto.subtle.digest('SHA-256', bytes));
    if (bytes.byteLength !== expected.size || (sum !== null && sum !== expected.sha256)) {
        throw new Error(
            page.words.say('damaged', {file: file, got: bytes.byteLength, size: expected.size}));
    }
    keep(url, bytes, response.headers.get('Content-Type'));
    return bytes;
}
// A checked download goes into this build's cache, so the service worker need not fetch
// it again for offline play.
function keep(url, bytes, type) {
    if (!window.caches || page.traceMode || typeof kobbelBuild === 'undefined') return;
    caches.open('kobbel-' + kobbelBuild.stamp)
        .then(function(cache) {
            return cache.put(url, new Response(bytes, {headers: {'Content-Type': type || ''}}));
        })
        .catch(function() { /* no cache: the worker fetches it */ });
}

// The music and movie formats this browser plays: the Ogg music inside kobbel.data or its
// AAC copy, the WebM movie or its MP4 copy. The back-end plays these, the service worker
// keeps only these.
page.formats = {
    music: new Audio().canPlayType('audio/ogg; codecs="vorbis"') ? 'ogg' : 'm4a',
    movie: document.createElement('video').canPlayType('video/webm; codecs="vp9, opus"') ? 'webm' :
                                                                                           'mp4',
};

async function loadFont() {
    if (!window.FontFace) return;
    const face = new FontFace(fontFamily, 'url(font/message.woff)');
    document.fonts.add(await face.load());
}

async function start() {
    // The browser lets a page from a file fetch nothing: no use trying.
    if (location.protocol === 'file:') throw new Error(page.words.say('fromFile'));
    if (typeof kobbelBuild === 'undefined')
        throw new Error(page.words.say('missing', {file: 'build-info.js', status: 404}));
    const wasm = fetchChecked('kobbel.wasm', kobbelBuild.wasm, 'codeFile');
    wasm.catch(function(error) { page.fail(error.message); });
    const trace = page.trace;
    const font = page.traceMode ? null : loadFont().catch(function() { /* the browser's face */ });
    const [data, keys] = await Promise.all([
        fetchChecked('kobbel.data', kobbelBuild.data, 'dataFile'),
        trace.scriptParameter ? trace.loadScript(trace.scriptParameter) : null
    ]);
    const args = trace.arguments(page.settingsArguments(), keys !== null);
    await font;
    window.Module = Object.assign(window.Module || {}, {
        canvas: screen,
        arguments: args,
        fontFamily: fontFamily + ', sans-serif',
        musicLengths: kobbelBuild.musicLengths,
        movieFormat: page.formats.movie,
        silent: page.traceMode,
        pauseAtFrame: trace.pauseAtFrame,
        paused: function() { return page.paused(); },
        onAudioState: function() { page.sound.update(); },
        // The game's records now, as the trace prints them (null before it runs).
        records: function() {
            const line = window.Module.calledRun ? window.Module._kobbelRecords() : 0;
            return line ? JSON.parse(window.Module.UTF8ToString(line)) : null;
        },
        getPreloadedPackage: function() { return data; },
        // The code from the one checked download, not Emscripten's own fetch.
        instantiateWasm: function(imports, receive) {
            wasm.then(function(bytes) { return WebAssembly.instantiate(bytes, imports); })
                .then(function(result) { receive(result.instance, result.module); })
                .catch(function(error) {
                    page.fail(page.words.say('stopped', {what: String(error.message || error)}));
                });
            return {};
        },
        preRun: [function() {
            if (keys) window.Module.FS.writeFile(trace.scriptPath, keys);
        }],
        onRuntimeInitialized: function() {
            page.started = true;
            page.words.fromGame(page.settings.language, function(list) {
                return window.Module.ccall('kobbelPreferredLanguage', 'string', ['string'], [list]);
            });
            page.layout();
            page.sound.applySettings();
            screen.focus();
            registerWorker();
        },
        print: function(text) { console.log(text); },
        printErr: function(text) { console.warn(text); },
        onAbort: function(what) { page.fail(page.words.say('stopped', {what: String(what)})); },
        traceLine: function(line) { trace.lines.push(line); },
        traceDone: function(error) { trace.done(error); },
    });
    const game = document.createElement('script');
    game.src = 'kobbel.js';
    game.onerror = function() {
        page.fail(page.words.say('unreachable', {file: page.words.say('scriptFile')}));
    };
    document.body.appendChild(game);
}

start().catch(function(error) { page.fail(error.message || String(error)); });

// Offline play, once the big files are in the cache.
function registerWorker() {
    if (page.traceMode || !('serviceWorker' in navigator) || location.protocol === 'file:') return;
    navigator.serviceWorker
        .register('service-worker.js?music=' + page.formats.music + '&movie=' + page.formats.movie)
        .catch(function() { /* no offline play */ });
}
})(window.kobbelPage = window.kobbelPage || {});
