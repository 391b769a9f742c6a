// The page around the game: it loads and checks the game's files, passes the player's
// settings (kept in the browser's storage) to the game, lays the picture out, feeds the
// keys, the touch controls and the page's buttons to the back-end, and runs the trace
// mode the tests use: index.html?keys=FILE&frames=N&trace=1.
/* global kobbelBuild */
(function() {
'use strict';
const $ = function(id) {
    return document.getElementById(id);
};
const params = new URLSearchParams(location.search);
const traceMode = params.get('trace') === '1';
const storageKey = 'kobbel.settings';
const fontFamily = 'KobbelMessage';
const screen = $('screen');
let started = false;

// --- Settings ---------------------------------------------------------------------
const defaults = {
    volume: 100,
    scale: 'integer',
    language: '',
    muted: false,
    keys: {}
};
function loadSettings() {
    try {
        const saved = JSON.parse(localStorage.getItem(storageKey) || '{}');
        return Object.assign({}, defaults, saved && typeof saved === 'object' ? saved : {});
    } catch (error) {
        return Object.assign({}, defaults);
    }
}
function saveSettings() {
    try {
        localStorage.setItem(storageKey, JSON.stringify(settings));
    } catch (error) { /* private mode */
    }
}
const settings = loadSettings();

// The browser's languages as the desktop's LANGUAGE variable lists them ("ja_JP:en").
const browserLanguages =
    (navigator.languages && navigator.languages.length ? navigator.languages :
                                                         [navigator.language || ''])
        .map(function(tag) { return String(tag).replace('-', '_'); })
        .filter(Boolean)
        .join(':');
// The page's own words follow the game's language rule (ja, else English).
const pageLanguage =
    settings.language || (/^ja(_|$)/.test(browserLanguages.split(':')[0] || '') ? 'ja' : 'en');
const japanese = {
    keysTitle: '操作',
    keyMove: '移動',
    padMove: 'パッド: 十字キー、左スティック',
    keyConfirm: '開始、読み進める、入る',
    padConfirm: 'パッド: A、Start',
    keyNewGame: '最初から',
    padNewGame: 'パッド: Back',
    keyFullscreen: '全画面',
    keyMute: '音のオン・オフ',
    bindingsNote: 'ほかのキーは設定で割り当てられます。',
    creditsTitle: 'クレジット',
    fontCredit: 'メッセージのフォント:',
    fontSubset: 'ゲームの文章の文字だけに縮小',
    close: '閉じる',
    settingsTitle: '設定',
    volume: '音楽の音量',
    scale: '拡大',
    scaleInteger: '整数倍、くっきり',
    scaleSmooth: '全体に、なめらか',
    language: '言語',
    languageBrowser: 'ブラウザーに合わせる',
    bindings: 'キー(名前をカンマで区切る。例 "Up, W")',
    reloadNote: '言語とキーは、ページを読み込み直すと有効になります。',
    save: '保存',
    cancel: 'やめる',
    loading: '読み込み中…',
    soundHint: 'クリックかキーで音が出ます',
    soundOn: '音: オン',
    soundOff: '音: オフ',
    fullscreen: '全画面',
    help: '操作',
    settings: '設定',
};
const english = {
    loading: 'Loading…',
    soundHint: 'Click or press a key for sound',
    soundOn: 'Sound: on',
    soundOff: 'Sound: off',
    fullscreen: 'Fullscreen',
    help: 'Keys',
    settings: 'Settings'
};
const words = pageLanguage === 'ja' ? japanese : english;
const say = function(key) {
    return words[key] || english[key] || key;
};
if (pageLanguage === 'ja') {
    document.documentElement.lang = 'ja';
    document.querySelectorAll('[data-text]').forEach(function(element) {
        const text = japanese[element.dataset.text];
        if (text) element.textContent = text;
    });
}
$('fullscreen').textContent = say('fullscreen');
$('help').textContent = say('help');
$('settings').textContent = say('settings');
$('status').textContent = say('loading');
if (typeof kobbelBuild !== 'undefined') $('version').textContent = 'kobbel ' + kobbelBuild.version;

// --- One clear message when something cannot go on ---------------------------------
let failed = false;
function fail(message) {
    if (failed) return;
    failed = true;
    $('status').hidden = true;
    const box = $('message');
    box.textContent = message;
    box.hidden = false;
    if (traceMode) document.title = 'trace failed';
}
window.addEventListener('error', function(event) {
    fail(
        'The game stopped: ' + (event.message || 'an error in the page') +
        '. Loading the page again may help.');
});

// --- Layout: the desktop's scaling rule, in device pixels ---------------------------
function layout() {
    const ratio = window.devicePixelRatio || 1;
    const width = Math.floor(window.innerWidth * ratio),
          height = Math.floor(window.innerHeight * ratio);
    const smooth = settings.scale === 'smooth';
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
window.addEventListener('resize', layout);
layout();

// --- Keys, touch and the page's buttons ---------------------------------------------
const backend = function() {
    return window.Module && window.Module.backend;
};
function wakeSound() {
    if (backend()) backend().resumeAudio();
    updateSoundButton();
}
function updateSoundButton() {
    $('sound').textContent = settings.muted ? say('soundOff') : say('soundOn');
    const state = backend() ? backend().audioState() : 'none';
    if (!traceMode && !failed && state === 'suspended') {
        $('status').textContent = say('soundHint');
        $('status').hidden = false;
    } else if (started) {
        $('status').hidden = true;
    }
}
function toggleFullscreen() {
    if (document.fullscreenElement) {
        document.exitFullscreen();
    } else if (document.documentElement.requestFullscreen) {
        document.documentElement.requestFullscreen().catch(function() { /* refused */ });
    }
}
function setMuted(muted) {
    settings.muted = muted;
    saveSettings();
    if (backend()) backend().setMuted(muted);
    updateSoundButton();
}
const dialogOpen = function() {
    return document.querySelector('dialog[open]') !== null;
};
// Keys the browser would otherwise use to scroll or go back.
const keptKeys =
    new Set(['ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight', 'Space', 'Backspace', 'Tab']);
window.addEventListener('keydown', function(event) {
    wakeSound();
    if (dialogOpen()) return;
    if (event.code === 'F11') {
        event.preventDefault();
        if (!event.repeat) toggleFullscreen();
        return;
    }
    if (event.code === 'KeyM' && !event.repeat && !settings.keysUseM) setMuted(!settings.muted);
    if (keptKeys.has(event.code)) event.preventDefault();
    if (backend()) backend().keyEvent(event.code, true);
});
window.addEventListener('keyup', function(event) {
    if (backend()) backend().keyEvent(event.code, false);
});
window.addEventListener('blur', function() {
    if (backend()) backend().releaseAllKeys();
});
window.addEventListener('pointerdown', wakeSound);
window.addEventListener('touchstart', wakeSound, {passive: true});

$('sound').addEventListener('click', function() { setMuted(!settings.muted); });
$('fullscreen').addEventListener('click', toggleFullscreen);
$('help').addEventListener('click', function() { $('helpDialog').showModal(); });
$('settings').addEventListener('click', function() {
    const form = $('settingsForm');
    form.volume.value = settings.volume;
    form.scale.value = settings.scale;
    form.language.value = settings.language;
    ['up', 'down', 'left', 'right', 'confirm', 'new_game'].forEach(function(
        action) { form['keys_' + action].value = settings.keys[action] || ''; });
    $('settingsDialog').showModal();
});
$('settingsDialog').addEventListener('close', function() {
    if ($('settingsDialog').returnValue !== 'save') return;
    const form = $('settingsForm');
    settings.volume = Number(form.volume.value);
    settings.scale = form.scale.value === 'smooth' ? 'smooth' : 'integer';
    settings.language = ['ja', 'en'].includes(form.language.value) ? form.language.value : '';
    const keys = {};
    ['up', 'down', 'left', 'right', 'confirm', 'new_game'].forEach(function(action) {
        const names = form['keys_' + action].value.trim();
        if (names) keys[action] = names;
    });
    settings.keys = keys;
    // M mutes unless the player has bound it to the game.
    settings.keysUseM = Object.values(keys).some(function(names) {
        return names.split(',').some(function(name) { return name.trim().toUpperCase() === 'M'; });
    });
    saveSettings();
    if (backend()) backend().setVolume(settings.volume / 100);
    layout();
});

// The on-screen d-pad follows the thumb: the direction from the pad's centre, so a
// thumb rolled from one arrow to the next turns without lifting.
const touchHeld = new Set();
function setTouch(action, down) {
    if (down)
        touchHeld.add(action);
    else
        touchHeld.delete(action);
    if (backend()) backend().keyEvent('Touch:' + action, down);
}
function showTouchControls() { $('touch').hidden = false; }
if (params.get('touch') === '1' || (window.matchMedia && matchMedia('(pointer: coarse)').matches)) {
    showTouchControls();
}
window.addEventListener('touchstart', showTouchControls, {passive: true});
const dpad = $('dpad');
let dpadWay = null;
function dpadTo(way) {
    if (way === dpadWay) return;
    if (dpadWay) setTouch(dpadWay, false);
    dpad.querySelectorAll('span').forEach(function(
        span) { span.classList.toggle('held', span.dataset.way === way); });
    dpadWay = way;
    if (way) setTouch(way, true);
}
function dpadAt(event) {
    const box = dpad.getBoundingClientRect();
    const dx = event.clientX - (box.left + box.width / 2),
          dy = event.clientY - (box.top + box.height / 2);
    if (Math.hypot(dx, dy) < box.width * 0.12) return null;
    if (Math.abs(dx) > Math.abs(dy)) return dx < 0 ? 'left' : 'right';
    return dy < 0 ? 'up' : 'down';
}
dpad.addEventListener('pointerdown', function(event) {
    event.preventDefault();
    dpad.setPointerCapture(event.pointerId);
    dpadTo(dpadAt(event));
});
dpad.addEventListener('pointermove', function(event) {
    if (dpad.hasPointerCapture(event.pointerId)) dpadTo(dpadAt(event));
});
['pointerup', 'pointercancel', 'lostpointercapture'].forEach(function(
    name) { dpad.addEventListener(name, function() { dpadTo(null); }); });
document.querySelectorAll('#buttons button').forEach(function(button) {
    const action = button.dataset.action;
    button.addEventListener('pointerdown', function(event) {
        event.preventDefault();
        button.setPointerCapture(event.pointerId);
        button.classList.add('held');
        setTouch(action, true);
    });
    ['pointerup', 'pointercancel', 'lostpointercapture'].forEach(function(name) {
        button.addEventListener(name, function() {
            button.classList.remove('held');
            setTouch(action, false);
        });
    });
});

// --- Loading -------------------------------------------------------------------------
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
// A key script for the trace mode or a replay: only from the page's own site.
async function loadKeyScript(name) {
    const url = new URL(params.get(name) || '', location.href);
    if (url.origin !== location.origin)
        throw new Error('trace: the key script must come from this site');
    const response = await fetch(url);
    if (!response.ok) throw new Error('trace: cannot read key script ' + url.pathname);
    return new Uint8Array(await response.arrayBuffer());
}

function gameArguments() {
    const args = ['--browser-languages', browserLanguages];
    if (settings.language) args.push('--language', settings.language);
    Object.keys(settings.keys || {})
        .forEach(function(action) { args.push('--bind', action + '=' + settings.keys[action]); });
    return args;
}

async function start() {
    if (typeof kobbelBuild === 'undefined')
        throw new Error('build-info.js is missing on the server.');
    const font = traceMode ? null : loadFont().catch(function() { /* the browser's face */ });
    const script = traceMode ? 'keys' : params.has('replay') ? 'replay' : null;
    const [data, keys] = await Promise.all([loadContent(), script ? loadKeyScript(script) : null]);
    let args = gameArguments();
    // Tests: the game plays a key script as fast as the page can, and may hold at a frame.
    if (keys && !traceMode) args.push('--replay', '/replay.keys');
    if (params.get('fast') === '1') args.push('--fast', '1');
    const until = /^[0-9]{1,9}$/.test(params.get('until') || '') ? Number(params.get('until')) : -1;
    const traceLines = [];
    if (traceMode) {
        const frames = params.get('frames') || '';
        if (!/^[0-9]{1,9}$/.test(frames)) throw new Error('trace: frames must be a whole number');
        args = [
            '--trace', '/trace.keys', '--frames', frames, '--draws',
            params.get('draws') === '1' ? '1' : '0'
        ];
        if (['ja', 'en'].includes(params.get('language')))
            args.push('--language', params.get('language'));
    }
    await font;
    window.Module = Object.assign(window.Module || {}, {
        canvas: screen,
        arguments: args,
        fontFamily: fontFamily + ', sans-serif',
        musicLengths: kobbelBuild.musicLengths,
        silent: traceMode,
        pauseAtFrame: until,
        // The game's records now, as the trace prints them (null before it runs).
        records: function() {
            const line = window.Module.calledRun ? window.Module._kobbelRecords() : 0;
            return line ? JSON.parse(window.Module.UTF8ToString(line)) : null;
        },
        getPreloadedPackage: function() { return data; },
        preRun: [function() {
            if (keys) window.Module.FS.writeFile(traceMode ? '/trace.keys' : '/replay.keys', keys);
        }],
        onRuntimeInitialized: function() {
            started = true;
            layout();
            const b = backend();
            b.setVolume(settings.volume / 100);
            b.setMuted(!!settings.muted);
            updateSoundButton();
            screen.focus();
        },
        print: function(text) { console.log(text); },
        printErr: function(text) { console.warn(text); },
        onAbort: function(
            what) { fail('The game stopped (' + what + '). Loading the page again may help.'); },
        traceLine: function(line) { traceLines.push(line); },
        traceDone: function(error) {
            const pre = $('trace');
            if (error) {
                fail('trace: ' + error);
                return;
            }
            pre.textContent = traceLines.length ? traceLines.join('\n') + '\n' : '';
            pre.hidden = false;
            document.title = 'trace done';
        },
    });
    const game = document.createElement('script');
    game.src = 'kobbel.js';
    game.onerror = function() {
        fail('The game (kobbel.js) could not be loaded: load the page again.');
    };
    document.body.appendChild(game);
}

start().catch(function(error) { fail(error.message || String(error)); });

if (!traceMode && 'serviceWorker' in navigator && location.protocol !== 'file:') {
    navigator.serviceWorker.register('service-worker.js')
        .catch(function() { /* no offline play */ });
}
})();
