// The web build on phones and at its edges, in Debian's headless chromium through the
// DevTools protocol: a Pixel 7 held sideways and upright (its real device pixel ratio)
// shows the picture at the size the page promises, beside or below the touch controls
// and never under them or the page bar; instant taps on the Z button and instant key
// presses each turn a message page; the sound hint follows the autoplay block; a page
// dialog pauses the game and hands the focus back; the pause shows the options screen in
// the picture, whose changes apply at once and are kept; a page from a file, a missing or
// damaged kobbel.wasm and unreadable stored settings each give one clear word; a first
// visit downloads little more than the content, the service worker's fetches included;
// the player's pad bindings hold on an imitated pad. Usage: node phone_test.js SITE_URL WORK_DIR WEB_BUILD_DIR
// (KOBBEL_WEB_PARTS=phones,taps runs some parts; KOBBEL_WEB_SHOTS=DIR keeps the phones'
// screenshots there).
'use strict';
const path = require('path');
const {flags, check, failed, settle, animationFrames} = require('./checks');
const {chromium, devices} = require('playwright-core');

const [site, work, webDir] = process.argv.slice(2);

// The page runs under its Content Security Policy: a violation is a fault.
function watch(page) {
  page.on('console', function (message) {
    if (/Content Security Policy/i.test(message.text())) check(false, 'no CSP violation: ' + message.text());
  });
}

async function open(browser, device, query) {
  const context = await browser.newContext(device);
  const page = await context.newPage();
  page.on('pageerror', function (error) { console.log('page error: ' + error.message); });
  watch(page);
  await page.goto(site + '/index.html' + (query || ''));
  return page;
}
const recordsOf = function (page) {
  return page.evaluate(function () { return window.Module && Module.records ? Module.records() : null; });
};
async function waitFor(page, test, what, seconds) {
  const end = Date.now() + (seconds || 60) * 1000;
  for (;;) {
    const now = await recordsOf(page).catch(function () { return null; });
    if (now && test(now)) return now;
    if (Date.now() > end) throw new Error('timed out waiting for ' + what);
    await page.waitForTimeout(30);
  }
}
const boxOf = function (page, selector) { return page.locator(selector).boundingBox(); };
function overlaps(a, b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

async function phones(browser) {
  for (const [name, device, goal] of [['sideways', devices['Pixel 7 landscape'], 'height'],
    ['upright', devices['Pixel 7'], 'width'], ['desktop', {viewport: {width: 1920, height: 969}}, 'height']]) {
    const page = await open(browser, device);
    await waitFor(page, function (r) { return r.scene === 1 && r.frame > 5; }, 'the title');
    const view = device.viewport;
    const shareOf = function (box) { return goal === 'height' ? box.height / view.height : box.width / view.width; };
    const fits = function (box) {
      return shareOf(box) >= (goal === 'height' ? 0.9 : 0.95) && box.x >= 0 && box.y >= 0 &&
        box.x + box.width <= view.width + 0.5 && box.y + box.height <= view.height + 0.5;
    };
    // The page lays the picture out once the game has said its scale.
    const picture = await settle(function () { return boxOf(page, '#screen'); }, fits);
    const share = shareOf(picture);
    check(fits(picture), name + ': the picture is ' + Math.round(picture.width) + 'x' + Math.round(picture.height) + ' of ' +
      view.width + 'x' + view.height + ' (' + Math.round(share * 100) + '% of the ' + goal + ')');
    const covering = [];
    for (const selector of ['#dpad', '#buttons button', '#bar button']) {
      for (const element of await page.locator(selector).all()) {
        const box = await element.boundingBox();
        if (box && overlaps(box, picture)) covering.push(selector);
        if (box && (box.width < 44 || box.height < 44)) covering.push(selector + ' under 44 px');
      }
    }
    check(covering.length === 0, name + ': no control covers the picture, each at least 44 px' +
      (covering.length ? ' (' + covering.join(', ') + ')' : ''));
    // The Keys dialog fits the screen: it scrolls inside, its Close button reachable.
    await page.click('#help');
    const dialog = await boxOf(page, '#helpDialog');
    await page.locator('#helpDialog form button').scrollIntoViewIfNeeded();
    const close = await boxOf(page, '#helpDialog form button');
    check(dialog.y >= 0 && dialog.y + dialog.height <= view.height && dialog.x + dialog.width <= view.width &&
      close.y + close.height <= view.height && close.height >= 44,
    name + ': the Keys dialog fits the screen and its Close button is reachable');
    await page.keyboard.press('Escape');
    if (process.env.KOBBEL_WEB_SHOTS)
      await page.screenshot({path: path.join(process.env.KOBBEL_WEB_SHOTS, 'web-phone-' + name + '.png')});
    await page.context().close();
  }
}

// Presses that last `milliseconds` (0: down and up at once) while a message shows: how
// many of `count` turn a page. Each comes once the page it turns is up and the game has
// seen Z let go, as a player taps what is shown; one that turns nothing ends the count.
async function pagesTurned(page, press, count) {
  const ready = function (r) { return r.scene === 2 && r.message.state === 2 && r.holdZ === 0; };
  const first = (await waitFor(page, ready, 'the first message')).message.step;
  let turned = 0;
  while (turned < count) {
    await press();
    const step = first + turned + 1;
    const now = await waitFor(page, function (r) { return ready(r) && r.message.step >= step; }, 'page ' + step)
      .catch(function () { return null; });
    if (now === null) break;
    turned = now.message.step - first;
  }
  return turned;
}

async function taps(browser) {
  const table = [];
  // KOBBEL_WEB_TAP_TABLE=1: taps held 50 and 100 ms as well, for the table in README.
  const durations = process.env.KOBBEL_WEB_TAP_TABLE ? [0, 50, 100] : [0];
  for (const milliseconds of durations) {
    const page = await open(browser, devices['Pixel 7 landscape']);
    await waitFor(page, function (r) { return r.scene === 1 && r.frame > 5; }, 'the title');
    const cdp = await page.context().newCDPSession(page);
    const box = await boxOf(page, '#buttons [data-action=confirm]');
    const point = {x: box.x + box.width / 2, y: box.y + box.height / 2};
    const tap = async function () {
      await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [point]});
      if (milliseconds) await page.waitForTimeout(milliseconds);
      await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
    };
    await tap();
    await waitFor(page, function (r) { return r.scene === 2; }, 'play after a tap on Z');
    const turned = await pagesTurned(page, tap, 6);
    table.push('| touch, ' + milliseconds + ' ms | ' + turned + ' of 6 |');
    if (milliseconds === 0) check(turned === 6, 'six instant taps on Z turn six message pages (' + turned + ')');
    await page.context().close();
  }
  const page = await open(browser, {viewport: {width: 1280, height: 960}});
  await waitFor(page, function (r) { return r.scene === 1 && r.frame > 5; }, 'the title');
  const cdp = await page.context().newCDPSession(page);
  const press = async function () {
    const key = {key: 'z', code: 'KeyZ', windowsVirtualKeyCode: 90};
    await cdp.send('Input.dispatchKeyEvent', Object.assign({type: 'keyDown'}, key));
    await cdp.send('Input.dispatchKeyEvent', Object.assign({type: 'keyUp'}, key));
  };
  await press();
  await waitFor(page, function (r) { return r.scene === 2; }, 'play after an instant Z');
  const turned = await pagesTurned(page, press, 6);
  table.push('| key, 0 ms | ' + turned + ' of 6 |');
  check(turned === 6, 'six instant key presses of Z turn six message pages (' + turned + ')');
  await page.context().close();
  console.log('| press | pages turned |\n| --- | --- |\n' + table.join('\n'));
}

// The browser's autoplay block imitated: an audio context that starts suspended. The
// hint shows at the title while the sound is held back and goes with the first key.
async function sound(browser) {
  const context = await browser.newContext({viewport: {width: 1280, height: 960}});
  await context.addInitScript(function () {
    const Real = window.AudioContext;
    window.AudioContext = class extends Real {
      constructor(options) { super(options); this.suspend(); }
    };
  });
  const page = await context.newPage();
  watch(page);
  await page.goto(site + '/index.html');
  await waitFor(page, function (r) { return r.scene === 1 && r.frame > 5; }, 'the title');
  const heldBack = function (h) { return h.shown && h.state === 'suspended' && /sound/i.test(h.text); };
  const hint = await settle(function () {
    return page.evaluate(function () {
      const status = document.getElementById('status');
      return {shown: !status.hidden, text: status.textContent, state: Module.backend.audioState()};
    });
  }, heldBack);
  check(heldBack(hint), 'the sound held back: the title shows "' + hint.text + '"');
  await page.keyboard.press('ArrowDown');
  const after = await settle(function () {
    return page.evaluate(function () {
      return {shown: !document.getElementById('status').hidden, state: Module.backend.audioState()};
    });
  }, function (a) { return !a.shown && a.state === 'running'; });
  check(!after.shown && after.state === 'running', 'the first key starts the sound and the hint goes (' +
    after.state + ')');
  await context.close();
}

// A page dialog holds the game; closed, it hands the focus back, so Enter does not open it
// again.
async function pause(browser) {
  const page = await open(browser, {viewport: {width: 1280, height: 960}});
  await waitFor(page, function (r) { return r.scene === 1 && r.frame > 5; }, 'the title');
  await page.click('#help');
  const before = (await recordsOf(page)).frame;
  await animationFrames(page, 40);
  const held = (await recordsOf(page)).frame;
  check(held === before, 'no frame runs in 40 animation frames while the Keys dialog is open (frame ' + before +
    ' -> ' + held + ')');
  await page.keyboard.press('Escape');
  // The dialog's close event, which hands the focus back, comes after the key.
  await settle(function () { return page.evaluate(function () { return document.activeElement.id; }); },
    function (id) { return id === 'screen'; });
  await page.keyboard.press('Enter');
  // Enter handled by the page opens the dialog at once; the frames going on show it did not.
  await waitFor(page, function (r) { return r.frame > held + 5; }, 'frames after the dialog').catch(function () {});
  const after = await page.evaluate(function () {
    return {open: document.querySelector('dialog[open]') !== null, focus: document.activeElement.id};
  });
  const going = (await recordsOf(page)).frame;
  check(!after.open && after.focus === 'screen' && going > held + 5,
    'closed, the dialog hands the focus to the game (' + after.focus + '), Enter opens nothing, frames go on');
  await page.context().close();
}

// The options screen in the picture, as the desktop draws it over the dimmed game: its
// panel's frame is where the desktop puts it, no frame of the game runs meanwhile, and
// every line it draws is in the build.
const optionsShown = function (page) {
  return page.evaluate(function () {
    const pixel = document.getElementById('screen').getContext('2d').getImageData(48, 22, 1, 1).data;
    return {frame: pixel[0] === 200 && pixel[1] === 200 && pixel[2] === 220, menu: Module.backend.menuOpen(),
      missing: (Module.missingTextLines || []).slice()};
  });
};
const storedText = function (page) {
  return page.evaluate(function () { return localStorage.getItem('kobbel.settings.text') || ''; });
};

// The pause: on a phone the touch layer's pause button opens the options screen and a tap
// on its first row goes back to the game; with keys, a change applies at once and is kept
// as settings text, a key pressed on the controls page is bound at once (the old one no
// longer plays), and all of it is there after a reload.
async function options(browser) {
  let page = await open(browser, devices['Pixel 7 landscape']);
  await waitFor(page, function (r) { return r.scene === 1 && r.frame > 5; }, 'the title');
  const cdp = await page.context().newCDPSession(page);
  const tapAt = async function (point) {
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [point]});
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
  };
  const onScreen = function (o) { return o.frame && o.menu; };
  const offScreen = function (o) { return !o.menu; };
  const button = await boxOf(page, '#touchPause');
  await tapAt({x: button.x + button.width / 2, y: button.y + button.height / 2});
  let shown = await settle(function () { return optionsShown(page); }, onScreen);
  const heldAt = (await recordsOf(page)).frame;
  await animationFrames(page, 30);
  const stillAt = (await recordsOf(page)).frame;
  check(shown.frame && shown.menu && heldAt === stillAt,
    'a tap on the touch pause button shows the options screen in the picture and holds the game (frame ' +
      heldAt + ' -> ' + stillAt + ' in 30 animation frames)');
  check(shown.missing.length === 0, 'every line of the options screen is in the build: ' + shown.missing.join(' | '));
  if (process.env.KOBBEL_WEB_SHOTS)
    await page.screenshot({path: path.join(process.env.KOBBEL_WEB_SHOTS, 'web-options-phone.png')});
  // The first row, Resume: 86 to 120 in the picture's pixels.
  const picture = await boxOf(page, '#screen');
  await tapAt({x: picture.x + picture.width * 200 / 640, y: picture.y + picture.height * 95 / 480});
  shown = await settle(function () { return optionsShown(page); }, offScreen);
  const going = (await waitFor(page, function (r) { return r.frame > stillAt; }, 'frames after Resume')
    .catch(function () { return recordsOf(page); })).frame;
  check(!shown.menu && going > stillAt, 'a tap on Resume goes back to the game (frame ' + going + ')');
  await page.context().close();

  page = await open(browser, {viewport: {width: 1280, height: 960}});
  await waitFor(page, function (r) { return r.scene === 1 && r.frame > 5; }, 'the title');
  // The options screen reads the keys pressed since its last step; each key goes once the
  // screen has read the one before, as a player's keys come.
  await page.evaluate(function () {
    const backend = Module.backend, take = backend.takeMenuEvents;
    window.menuReads = 0;
    backend.takeMenuEvents = function () {
      window.menuReads++;
      return take.apply(this, arguments);
    };
  });
  const menuReads = function () { return page.evaluate(function () { return window.menuReads; }); };
  const press = async function (...keys) {
    for (const key of keys) {
      await page.keyboard.press(key);
      const readsSinceKey = await menuReads();
      await settle(menuReads, function (reads) { return reads > readsSinceKey; });
    }
  };
  const read = function (what) { return function () { return page.evaluate(what); }; };
  await page.keyboard.press('p');
  shown = await settle(function () { return optionsShown(page); }, onScreen);
  check(shown.frame && shown.menu, 'P opens the options screen');
  // Music volume, one step down: applied and kept at once.
  await press('ArrowDown', 'ArrowLeft');
  const volume = await settle(read(function () { return kobbelPage.settings.volume; }), function (v) { return v === 90; });
  const volumeKept = await settle(function () { return storedText(page); },
    function (text) { return text.includes('music_volume = 90'); });
  check(volume === 90 && volumeKept.includes('music_volume = 90'),
    'a volume step applies at once (' + volume + ') and is kept: ' + JSON.stringify(volumeKept));
  // Fullscreen, on and off again: the page follows, and it is not kept (a page cannot
  // go fullscreen by itself when loaded again).
  const fullscreen = read(function () { return !!document.fullscreenElement; });
  await press('ArrowDown', 'ArrowRight');
  const on = await settle(fullscreen, function (f) { return f; });
  await press('ArrowLeft');
  const off = await settle(fullscreen, function (f) { return !f; });
  check(on && !off && !(await storedText(page)).includes('fullscreen'),
    'the fullscreen row takes the page fullscreen (' + on + ') and back (' + !off + '), and keeps nothing');
  await press('ArrowUp');
  // Language, the other one: the page's own words follow at once.
  const pauseWord = read(function () { return document.getElementById('pause').textContent; });
  const before = await pauseWord();
  await press('ArrowDown', 'ArrowDown', 'ArrowDown', 'ArrowRight');
  const after = await settle(pauseWord, function (word) { return word !== before; });
  const language = (await settle(function () { return storedText(page); },
    function (text) { return /language = \w+/.test(text); })).match(/language = (\w+)/);
  check(language && after !== before, 'the language changes at once (' + (language && language[1]) +
    '), the page too: "' + before + '" -> "' + after + '"');
  if (process.env.KOBBEL_WEB_SHOTS) {
    await press('ArrowUp', 'ArrowUp', 'ArrowUp');
    await animationFrames(page, 10);
    await page.locator('#screen').screenshot({path: path.join(process.env.KOBBEL_WEB_SHOTS,
      'web-options-' + language[1] + '.png')});
    await press('ArrowDown', 'ArrowDown', 'ArrowDown', 'ArrowRight', 'ArrowUp', 'ArrowUp', 'ArrowUp');
    await animationFrames(page, 10);
    await page.locator('#screen').screenshot({path: path.join(process.env.KOBBEL_WEB_SHOTS,
      'web-options-' + (language[1] === 'ja' ? 'en' : 'ja') + '.png')});
    await press('ArrowDown', 'ArrowDown', 'ArrowDown');
  }
  // Controls, Confirm, then X: bound at once.
  await press('ArrowDown', 'Enter', 'ArrowDown', 'ArrowDown', 'ArrowDown', 'ArrowDown', 'Enter', 'x');
  const bound = await settle(function () { return storedText(page); },
    function (text) { return text.includes('keys_confirm = X'); });
  shown = await optionsShown(page);
  check(bound.includes('keys_confirm = X') && shown.missing.length === 0,
    'X pressed for Confirm is bound at once, only the changes kept: ' + JSON.stringify(bound) +
      (shown.missing.length ? '; lines not in the build: ' + shown.missing.join(' | ') : ''));
  await page.keyboard.press('p');
  shown = await settle(function () { return optionsShown(page); }, offScreen);
  check(!shown.menu, 'P goes back to the game');
  // Z, once the game has run two frames past it (a key pressed between frames counts in
  // the next), leaves the title as it is; X starts the game.
  await page.keyboard.press('z');
  const zAt = (await recordsOf(page)).frame;
  const afterZ = (await waitFor(page, function (r) { return r.frame > zAt + 1; }, 'frames after Z')).scene;
  await page.keyboard.press('x');
  const afterX = (await waitFor(page, function (r) { return r.scene === 2; }, 'X starting the game')
    .catch(function () { return recordsOf(page); })).scene;
  check(afterZ === 1 && afterX === 2, 'without a reload Z no longer starts the game (scene ' + afterZ +
    ') and X does (scene ' + afterX + ')');
  // A page that was hidden comes back on the options screen, as a window that lost the focus.
  const hide = function (hidden) {
    return page.evaluate(function (on) {
      Object.defineProperty(document, 'hidden', {value: on, configurable: true});
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
  };
  await hide(true);
  await hide(false);
  shown = await settle(function () { return optionsShown(page); }, onScreen);
  check(shown.frame && shown.menu, 'a page hidden and shown again is paused on the options screen');
  await page.keyboard.press('Escape');
  await page.reload();
  await waitFor(page, function (r) { return r.scene === 1 && r.frame > 5; }, 'the title after a reload');
  const kept = await page.evaluate(function () {
    return {volume: kobbelPage.settings.volume, confirm: document.getElementById('keysConfirm').textContent};
  });
  check(kept.volume === 90 && kept.confirm === 'X', 'after a reload the volume is ' + kept.volume +
    ' and the Keys dialog lists confirm as "' + kept.confirm + '"');
  await page.context().close();
}

// What cannot go on says so once: a page opened from a file, a missing or damaged
// kobbel.wasm (fetched once).
async function messages(browser) {
  const shown = async function (page) {
    const text = await page.waitForSelector('#message:not([hidden])', {timeout: 30000})
      .then(function (element) { return element.textContent(); }).catch(function () { return ''; });
    // Once nothing more is fetched, nothing more can go wrong: the message must still stand.
    await page.waitForLoadState('networkidle');
    const standing = await page.locator('#message:not([hidden])').allTextContents();
    return {text: text, one: standing.length === 1 && standing[0] === text};
  };
  let context = await browser.newContext();
  let page = await context.newPage();
  watch(page);
  await page.goto('file://' + path.resolve(webDir, 'index.html'));
  let said = await shown(page);
  check(said.one && said.text.includes('scripts/web.sh --serve'), 'from a file: "' + said.text + '"');
  await context.close();
  for (const [name, answer] of [['missing', {status: 404, body: 'not here'}],
    ['damaged', {status: 200, body: Buffer.alloc(1000, 7)}]]) {
    context = await browser.newContext();
    page = await context.newPage();
    watch(page);
    let fetched = 0;
    await page.route('**/kobbel.wasm', function (route) { fetched++; return route.fulfill(answer); });
    await page.goto(site + '/index.html');
    said = await shown(page);
    check(said.one && said.text.includes(name) && said.text.includes('kobbel.wasm') && fetched === 1,
      'a ' + name + ' kobbel.wasm, fetched ' + fetched + ' time(s): "' + said.text + '"');
    await context.close();
  }
}

// A stored settings value the page cannot read (an earlier version's JSON that does not
// parse, a settings text that is no text) is kept aside under a key of its own, said once,
// and the page plays on its defaults.
async function settings(browser) {
  const context = await browser.newContext({viewport: {width: 1280, height: 960}});
  const page = await context.newPage();
  watch(page);
  await page.goto(site + '/index.html');
  await waitFor(page, function (r) { return r.scene === 1; }, 'the title');
  await page.evaluate(function () { localStorage.setItem('kobbel.settings', '{"volume": 40, broken'); });
  await page.reload();
  await waitFor(page, function (r) { return r.scene === 1 && r.frame > 5; }, 'the title again');
  const first = await page.evaluate(function () {
    const kept = Object.keys(localStorage).filter(function (k) { return k.startsWith('kobbel.settings.unreadable'); });
    return {kept: kept.map(function (k) { return localStorage.getItem(k); }),
      notice: document.getElementById('notice').hidden ? '' : document.getElementById('notice').textContent};
  });
  check(first.kept.length === 1 && first.kept[0] === '{"volume": 40, broken' && first.notice.includes('kept aside'),
    'an unreadable settings value is kept aside whole and said: "' + first.notice + '"');
  await page.reload();
  await waitFor(page, function (r) { return r.scene === 1; }, 'the title once more');
  const second = await page.evaluate(function () { return !document.getElementById('notice').hidden; });
  check(!second, 'it is said once');
  const noText = 'music_volume = 40\u0000';
  await page.evaluate(function (text) { localStorage.setItem('kobbel.settings.text', text); }, noText);
  await page.reload();
  await waitFor(page, function (r) { return r.scene === 1 && r.frame > 5; }, 'the title with no text stored');
  const third = await page.evaluate(function () {
    const kept = Object.keys(localStorage).filter(function (k) { return k.startsWith('kobbel.settings.unreadable'); });
    return {kept: kept.map(function (k) { return localStorage.getItem(k); }), text: localStorage.getItem('kobbel.settings.text'),
      notice: document.getElementById('notice').hidden ? '' : document.getElementById('notice').textContent};
  });
  check(third.kept.includes(noText) && third.text === null && third.notice.includes('kept aside'),
    'a stored settings text with a NUL byte is kept aside whole and said: "' + third.notice + '"');
  await context.close();
}

// A first visit, the service worker's fetches included, counted by a server of its own:
// at most what playing needs and 1 MB more, and only the music and movie this browser
// plays (Ogg inside the content, WebM); the manifest installs with 512-pixel and maskable
// icons.
async function firstVisit(browser) {
  const http = require('http');
  const fs = require('fs');
  const bytes = {};
  const types = {'.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm',
    '.webmanifest': 'application/manifest+json', '.png': 'image/png', '.woff': 'font/woff'};
  const server = http.createServer(function (request, response) {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname).replace(/^\/+/, '') || 'index.html';
    const file = path.join(webDir, name);
    if (name.includes('..') || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404);
      response.end();
      return;
    }
    const body = fs.readFileSync(file);
    bytes[name] = (bytes[name] || 0) + body.length;
    response.writeHead(200, {'Content-Type': types[path.extname(name)] || 'application/octet-stream',
      'Cache-Control': 'no-store'});
    response.end(body);
  });
  await new Promise(function (done) { server.listen(0, '127.0.0.1', done); });
  const page = await (await browser.newContext({viewport: {width: 1280, height: 960}})).newPage();
  watch(page);
  await page.goto('http://127.0.0.1:' + server.address().port + '/index.html');
  await waitFor(page, function (r) { return r.scene === 1 && r.frame > 5; }, 'the title');
  const offline = await page.evaluate(async function () {
    const registration = await navigator.serviceWorker.ready;
    const keys = await caches.keys();
    const cache = await caches.open(keys[0]);
    return {active: !!registration.active, kept: (await cache.keys()).length};
  });
  if (process.env.KOBBEL_WEB_BYTES) console.log(bytes);
  const total = Object.values(bytes).reduce(function (a, b) { return a + b; }, 0);
  // What playing needs: the game, its content and text lines, and the page.
  const needed = ['kobbel.data', 'kobbel.wasm', 'kobbel.js', 'build-info.js']
    .concat(fs.readdirSync(webDir).filter(function (n) { return /^(index\.html|.*\.js|page\.css)$/.test(n); }))
    .filter(function (n, i, all) { return all.indexOf(n) === i && n !== 'service-worker.js'; })
    .reduce(function (sum, n) { return sum + fs.statSync(path.join(webDir, n)).size; }, 0);
  const content = fs.statSync(path.join(webDir, 'kobbel.data')).size;
  const media = Object.keys(bytes).filter(function (n) { return /^(music|movie)\//.test(n); });
  check(offline.active && total <= needed + 1e6 && media.join() === 'movie/kobb1.webm' &&
    bytes['kobbel.data'] === content,
  'a first visit downloads ' + (total / 1e6).toFixed(2) + ' MB (playing needs ' + (needed / 1e6).toFixed(2) +
    ' MB), kobbel.data once, of the media only ' + media.join(', ') + '; the worker keeps ' + offline.kept + ' files');
  const manifest = JSON.parse(fs.readFileSync(path.join(webDir, 'manifest.webmanifest'), 'utf8'));
  const icons = manifest.icons.filter(function (icon) { return fs.existsSync(path.join(webDir, icon.src)); });
  check(manifest.id && ['fullscreen', 'standalone'].includes(manifest.display) && icons.length === manifest.icons.length &&
    icons.some(function (i) { return i.sizes === '512x512' && i.purpose === 'maskable'; }) &&
    icons.some(function (i) { return i.sizes === '512x512' && i.purpose === 'any'; }),
  'the manifest has an id, ' + manifest.display + ', and 512-pixel plain and maskable icons');
  await page.context().close();
  server.close();
}

// The player's pad bindings: with confirm bound to X, the pad's A no longer starts the
// game and X does (a pad on the browser's standard mapping, imitated).
async function padBindings(browser) {
  const context = await browser.newContext({viewport: {width: 1280, height: 960}});
  await context.addInitScript(function () {
    localStorage.setItem('kobbel.settings', JSON.stringify({pads: {confirm: 'x'}}));
    const buttons = [];
    for (let i = 0; i < 17; ++i) buttons.push({pressed: false, touched: false, value: 0});
    window.imitatedPad = {id: 'imitated', index: 0, connected: true, mapping: 'standard', timestamp: 0,
      axes: [0, 0, 0, 0], buttons: buttons};
    window.padReads = 0;
    navigator.getGamepads = function () {
      window.padReads++;
      return [window.imitatedPad];
    };
  });
  const page = await context.newPage();
  watch(page);
  await page.goto(site + '/index.html');
  await waitFor(page, function (r) { return r.scene === 1 && r.frame > 5; }, 'the title');
  // A button held while the game reads the pad a few times, then let go while it reads it a
  // few times more: a press whatever the machine's pace.
  const reads = function () { return page.evaluate(function () { return window.padReads; }); };
  const setButton = async function (button, pressed) {
    await page.evaluate(function ([b, on]) { window.imitatedPad.buttons[b].pressed = on; }, [button, pressed]);
    const from = await reads();
    await settle(reads, function (n) { return n >= from + 4; });
  };
  const hold = async function (button) {
    await setButton(button, true);
    await setButton(button, false);
  };
  await hold(0);
  const afterA = (await recordsOf(page)).scene;
  await hold(2);
  const afterX = (await waitFor(page, function (r) { return r.scene === 2; }, 'X starting the game')
    .catch(function () { return recordsOf(page); })).scene;
  check(afterA === 1 && afterX === 2, 'confirm bound to the pad\'s X: A leaves the title as it is (scene ' + afterA +
    '), X starts the game (scene ' + afterX + ')');
  // Guide pauses; on the options screen the d-pad moves and B goes back to the game.
  await hold(16);
  const paused = await settle(function () { return optionsShown(page); }, function (o) { return o.frame && o.menu; });
  await hold(13);
  await hold(1);
  const resumed = await settle(function () { return optionsShown(page); }, function (o) { return !o.menu; });
  check(paused.frame && paused.menu && !resumed.menu, 'the pad\'s Guide opens the options screen and B leaves it');
  const stored = await page.evaluate(function () {
    return {text: localStorage.getItem('kobbel.settings.text'), old: localStorage.getItem('kobbel.settings'),
      keysDialog: document.getElementById('padConfirm').textContent};
  });
  check(stored.text === 'pad_confirm = x\n' && stored.old === null,
    'an earlier version\'s stored settings are carried over once into the settings text: ' + JSON.stringify(stored.text));
  check(stored.keysDialog === 'pad: x', 'the Keys dialog lists confirm as bound: "' + stored.keysDialog + '"');
  await context.close();
}

(async function () {
  const browser = await chromium.launch({executablePath: '/usr/bin/chromium', args: flags});
  const parts = process.env.KOBBEL_WEB_PARTS ? process.env.KOBBEL_WEB_PARTS.split(',') :
    ['phones', 'taps', 'sound', 'pause', 'options', 'messages', 'settings', 'firstVisit', 'padBindings'];
  const all = {phones: phones, taps: taps, sound: sound, pause: pause, options: options, messages: messages,
    settings: settings,
    firstVisit: firstVisit, padBindings: padBindings};
  for (const part of parts) {
    if (!all[part]) continue;
    const begun = Date.now();
    try {
      await all[part](browser);
    } catch (error) {
      check(false, part + ': ' + error.message);
    }
    console.log(part + ': ' + ((Date.now() - begun) / 1000).toFixed(1) + ' s');
  }
  await browser.close();
  process.exit(failed() ? 1 : 0);
})();
