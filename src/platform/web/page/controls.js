// The player's hands on the page: keys, the touch controls (the d-pad follows the thumb),
// the page bar's buttons and its dialogs, all handed to the back-end as key codes; the
// pointer over the picture and the pause buttons for the game's options screen.
(function(page) {
'use strict';
const $ = function(id) {
    return document.getElementById(id);
};
const settings = page.settings;
const params = new URLSearchParams(location.search);

function backend() { return window.Module && window.Module.backend; }

// Every change of fullscreen and every refused request, so that the options screen's row
// follows what the page really is.
let fullscreenChanges = 0;
document.addEventListener('fullscreenchange', function() { fullscreenChanges++; });
page.setFullscreen = function(on) {
    if (on === !!document.fullscreenElement) return;
    if (!on) {
        document.exitFullscreen().catch(function() { fullscreenChanges++; });
    } else if (document.documentElement.requestFullscreen) {
        // Refused without a click or a key just before (a pad's button is none).
        document.documentElement.requestFullscreen().catch(function() { fullscreenChanges++; });
    } else {
        fullscreenChanges++;
    }
};
page.fullscreenState = function() {
    return {on: !!document.fullscreenElement, changes: fullscreenChanges};
};
function toggleFullscreen() { page.setFullscreen(!document.fullscreenElement); }
const dialogOpen = function() {
    return document.querySelector('dialog[open]') !== null;
};

// --- Keys ------------------------------------------------------------------------------
// Keys the browser would otherwise use to scroll or go back.
const keptKeys =
    new Set(['ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight', 'Space', 'Backspace', 'Tab']);
window.addEventListener('keydown', function(event) {
    page.sound.wake();
    if (dialogOpen()) return;
    if (event.code === 'F11') {
        event.preventDefault();
        if (!event.repeat) toggleFullscreen();
        return;
    }
    if (event.code === 'KeyM' && !event.repeat && !settings.keysUseM)
        page.sound.setMuted(!settings.muted);
    if (keptKeys.has(event.code)) event.preventDefault();
    if (backend()) backend().keyEvent(event.code, true, event.repeat);
});
window.addEventListener('keyup', function(event) {
    if (backend()) backend().keyEvent(event.code, false);
});
window.addEventListener('blur', function() {
    if (backend()) backend().releaseAllKeys();
});
// The sound starts inside the first gesture the browser counts: a key, a click, or the
// end of a tap.
['pointerdown', 'pointerup', 'touchend'].forEach(function(
    name) { window.addEventListener(name, page.sound.wake, {passive: true}); });
// A notice (settings kept aside) is said once and goes with the first key or touch.
['keydown', 'pointerdown'].forEach(function(name) {
    window.addEventListener(name, function() { $('notice').hidden = true; }, {passive: true});
});

// --- Pause ---------------------------------------------------------------------------------
// No frame runs while the page is hidden or one of its dialogs is open.
page.paused = function() {
    return document.hidden || dialogOpen();
};
// A page that was hidden comes back paused, on the options screen, as the desktop's window
// does after losing the focus.
document.addEventListener('visibilitychange', function() {
    if (!backend()) return;
    if (document.hidden) {
        backend().releaseAllKeys();
        backend().requestPause();
        backend().suspendAudio();
    } else {
        page.sound.wake();  // a screen lock or a tab switch may have suspended the sound
    }
});

// --- The page bar and its dialogs ------------------------------------------------------
// The page's buttons and dialogs hand the focus back to the game, so Enter or Space
// later reaches the game rather than a button.
const screen = $('screen');
document.querySelectorAll('#bar button').forEach(function(button) {
    button.addEventListener('click', function() {
        button.blur();
        screen.focus();
    });
});
document.querySelectorAll('dialog').forEach(function(
    dialog) { dialog.addEventListener('close', function() { screen.focus(); }); });
$('sound').addEventListener('click', function() { page.sound.setMuted(!settings.muted); });
$('fullscreen').addEventListener('click', toggleFullscreen);
$('help').addEventListener('click', function() { $('helpDialog').showModal(); });
$('pause').addEventListener('click', function() {
    if (backend()) backend().requestPause();
});

// --- The pointer over the picture, for the options screen --------------------------------
function pointerAt(event, click) {
    const box = screen.getBoundingClientRect();
    if (!backend() || box.width <= 0 || box.height <= 0) return;
    backend().pointerEvent(click, (event.clientX - box.left) * 640 / box.width,
                           (event.clientY - box.top) * 480 / box.height);
}
screen.addEventListener('pointermove', function(event) { pointerAt(event, false); });
screen.addEventListener('pointerdown', function(event) {
    if (event.button === 0) pointerAt(event, true);
});
function updateBar() {
    $('fullscreen').textContent = page.words.say('fullscreen');
    $('help').textContent = page.words.say('help');
    $('pause').textContent = page.words.say('pause');
}
page.words.onChange(updateBar);
updateBar();

// The Keys dialog lists the keys and buttons as the game binds them: the player's where
// there are any, else the defaults it was written with.
const moves = ['up', 'down', 'left', 'right'];
const arrows = {up: '↑', down: '↓', left: '←', right: '→'};
const shown = {keysMove: $('keysMove').textContent, keysConfirm: $('keysConfirm').textContent,
    keysNewGame: $('keysNewGame').textContent};
function showBindings() {
    const keys = settings.keys || {}, pads = settings.pads || {};
    $('keysMove').textContent = moves.some(function(a) { return keys[a]; }) ?
        moves.map(function(a) { return arrows[a] + ' ' + (keys[a] || arrows[a]); }).join(' · ') :
        shown.keysMove;
    $('keysConfirm').textContent = keys.confirm || shown.keysConfirm;
    $('keysNewGame').textContent = keys.new_game || shown.keysNewGame;
    if (moves.some(function(a) { return pads[a]; })) {
        $('padMove').textContent = page.words.say('pad', {
            names: moves.map(function(a) { return arrows[a] + ' ' + (pads[a] || 'dp' + a); }).join(' · ')
        });
    }
    if (pads.confirm) $('padConfirm').textContent = page.words.say('pad', {names: pads.confirm});
    if (pads.new_game) $('padNewGame').textContent = page.words.say('pad', {names: pads.new_game});
}
page.showBindings = showBindings;
page.words.onChange(showBindings);

// --- Touch -----------------------------------------------------------------------------
function setTouch(action, down) {
    if (backend()) backend().keyEvent('Touch:' + action, down);
}
function showTouchControls() {
    if (!$('touch').hidden) return;
    $('touch').hidden = false;
    page.layout();
}
if (params.get('touch') === '1' || (window.matchMedia && matchMedia('(pointer: coarse)').matches)) {
    showTouchControls();
}
window.addEventListener('touchstart', showTouchControls, {passive: true});
// The d-pad takes the direction from its centre, so a thumb rolled from one arrow to
// the next turns without lifting.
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
document.querySelectorAll('#buttons button[data-action]').forEach(function(button) {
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
const touchPause = $('touchPause');
touchPause.addEventListener('pointerdown', function(event) {
    event.preventDefault();
    if (backend()) backend().requestPause();
});
})(window.kobbelPage = window.kobbelPage || {});
