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

function load() {
    try {
        const saved = JSON.parse(localStorage.getItem(storageKey) || '{}');
        return Object.assign({}, defaults, saved && typeof saved === 'object' ? saved : {});
    } catch (error) {
        return Object.assign({}, defaults);
    }
}

const settings = load();
page.settings = settings;
page.actions = ['up', 'down', 'left', 'right', 'confirm', 'new_game'];
page.saveSettings = function() {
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
