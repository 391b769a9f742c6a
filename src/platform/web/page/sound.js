// The sound: the mute button and its key (M), the volume, and the hint that asks for a
// click or a key while the browser holds the sound back.
(function(page) {
'use strict';
const $ = function(id) {
    return document.getElementById(id);
};
const settings = page.settings;

function backend() { return window.Module && window.Module.backend; }

function update() {
    $('sound').textContent =
        settings.muted ? page.words.say('soundOff') : page.words.say('soundOn');
    // The hint shows exactly while the browser holds the sound back, at the picture's
    // foot, where the title has nothing.
    const state = backend() ? backend().audioState() : 'none';
    const held = !page.traceMode && !page.failed && state === 'suspended' &&
        !backend().soundsPaused();
    if (held) $('status').textContent = page.words.say('soundHint');
    $('status').classList.toggle('hint', held);
    if (held)
        $('status').hidden = false;
    else if (page.started)
        $('status').hidden = true;
}

page.sound = {
    update: update,
    // Browsers start sound only after a click, a tap or a key.
    wake: function() {
        if (backend()) backend().resumeAudio();
        update();
    },
    setMuted: function(muted) {
        settings.muted = muted;
        page.saveMuted();
        if (backend()) backend().setMuted(muted);
        update();
    },
    // The volume the game read and the page's mute, once the game's back-end is there.
    applySettings: function() {
        backend().setVolume(settings.volume / 100);
        backend().setMuted(!!settings.muted);
        update();
    },
};
page.words.onChange(update);
})(window.kobbelPage = window.kobbelPage || {});
