// The web build played in Debian's headless chromium through the DevTools protocol
// (playwright-core, never a downloaded browser): real key and touch events take the
// title into play and move Kobbel; a frame's picture matches kobbel-trace's screenshot
// of the same frame byte for byte; the music plays as the game asks; the movie plays for its length
// and the game goes on to the trace's records; a damaged or missing data file gives one
// message. Usage: node play_test.js SITE_URL WORK_DIR (WORK_DIR holds the trace's files,
// see web_play_test.sh).
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const {flags, check, failed} = require('./checks');
const {chromium} = require('playwright-core');

const [site, work] = process.argv.slice(2);

// The trace's lines, by frame.
function traceLines(file) {
  return fs.readFileSync(file, 'utf8').trim().split('\n').map(function (line) { return JSON.parse(line); });
}
// The records a back-end shares with the trace: all but the movie and music counters.
function records(line) {
  const copy = Object.assign({}, line);
  delete copy.frame;
  delete copy.moviePlays;
  delete copy.music;
  delete copy.draws;
  return JSON.stringify(copy);
}

// A PNG's RGBA pixels (8-bit RGB or RGBA, no interlace, as SDL and chromium write them).
function readPng(file) {
  const bytes = fs.readFileSync(file);
  let offset = 8, width = 0, height = 0, type = 0;
  const data = [];
  while (offset < bytes.length) {
    const length = bytes.readUInt32BE(offset), kind = bytes.toString('ascii', offset + 4, offset + 8);
    const body = bytes.subarray(offset + 8, offset + 8 + length);
    if (kind === 'IHDR') { width = body.readUInt32BE(0); height = body.readUInt32BE(4); type = body[9]; }
    if (kind === 'IDAT') data.push(body);
    offset += 12 + length;
  }
  const channels = type === 6 ? 4 : 3, raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels, out = new Uint8Array(width * height * 4);
  let previous = new Uint8Array(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)], line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    const row = new Uint8Array(stride);
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? row[i - channels] : 0, b = previous[i], c = i >= channels ? previous[i - channels] : 0;
      let predictor = 0;
      if (filter === 1) predictor = a;
      else if (filter === 2) predictor = b;
      else if (filter === 3) predictor = (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        predictor = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      row[i] = (line[i] + predictor) & 255;
    }
    for (let x = 0; x < width; ++x) {
      for (let k = 0; k < 3; ++k) out[(y * width + x) * 4 + k] = row[x * channels + k];
      out[(y * width + x) * 4 + 3] = 255;
    }
    previous = row;
  }
  return {width: width, height: height, data: out};
}

// The pixels whose colour differs at all, as [x, y].
function differingPixels(a, b, width) {
  const found = [];
  for (let i = 0; i < a.length; i += 4) {
    if (a[i] !== b[i] || a[i + 1] !== b[i + 1] || a[i + 2] !== b[i + 2])
      found.push([(i / 4) % width, Math.floor(i / 4 / width)]);
  }
  return found;
}

async function open(browser, query, options) {
  const context = await browser.newContext(Object.assign({viewport: {width: 1280, height: 960}}, options || {}));
  const page = await context.newPage();
  page.on('pageerror', function (error) { console.log('page error: ' + error.message); });
  // The page runs under its Content Security Policy: a violation is a fault.
  page.on('console', function (message) {
    if (/Content Security Policy/i.test(message.text())) check(false, 'no CSP violation: ' + message.text());
  });
  await page.goto(site + '/index.html' + query);
  return page;
}
// Null until the page has set up the game's Module, then the game's records.
const recordsOf = function (page) {
  return page.evaluate(function () { return typeof Module !== 'undefined' && Module.records ? Module.records() : null; });
};
async function waitFor(page, test, what, seconds) {
  const end = Date.now() + (seconds || 20) * 1000;
  for (;;) {
    const now = await recordsOf(page).catch(function () { return null; });
    if (now && test(now)) return now;
    if (Date.now() > end) throw new Error('timed out waiting for ' + what + ': ' + JSON.stringify(now).slice(0, 300));
    await page.waitForTimeout(50);
  }
}
// Presses a key (or taps a touch button) until the opening messages are read.
async function readMessages(page, press) {
  for (let i = 0; i < 40; ++i) {
    const now = await recordsOf(page);
    if (now.scene === 2 && now.message.state === 0 && now.frame > 60) return now;
    await press();
    await page.waitForTimeout(150);
  }
  throw new Error('the opening messages did not close');
}

async function realKeys(browser) {
  const page = await open(browser, '');
  const title = await waitFor(page, function (r) { return r.scene === 1 && r.frame > 5; }, 'the title');
  check(title.scene === 1, 'the page shows the title');
  const music = await page.evaluate(function () { return Module.backend.soundReport(); });
  check(music[0].wanted && music[1] && !music[1].wanted, 'the title music is asked for, the area music not');
  // Keys through the DevTools protocol, as a keyboard gives them.
  await page.keyboard.down('z');
  await waitFor(page, function (r) { return r.scene === 2; }, 'play after Z');
  await page.keyboard.up('z');
  check(true, 'Z takes the title into play');
  await readMessages(page, async function () {
    await page.keyboard.down('z'); await page.waitForTimeout(100); await page.keyboard.up('z');
  });
  const before = await recordsOf(page);
  await page.keyboard.down('ArrowDown');
  const moved = await waitFor(page, function (r) {
    return r.player.row !== before.player.row || r.player.offsetY !== before.player.offsetY;
  }, 'Kobbel moving down');
  await page.keyboard.up('ArrowDown');
  check(moved.player.facing !== undefined, 'the Down key moves Kobbel (row ' + before.player.row + ', offset ' +
    before.player.offsetY + ' -> row ' + moved.player.row + ', offset ' + moved.player.offsetY + ')');
  await page.waitForTimeout(1500);
  const sound = await page.evaluate(function () { return Module.backend.soundReport(); });
  check(!sound[0].wanted && !sound[0].playing && sound[1].wanted && sound[1].playing && sound[1].decoded,
    'in play the area music plays through Web Audio and the title music has stopped');
  check(sound[1].loopEnd > 0 && Math.abs(sound[1].loopEnd - sound[1].duration) < 0.05 && sound[1].position > 0.5,
    'the area music loops at its own length (' + sound[1].loopEnd + ' s of ' + sound[1].duration.toFixed(3) +
    ' s decoded), ' + sound[1].position.toFixed(2) + ' s played');
  await page.context().close();
}

async function touch(browser) {
  const page = await open(browser, '?touch=1', {hasTouch: true, isMobile: false});
  await waitFor(page, function (r) { return r.scene === 1 && r.frame > 5; }, 'the title');
  const cdp = await page.context().newCDPSession(page);
  const centre = async function (selector, dx) {
    const box = await page.locator(selector).boundingBox();
    return {x: box.x + box.width / 2 + (dx || 0) * box.width, y: box.y + box.height / 2};
  };
  const hold = async function (point, milliseconds) {
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [point]});
    await page.waitForTimeout(milliseconds);
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
  };
  const z = await centre('#buttons [data-action=confirm]');
  await hold(z, 150);
  await waitFor(page, function (r) { return r.scene === 2; }, 'play after the Z button');
  check(true, 'the on-screen Z button takes the title into play');
  await readMessages(page, function () { return hold(z, 100); });
  const before = await recordsOf(page);
  // The thumb on the d-pad's lower arm.
  const box = await page.locator('#dpad').boundingBox();
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart',
    touchPoints: [{x: box.x + box.width / 2, y: box.y + box.height * 0.85}]});
  const moved = await waitFor(page, function (r) {
    return r.player.row !== before.player.row || r.player.offsetY !== before.player.offsetY;
  }, 'Kobbel moving down on the d-pad');
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
  check(moved.player.row !== before.player.row || moved.player.offsetY !== before.player.offsetY,
    'the on-screen d-pad moves Kobbel');
  await page.screenshot({path: path.join(work, 'touch.png')});
  await page.context().close();
}

// The real back-end replays the walkthrough and holds at a frame: its records and its
// canvas against the trace's records and screenshot, byte for byte. The frames show the
// title's prompt, the message's lines over the sight cones, the circle of Kobbel entering,
// play, and the message in English.
async function pictures(browser, lines) {
  const englishLines = traceLines(path.join(work, 'english.trace'));
  const shots = [[1, 'ja'], [20, 'ja'], [90, 'ja'], [400, 'ja'], [1440, 'ja'], [20, 'en']];
  for (const [frame, language] of shots) {
    const name = language + frame;
    const trace = language === 'en' ? englishLines : lines;
    const page = await open(browser, '?replay=castle.keys&fast=1&until=' + frame,
      {locale: language === 'en' ? 'en-US' : 'ja-JP'});
    await waitFor(page, function (r) { return r.frame >= frame; }, 'frame ' + frame, 60);
    await page.waitForTimeout(200);
    const held = await page.evaluate(function () {
      return {records: Module.records(), png: Module.canvas.toDataURL('image/png'),
        missing: Module.missingTextLines || []};
    });
    fs.writeFileSync(path.join(work, 'page-' + name + '.png'), Buffer.from(held.png.split(',')[1], 'base64'));
    check(held.records.frame === frame && records(held.records) === records(trace[frame]),
      name + ': the real back-end reaches the trace\'s records');
    check(held.missing.length === 0, name + ': every text line has its picture' +
      (held.missing.length ? '; missing: ' + held.missing.join(' / ') : ''));
    const shot = readPng(path.join(work, 'shot-' + name + '.png'));
    const canvas = readPng(path.join(work, 'page-' + name + '.png'));
    const differing = canvas.width === shot.width && canvas.height === shot.height ?
      differingPixels(canvas.data, shot.data, shot.width) : [[-1, -1]];
    check(differing.length === 0, name + ': the canvas is kobbel-trace\'s screenshot byte for byte' +
      (differing.length ? '; ' + differing.length + ' pixels differ, first at ' + differing[0] : ''));
    await page.context().close();
  }
}

async function movie(browser, lines) {
  const last = lines.length - 1;
  const movieFrame = lines.findIndex(function (l) { return l.moviePlays > 0; });
  const page = await open(browser, '?replay=castle.keys&fast=1&until=' + last);
  // Polled by evaluate: waitForFunction evaluates a string, which the page's policy refuses.
  const limit = Date.now() + 120000;
  while (!(await page.evaluate(function () { return typeof Module !== 'undefined' && Module.moviePlays > 0; }))) {
    if (Date.now() > limit) throw new Error('timed out waiting for the movie');
    await page.waitForTimeout(20);
  }
  const started = Date.now();
  const atMovie = await recordsOf(page);
  const ended = await waitFor(page, function (r) { return r.frame > atMovie.frame; }, 'the game after the movie', 30);
  const seconds = (Date.now() - started) / 1000;
  check(atMovie.frame === movieFrame && seconds > 8.5 && seconds < 12,
    'the movie starts at frame ' + atMovie.frame + ' (the trace: ' + movieFrame + ') and holds the game ' +
    seconds.toFixed(1) + ' s (it runs 9.4 s)');
  const end = await waitFor(page, function (r) { return r.frame >= last; }, 'the end of the walkthrough', 60);
  check(end.frame === last && records(end) === records(lines[last]) && ended.frame > movieFrame,
    'after the movie the game goes on to the trace\'s records at frame ' + last);
  await page.context().close();
}

async function damaged(browser) {
  for (const [name, words, answer] of [['damaged', 'damaged', {status: 200, body: Buffer.alloc(1000, 7)}],
    ['missing', 'missing', {status: 404, body: 'not here'}]]) {
    const context = await browser.newContext();
    const page = await context.newPage();
    await page.route('**/kobbel.data', function (route) { return route.fulfill(answer); });
    await page.goto(site + '/index.html');
    const message = await page.waitForSelector('#message:not([hidden])', {timeout: 15000})
      .then(function (element) { return element.textContent(); }).catch(function () { return ''; });
    await page.waitForTimeout(1000);
    const shown = await page.locator('#message:not([hidden])').count();
    check(message.includes(words) && shown === 1, 'a ' + name + ' kobbel.data: one message: "' + message + '"');
    await context.close();
  }
}

(async function () {
  const browser = await chromium.launch({executablePath: '/usr/bin/chromium', args: flags});
  const lines = traceLines(path.join(work, 'castle.trace'));
  const parts = process.env.KOBBEL_WEB_PARTS ? process.env.KOBBEL_WEB_PARTS.split(',') :
    ['realKeys', 'touch', 'pictures', 'movie', 'damaged'];
  const all = {realKeys: realKeys, touch: touch, pictures: pictures, movie: movie, damaged: damaged};
  for (const part of parts) {
    const begun = Date.now();
    try {
      await all[part](browser, lines);
    } catch (error) {
      check(false, part + ': ' + error.message);
    }
    console.log(part + ': ' + ((Date.now() - begun) / 1000).toFixed(1) + ' s');
  }
  await browser.close();
  process.exit(failed() ? 1 : 0);
})();
