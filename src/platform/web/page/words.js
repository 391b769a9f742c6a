// The page's own words (its buttons, dialogs and messages) in the player's language. The
// language follows the game's rule (kobbelPreferredLanguage), asked once the game has
// loaded; until then the answer it gave last time for the same browser languages.
(function(page) {
'use strict';
const cacheKey = 'kobbel.pageLanguage';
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
    bindingsNote: 'ほかのキーやパッドのボタンは設定で割り当てられます。',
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
    padBindings: 'パッドのボタン(例 "a, start")',
    reloadNote: '言語、キー、ボタンは、ページを読み込み直すと有効になります。',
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
// The page's English words that are not already in index.html.
const english = {
    loading: 'Loading…',
    soundHint: 'Click or press a key for sound',
    soundOn: 'Sound: on',
    soundOff: 'Sound: off',
    fullscreen: 'Fullscreen',
    help: 'Keys',
    settings: 'Settings'
};
// index.html's own words, taken before any is replaced.
const written = new Map();
document.querySelectorAll('[data-text]')
    .forEach(function(element) { written.set(element, element.textContent); });

// The browser's languages as the desktop's LANGUAGE variable lists them ("ja_JP:en").
const browserLanguages =
    (navigator.languages && navigator.languages.length ? navigator.languages :
                                                         [navigator.language || ''])
        .map(function(tag) { return String(tag).replace('-', '_'); })
        .filter(Boolean)
        .join(':');

function remembered() {
    try {
        const saved = JSON.parse(localStorage.getItem(cacheKey) || 'null');
        if (saved && saved.languages === browserLanguages && ['ja', 'en'].includes(saved.answer))
            return saved.answer;
    } catch (error) { /* none kept */
    }
    return null;
}

let language = 'en';
const listeners = [];

function apply(chosen) {
    language = chosen === 'ja' ? 'ja' : 'en';
    document.documentElement.lang = language;
    written.forEach(function(text, element) {
        element.textContent = language === 'ja' && japanese[element.dataset.text] ?
            japanese[element.dataset.text] :
            text;
    });
    listeners.forEach(function(listener) { listener(); });
}

page.words = {
    browserLanguages: browserLanguages,
    say: function(key) { return (language === 'ja' && japanese[key]) || english[key] || key; },
    // Calls `listener` whenever the words change language.
    onChange: function(listener) { listeners.push(listener); },
    // The language the settings or the memory of the game's answer give.
    start: function(settingsLanguage) { apply(settingsLanguage || remembered() || 'en'); },
    // Once the game runs: its rule decides, and is remembered for the next visit.
    fromGame: function(settingsLanguage, ask) {
        const answer = ask(browserLanguages);
        try {
            localStorage.setItem(
                cacheKey, JSON.stringify({languages: browserLanguages, answer: answer}));
        } catch (error) { /* private mode */
        }
        const chosen = settingsLanguage || answer;
        if (chosen !== language) apply(chosen);
    },
};
})(window.kobbelPage = window.kobbelPage || {});
