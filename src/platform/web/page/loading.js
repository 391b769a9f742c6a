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
    page.fail(
        'The game stopped: ' + (event.message || 'an error in the page') +
        '. Loading the page again may help.');
});

function hex(buffer) {
    return Array.from(new Uint8Array(buffer))
        .map(function(b) { return b.toString(16).padStart(2, '0'); })
        .join('');
}
// The content package, checked against the build's size and SHA-256: a damaged or
// cut-off download is said once instead of running on broken data.
async function loadContent() {
    const problem = 'The game\'s data file (kobbel.data) ';
    let response;
    try {
        response = await fetch('kobbel.data');
    } catch (error) {
        throw new Error(
            problem + 'could not be loaded: check the connection and load the page again.');
    }
    if (!response.ok)
        throw new Error(problem + 'is missing on the server (' + response.status + ').');
    const data = await response.arrayBuffer();
    const expected = kobbelBuild.data;
    let sum = null;
    if (window.crypto && crypto.subtle) sum = hex(await crypto.subtle.digest('SHA-256', data));
    if (data.byteLength !== expected.size || (sum !== null && sum !== expected.sha256)) {
        throw new Error(
            problem + 'is damaged or incomplete (' + data.byteLength + ' of ' + expected.size +
            ' bytes). Load the page again; if this stays, the files on the server are broken.');
    }
    return data;
}
async function loadFont() {
    if (!window.FontFace) return;
    const face = new FontFace(fontFamily, 'url(font/message.woff)');
    document.fonts.add(await face.load());
}

async function start() {
    if (typeof kobbelBuild === 'undefined')
        throw new Error('build-info.js is missing on the server.');
    const trace = page.trace;
    const font = page.traceMode ? null : loadFont().catch(function() { /* the browser's face */ });
    const [data, keys] = await Promise.all(
        [loadContent(), trace.scriptParameter ? trace.loadScript(trace.scriptParameter) : null]);
    const args = trace.arguments(page.settingsArguments(), keys !== null);
    await font;
    window.Module = Object.assign(window.Module || {}, {
        canvas: screen,
        arguments: args,
        fontFamily: fontFamily + ', sans-serif',
        musicLengths: kobbelBuild.musicLengths,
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
        },
        print: function(text) { console.log(text); },
        printErr: function(text) { console.warn(text); },
        onAbort: function(what) {
            page.fail('The game stopped (' + what + '). Loading the page again may help.');
        },
        traceLine: function(line) { trace.lines.push(line); },
        traceDone: function(error) { trace.done(error); },
    });
    const game = document.createElement('script');
    game.src = 'kobbel.js';
    game.onerror =
        function() { page.fail('The game (kobbel.js) could not be loaded: load the page again.'); };
    document.body.appendChild(game);
}

start().catch(function(error) { page.fail(error.message || String(error)); });

if (!page.traceMode && 'serviceWorker' in navigator && location.protocol !== 'file:') {
    navigator.serviceWorker.register('service-worker.js').catch(function() { /* no offline play */
    });
}
})(window.kobbelPage = window.kobbelPage || {});
