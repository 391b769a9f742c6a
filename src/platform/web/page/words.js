// The page's own words (its buttons, dialogs and messages) in the player's language: the
// one the game plays in (its setting, else its rule for the browser's languages), told
// once the game has read the settings; until then the one it told last time for the same
// browser languages.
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
    pad: 'パッド: {names}',
    keyFullscreen: '全画面',
    keyMute: '音のオン・オフ',
    keyPause: '一時停止、設定',
    padPause: 'パッド: Guide',
    bindingsNote: 'ほかのキーやパッドのボタンは設定画面(P のあと「操作の設定」)で割り当てられます。',
    creditsTitle: 'クレジット',
    fontCredit: 'メッセージのフォント:',
    fontSubset: 'ゲームの文章を前もってこのフォントで描いたもの',
    close: '閉じる',
    loading: '読み込み中…',
    soundHint: 'クリックかキーで音が出ます',
    soundOn: '音: オン',
    soundOff: '音: オフ',
    fullscreen: '全画面',
    help: '操作',
    pause: '一時停止',
    fromFile:
        'このページはファイルとして直接開いても動きません(ブラウザーがゲームのファイルを読ませません)。' +
        'フォルダーを配信する(scripts/web.sh --serve)か、Web サーバーに置いてください。',
    unreachable: '{file}を読み込めませんでした。接続を確かめて、ページを読み込み直してください。',
    missing: '{file}がサーバーにありません({status})。',
    damaged: '{file}が壊れているか途中までです({got} / {size} バイト)。' +
        'ページを読み込み直してください。直らなければサーバーのファイルが壊れています。',
    stopped: 'ゲームが止まりました: {what}。ページを読み込み直すと直るかもしれません。',
    dataFile: 'ゲームのデータ(kobbel.data)',
    codeFile: 'ゲームのプログラム(kobbel.wasm)',
    scriptFile: 'ゲームのスクリプト(kobbel.js)',
    newerVersion: '新しい版のゲームを読み込んでいます…',
    newerVersionStuck:
        '新しい版のゲームを読み込んでいますが、サーバーがまだ古い版のファイルを送ってきます。' +
        '数分たってからページを読み込み直してください。',
    settingsKeptAside:
        '保存されていた設定を読めなかったため、別の名前({key})で残し、既定の設定で始めます。',
};
// The page's English words that are not already in index.html.
const english = {
    pad: 'pad: {names}',
    loading: 'Loading…',
    soundHint: 'Click or press a key for sound',
    soundOn: 'Sound: on',
    soundOff: 'Sound: off',
    fullscreen: 'Fullscreen',
    help: 'Keys',
    pause: 'Pause',
    fromFile: 'This page cannot run from a file on disk: the browser does not let it load the ' +
        'game\'s files. Serve the folder (scripts/web.sh --serve) or put it on a web host.',
    unreachable: '{file} could not be loaded: check the connection and load the page again.',
    missing: '{file} is missing on the server ({status}).',
    damaged: '{file} is damaged or incomplete ({got} of {size} bytes). Load the page again; ' +
        'if this stays, the files on the server are broken.',
    stopped: 'The game stopped: {what}. Loading the page again may help.',
    dataFile: 'The game\'s data file (kobbel.data)',
    codeFile: 'The game\'s code (kobbel.wasm)',
    scriptFile: 'The game\'s script (kobbel.js)',
    newerVersion: 'A newer version of the game is being loaded…',
    newerVersionStuck: 'A newer version of the game is being loaded, but the server still ' +
        'sends parts of the old one. Load the page again in a few minutes.',
    settingsKeptAside: 'The stored settings could not be read: they are kept aside under ' +
        '"{key}", and the game starts with the default settings.',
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
    // The words of `key`, each {name} replaced by values[name].
    say: function(key, values) {
        const text = (language === 'ja' && japanese[key]) || english[key] || key;
        return text.replace(
            /\{(\w+)\}/g,
            function(
                whole, name) { return values && name in values ? String(values[name]) : whole; });
    },
    // Calls `listener` whenever the words change language.
    onChange: function(listener) { listeners.push(listener); },
    // The language the game told last time.
    start: function() { apply(remembered() || 'en'); },
    // Once the game runs: its language, remembered for the next visit.
    fromGame: function(chosen) {
        try {
            localStorage.setItem(
                cacheKey, JSON.stringify({languages: browserLanguages, answer: chosen}));
        } catch (error) { /* private mode */
        }
        if (chosen !== language) apply(chosen);
    },
};
})(window.kobbelPage = window.kobbelPage || {});
