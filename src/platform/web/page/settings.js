// The player's settings, kept in the browser's storage as the desktop's settings text
// ("key = value" lines), which the game reads as it starts, changes on its options screen
// and reports back; the page's own mute beside it.
(function(page) {
'use strict';
const textKey = 'kobbel.settings.text';
// Earlier versions kept a JSON object here; it is carried over into the text once.
const oldKey = 'kobbel.settings';
const mutedKey = 'kobbel.muted';
page.actions = ['up', 'down', 'left', 'right', 'confirm', 'new_game'];

// What the page shows and applies: the game's reading of the text once it runs.
const settings = {volume: 100, scale: 'integer', language: '', muted: false, keys: {}, pads: {}};
page.settings = settings;

let writable = true;  // false when an unreadable value could not be kept aside

function read(key) {
    try {
        return localStorage.getItem(key);
    } catch (error) { /* no storage */
        return null;
    }
}
function write(key, value) {
    if (!writable) return;
    try {
        localStorage.setItem(key, value);
    } catch (error) { /* private mode */
    }
}

// A stored value the page cannot read is kept aside under a key of its own (never
// overwritten: it may be a newer page's, or the player's hand edit) and said once.
function keepAside(key, raw) {
    const aside = oldKey + '.unreadable.' + Date.now();
    try {
        localStorage.setItem(aside, raw);
        localStorage.removeItem(key);
        page.settingsKeptAside = aside;
    } catch (error) {
        writable = false;
    }
    return aside;
}

// The settings as lines of the settings text; the game reads them and says what is wrong.
function textOf(values) {
    const lines = [];
    const volume = Number(values.volume);
    if (Number.isInteger(volume) && volume >= 0 && volume <= 100)
        lines.push('music_volume = ' + volume);
    if (values.scale === 'smooth' || values.scale === 'integer')
        lines.push('scale = ' + values.scale);
    if (values.language === 'ja' || values.language === 'en')
        lines.push('language = ' + values.language);
    [['keys_', values.keys], ['pad_', values.pads]].forEach(function(pair) {
        const bound = pair[1] && typeof pair[1] === 'object' ? pair[1] : {};
        page.actions.forEach(function(action) {
            const names = String(bound[action] || '').replace(/[\r\n]/g, ' ').trim();
            if (names) lines.push(pair[0] + action + ' = ' + names);
        });
    });
    return lines.join('\n') + (lines.length ? '\n' : '');
}

function load() {
    let text = read(textKey);
    const old = read(oldKey);
    if (text === null && old !== null) {
        let values = null;
        try {
            values = JSON.parse(old);
        } catch (error) { /* kept aside below */
        }
        if (values && typeof values === 'object' && !Array.isArray(values)) {
            text = textOf(values);
            write(textKey, text);
            if (values.muted) write(mutedKey, '1');
            try {
                localStorage.removeItem(oldKey);
            } catch (error) { /* read-only storage: carried over again next time */
            }
        } else {
            keepAside(oldKey, old);
        }
    }
    settings.muted = read(mutedKey) === '1';
    return text || '';
}

const storedText = load();

page.saveMuted = function() { write(mutedKey, settings.muted ? '1' : '0'); };
// The text the game wrote after a change on its options screen.
page.storeSettingsText = function(text) { write(textKey, text); };
// The game's reading of the stored text: what the page shows and applies.
page.settingsRead = function(read) {
    ['volume', 'scale', 'language', 'keys', 'pads'].forEach(function(name) {
        if (name in read) settings[name] = read[name];
    });
    // M mutes unless the player has bound it to the game.
    settings.keysUseM = Object.values(settings.keys).some(function(names) {
        return String(names).split(',').some(function(name) {
            return name.trim().toUpperCase() === 'M';
        });
    });
};
// The stored text is no text at all: the game started with the defaults.
page.settingsUnreadable = function() {
    const raw = read(textKey);
    return raw === null ? null : keepAside(textKey, raw);
};
// The stored text goes to the game as a file, whatever bytes it holds.
page.settingsFile = {path: '/settings.ini', text: storedText};
// The game's arguments for the settings and the language.
page.settingsArguments = function() {
    return ['--browser-languages', page.words.browserLanguages, '--settings', page.settingsFile.path];
};
})(window.kobbelPage = window.kobbelPage || {});
