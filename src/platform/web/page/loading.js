// Loading the game: the content package checked against the build, then the game itself with the player's settings; one clear message when something
// cannot go on.
/* global kobbelBuild */
(function(page) {
'use strict';
const $ = function(id) {
    return document.getElementById(id);
};
const screen = $('screen');
page.started = false;
page.failed = false;

page.words.start();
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
async function fetchChecked(url, expected, name, otherBuild) {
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
        // A whole module of another build is a newer version; bytes that are no module at
        // all are a damaged download.
        if (otherBuild && WebAssembly.validate(bytes)) otherBuild();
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

// --- A new build on the host ----------------------------------------------------------
// The game's code is checked against the build this page's build-info.js describes: a
// host that still hands out one file of the build before reaches the player as a new
// version, never as a script and a wasm that do not fit together. Says so once and loads
// the page again past the browser's cache; a second time for the same build (the host
// keeps sending an old file) it only says so.
function loadNewerVersion() {
    const guard = 'kobbel.reloadedFor';
    let again = false;
    try {
        again = sessionStorage.getItem(guard) === kobbelBuild.stamp;
        sessionStorage.setItem(guard, kobbelBuild.stamp);
    } catch (error) { /* no storage: one reload may repeat */
    }
    page.fail(page.words.say(again ? 'newerVersionStuck' : 'newerVersion'));
    if (!again) {
        const files = ['build-info.js', 'kobbel.wasm'].concat(
            kobbelBuild.files.filter(function(file) { return /\.(js|html)$/.test(file); }));
        Promise
            .all(files.map(function(
                file) { return fetch(file, {cache: 'reload'}).catch(function() {}); }))
            .then(function() { location.reload(); });
    }
    throw new Error('another build');
}
// The script is there but is not this build's: a new version; else the network failed.
function scriptFailed() {
    fetch('kobbel.js', {method: 'HEAD', cache: 'no-store'})
        .then(function(response) {
            if (!response.ok) throw new Error('missing');
            loadNewerVersion();
        })
        .catch(function(error) {
            if (error.message !== 'another build')
                page.fail(page.words.say('unreachable', {file: page.words.say('scriptFile')}));
        });
}

// The music and movie formats this browser plays: the Ogg music inside kobbel.data or its
// AAC copy, the WebM movie or its MP4 copy. The back-end plays these, the service worker
// keeps only these.
page.formats = {
    music: new Audio().canPlayType('audio/ogg; codecs="vorbis"') ? 'ogg' : 'm4a',
    movie: document.createElement('video').canPlayType('video/webm; codecs="vp9, opus"') ? 'webm' :
                                                                                           'mp4',
};

async function start() {
    // The browser lets a page from a file fetch nothing: no use trying.
    if (location.protocol === 'file:') throw new Error(page.words.say('fromFile'));
    if (typeof kobbelBuild === 'undefined')
        throw new Error(page.words.say('missing', {file: 'build-info.js', status: 404}));
    const wasm = fetchChecked('kobbel.wasm', kobbelBuild.wasm, 'codeFile', loadNewerVersion);
    wasm.catch(function(error) { page.fail(error.message); });
    const trace = page.trace;
    const [data, keys] = await Promise.all([
        fetchChecked('kobbel.data', kobbelBuild.data, 'dataFile'),
        trace.scriptParameter ? trace.loadScript(trace.scriptParameter) : null
    ]);
    const args = trace.arguments(page.settingsArguments(), keys !== null);
    window.Module = Object.assign(window.Module || {}, {
        canvas: screen,
        arguments: args,
        musicLengths: kobbelBuild.musicLengths,
        movieFormat: page.formats.movie,
        silent: page.traceMode,
        pauseAtFrame: trace.pauseAtFrame,
        paused: function() { return page.paused(); },
        onAudioState: function() { page.sound.update(); },
        // What the game read of the stored settings, as it starts.
        settingsRead: function(read) {
            page.settingsRead(read);
            page.words.fromGame(read.gameLanguage);
            page.showBindings();
            page.layout();
            page.sound.applySettings();
        },
        // The options screen's changes, at once.
        storeSettingsText: function(text) { page.storeSettingsText(text); },
        musicVolumeChanged: function(volume) {
            page.settings.volume = volume;
            page.sound.applySettings();
        },
        setScaleMode: function(name) {
            page.settings.scale = name;
            page.layout();
        },
        setFullscreen: function(on) { page.setFullscreen(on); },
        fullscreenState: function() { return page.fullscreenState(); },
        settingsUnreadable: function() {
            const aside = page.settingsUnreadable();
            if (aside === null) return;
            $('notice').textContent = page.words.say('settingsKeptAside', {key: aside});
            $('notice').hidden = false;
            console.warn('kobbel: ' + $('notice').textContent);
        },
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
            window.Module.FS.writeFile(page.settingsFile.path, page.settingsFile.text);
        }],
        onRuntimeInitialized: function() {
            page.started = true;
            page.layout();
            page.sound.update();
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
    if (kobbelBuild.script) game.integrity = kobbelBuild.script;
    game.onerror = scriptFailed;
    document.body.appendChild(game);
}

start().catch(function(error) { page.fail(error.message || String(error)); });

// Offline play, once the big files are in the cache. Registering an installed worker again
// checks nothing, and its script stays the same from build to build, so the page asks for
// a check on every load, past the HTTP cache: a new build is kept for offline play at once.
function registerWorker() {
    if (page.traceMode || !('serviceWorker' in navigator) || location.protocol === 'file:') return;
    navigator.serviceWorker
        .register(
            'service-worker.js?music=' + page.formats.music + '&movie=' + page.formats.movie,
            {updateViaCache: 'none'})
        .then(function(registration) { return registration.update(); })
        .catch(function() { /* no offline play */ });
}
})(window.kobbelPage = window.kobbelPage || {});
