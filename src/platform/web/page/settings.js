// The player's settings, kept in the browser's storage: volume, scaling, language, mute
// and the key and pad bindings the game is started with.
(function(page) {
'use strict';
const storageKey = 'kobbel.settings';
const defaults = {
    volume: 100,
    scale: 'integer',
    language: '',
    muted: false,
    keys: {},
    pads: {}
};

let writable = true;  // false when an unreadable value could not be kept aside

// The stored settings; a value the page cannot read is kept aside under a key of its own
// (never overwritten: it may be a newer page's, or the player's hand edit) and said once.
function load() {
    let raw = null;
    try {
        raw = localStorage.getItem(storageKey);
    } catch (error) { /* no storage */
    }
    if (raw === null) return Object.assign({}, defaults);
    try {
        const saved = JSON.parse(raw);
        if (saved && typeof saved === 'object' && !Array.isArray(saved))
            return Object.assign({}, defaults, saved);
    } catch (error) { /* kept aside below */
    }
    const aside = storageKey + '.unreadable.' + Date.now();
    try {
        localStorage.setItem(aside, raw);
        localStorage.removeItem(storageKey);
        page.settingsKeptAside = aside;
    } catch (error) {
        writable = false;
    }
    return Object.assign({}, defaults);
}

const settings = load();
page.settings = settings;
page.actions = ['up', 'down', 'left', 'right', 'confirm', 'new_game'];
page.saveSettings = function() {
    if (!writable) return;
    try {
        localStorage.setItem(storageKey, JSON.stringify(settings));
    } catch (error) { /* private mode */
    }
};
// The game's arguments for the bindings and the language.
page.settingsArguments = function() {
    const args = ['--browser-languages', page.words.browserLanguages];
    if (settings.language) args.push('--language', settings.language);
    Object.keys(settings.keys || {})
        .forEach(function(action) { args.push('--bind', action + '=' + settings.keys[action]); });
    Object.keys(settings.pads || {}).forEach(function(action) {
        args.push('--bind-pad', action + '=' + settings.pads[action]);
    });
    return args;
};
})(window.kobbelPage = window.kobbelPage || {});
