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
const {flags, check, failed, settle, animationFrames} = require('./checks');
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

async function open(browser, query, options, init) {
  const context = await browser.newContext(Object.assign({viewport: {width: 1280, height: 960}}, options || {}));
  const page = await context.newPage();
  if (init) await page.addInitScript(init);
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
  const end = Date.now() + (seconds || 60) * 1000;
  for (;;) {
    const now = await recordsOf(page).catch(function () { return null; });
    if (now && test(now)) return now;
    if (Date.now() > end) throw new Error('timed out waiting for ' + what + ': ' + JSON.stringify(now).slice(0, 300));
    await page.waitForTimeout(50);
  }
}
// Presses a key (or taps a touch button) until the opening messages are read; each press
// once the game has run a frame since the last and seen Z let go, so none runs into the next.
async function readMessages(page, press) {
  const end = Date.now() + 60000;
  for (;;) {
    const now = await recordsOf(page);
    if (now.scene === 2 && now.message.state === 0 && now.frame > 60) return now;
    if (Date.now() > end) throw new Error('the opening messages did not close');
    await press();
    await waitFor(page, function (r) { return r.frame > now.frame + 1 && r.holdZ === 0; }, 'Z let go');
  }
}
// The title holds without a key: the records some frames on.
async function titleHolds(page) {
  const title = await waitFor(page, function (r) { return r.scene === 1 && r.frame > 5; }, 'the title');
  return waitFor(page, function (r) { return r.frame > title.frame + 30; }, 'the title running on');
}
// Which sounds the game has asked Web Audio for: [title music, area music].
function musicWanted(page) {
  return page.evaluate(function () { return Module.backend.soundReport().map(function (s) { return s.wanted; }); });
}
// Kobbel went one cell down: facing down, stepping or stepped down, in the same column.
function movedDown(before, after) {
  return after.player.facing === 3 && after.player.column === before.player.column &&
    (after.player.row === before.player.row + 1 || (after.player.row === before.player.row && after.player.offsetY > 0));
}

async function realKeys(browser) {
  const page = await open(browser, '');
  const title = await titleHolds(page);
  check(title.scene === 1, 'the title waits for a key (frame ' + title.frame + ', scene ' + title.scene + ')');
  const music = await page.evaluate(function () { return Module.backend.soundReport(); });
  check(music[0].wanted && music[1] && !music[1].wanted, 'the title music is asked for, the area music not');
  // Keys through the DevTools protocol, as a keyboard gives them.
  await page.keyboard.down('z');
  const played = await waitFor(page, function (r) { return r.scene === 2; }, 'play after Z');
  await page.keyboard.up('z');
  const wanted = await musicWanted(page);
  check(played.frame > title.frame && !wanted[0] && wanted[1],
    'Z takes the title into play at frame ' + played.frame + ', the area music asked for instead of the title\'s');
  await readMessages(page, async function () {
    await page.keyboard.down('z'); await page.waitForTimeout(100); await page.keyboard.up('z');
  });
  const before = await recordsOf(page);
  await page.keyboard.down('ArrowDown');
  const moved = await waitFor(page, function (r) {
    return r.player.row !== before.player.row || r.player.offsetY !== before.player.offsetY;
  }, 'Kobbel moving down');
  await page.keyboard.up('ArrowDown');
  check(movedDown(before, moved), 'the Down key moves Kobbel down (row ' + before.player.row + ', offset ' +
    before.player.offsetY + ' -> row ' + moved.player.row + ', offset ' + moved.player.offsetY + ', facing ' +
    moved.player.facing + ')');
  // Web Audio's own clock says how much has played.
  const sound = await settle(function () { return page.evaluate(function () { return Module.backend.soundReport(); }); },
    function (report) { return report[1].playing && report[1].position > 0.5; });
  check(!sound[0].wanted && !sound[0].playing && sound[1].wanted && sound[1].playing && sound[1].decoded,
    'in play the area music plays through Web Audio and the title music has stopped');
  check(sound[1].loopEnd > 0 && Math.abs(sound[1].loopEnd - sound[1].duration) < 0.05 && sound[1].position > 0.5,
    'the area music loops at its own length (' + sound[1].loopEnd + ' s of ' + sound[1].duration.toFixed(3) +
    ' s decoded), ' + sound[1].position.toFixed(2) + ' s played');
  await page.context().close();
}

async function touch(browser) {
  const page = await open(browser, '?touch=1', {hasTouch: true, isMobile: false});
  const title = await titleHolds(page);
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
  const played = await waitFor(page, function (r) { return r.scene === 2; }, 'play after the Z button');
  const wanted = await musicWanted(page);
  check(title.scene === 1 && played.frame > title.frame && !wanted[0] && wanted[1],
    'the title waits for a touch (frame ' + title.frame + ') and the on-screen Z button takes it into play');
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
  check(movedDown(before, moved), 'the d-pad\'s lower arm moves Kobbel down (row ' + before.player.row +
    ' -> row ' + moved.player.row + ', offset ' + moved.player.offsetY + ', facing ' + moved.player.facing + ')');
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
    // A replay of 1,440 frames on a busy machine: minutes, not seconds.
    await waitFor(page, function (r) { return r.frame >= frame; }, 'frame ' + frame, 300);
    // Time for a game that does not hold at the frame to run past it.
    await animationFrames(page, 10);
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

// What the movie element said as it ended, before the page lets it go, and the game's
// frame then: the element's own clock tells how much of it played, whatever the load.
function noteMovieEnd() {
  const play = HTMLMediaElement.prototype.play;
  HTMLMediaElement.prototype.play = function () {
    const element = this;
    element.addEventListener('ended', function () {
      let played = 0;
      for (let i = 0; i < element.played.length; ++i) played += element.played.end(i) - element.played.start(i);
      window.kobbelMovieEnded = {duration: element.duration, played: played, frame: window.Module.records().frame};
    });
    return play.apply(this, arguments);
  };
}

async function movie(browser, lines) {
  const last = lines.length - 1;
  const movieFrame = lines.findIndex(function (l) { return l.moviePlays > 0; });
  const page = await open(browser, '?replay=castle.keys&fast=1&until=' + last, {}, noteMovieEnd);
  // Polled by evaluate: waitForFunction evaluates a string, which the page's policy refuses.
  const limit = Date.now() + 300000;
  while (!(await page.evaluate(function () { return typeof Module !== 'undefined' && Module.moviePlays > 0; }))) {
    if (Date.now() > limit) throw new Error('timed out waiting for the movie');
    await page.waitForTimeout(20);
  }
  const started = Date.now();
  const atMovie = await recordsOf(page);
  const ended = await waitFor(page, function (r) { return r.frame > atMovie.frame; }, 'the game after the movie', 60);
  const seconds = (Date.now() - started) / 1000;
  const element = await page.evaluate(function () { return window.kobbelMovieEnded || null; });
  check(atMovie.frame === movieFrame && element !== null && Math.abs(element.duration - 9.4) < 0.2 &&
    element.played > element.duration - 0.1 && element.frame === atMovie.frame,
  'the movie starts at frame ' + atMovie.frame + ' (the trace: ' + movieFrame + '), plays ' +
    (element ? element.played.toFixed(2) + ' s of its ' + element.duration.toFixed(2) + ' s' : 'and never ends') +
    ' and holds the game at frame ' + (element ? element.frame : '?') + ' till its end (' + seconds.toFixed(1) +
    ' s on the wall clock)');
  const end = await waitFor(page, function (r) { return r.frame >= last; }, 'the end of the walkthrough', 300);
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
    const message = await page.waitForSelector('#message:not([hidden])', {timeout: 30000})
      .then(function (element) { return element.textContent(); }).catch(function () { return ''; });
    // Once nothing more is fetched, nothing more can go wrong: the message must still stand.
    await page.waitForLoadState('networkidle');
    const shown = await page.locator('#message:not([hidden])').allTextContents();
    check(message.includes(words) && shown.length === 1 && shown[0] === message,
      'a ' + name + ' kobbel.data: one message: "' + message + '"');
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
