// The web side of the benchmark, in Debian's headless chromium (software drawing, no
// GPU), each figure beside a floor measured in the same run (bench/web_floor.html):
// - the bytes sent until the first title frame (gzip, as a compressing static host sends
//   them), against the content's own compressed size;
// - the time from the page's start to the first title frame, against a bare page that
//   fetches the same files the game fetched by then and compiles the same wasm;
// - the processor time per frame in play (this run's chromium processes, from /proc, with
//   the walkthrough's keys replayed in real time), against a bare page drawing one
//   640 x 480 picture 30 times a second into a canvas of the game canvas's size.
// Prints one JSON object per run. Usage: node bench/web.js SITE_URL CONTENT_GZIP_BYTES [RUNS]
// The pages are polled with evaluate: the game's Content Security Policy refuses
// waitForFunction's eval.
'use strict';
const fs = require('fs');
const {chromium} = require(require('path').join(__dirname, '../tests/web/node_modules/playwright-core'));

const [site, contentBytes, runsText] = process.argv.slice(2);
const runs = Number(runsText || 3);
const ticks = 100;  // clock ticks a second (USER_HZ)
const playFrames = 300;  // ten seconds

// Processor seconds of this run's chromium (the processes under this one: other programs
// on the machine may run chromium too), user and system, from /proc.
function chromiumSeconds() {
  const stats = {}, names = {};
  for (const pid of fs.readdirSync('/proc').filter(function (name) { return /^\d+$/.test(name); })) {
    try {
      const stat = fs.readFileSync('/proc/' + pid + '/stat', 'utf8');
      names[pid] = stat.slice(stat.indexOf('(') + 1, stat.lastIndexOf(')'));
      stats[pid] = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
    } catch (error) { /* gone */ }
  }
  const ours = function (pid) {
    for (let p = stats[pid][1]; p && stats[p]; p = stats[p][1]) if (Number(p) === process.pid) return true;
    return false;
  };
  let total = 0;
  for (const pid of Object.keys(stats)) {
    if (/^(chromium|chrome|headless_shell)/.test(names[pid]) && ours(pid))
      total += (Number(stats[pid][11]) + Number(stats[pid][12])) / ticks;
  }
  return total;
}

async function poll(page, read, done, seconds) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const value = await page.evaluate(read).catch(function () { return null; });
    if (value && done(value)) return value;
    if (Date.now() > end) throw new Error('timed out: ' + JSON.stringify(value));
    await page.waitForTimeout(5);
  }
}

async function newPage(browser) {
  const context = await browser.newContext({viewport: {width: 1280, height: 960}});
  return context.newPage();
}

async function game(browser) {
  const page = await newPage(browser);
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Network.enable');
  let sent = 0, titleShown = false;
  const files = [];
  cdp.on('Network.requestWillBeSent', function (event) {
    const name = event.request.url.startsWith(site + '/') ? event.request.url.slice(site.length + 1) : '';
    if (!titleShown && name && !name.includes('?') && !files.includes(name)) files.push(name);
  });
  cdp.on('Network.loadingFinished', function (event) { if (!titleShown) sent += event.encodedDataLength; });
  await page.goto(site + '/index.html?replay=castle.keys');
  const title = await poll(page, function () {
    const r = window.Module && Module.calledRun && Module.records ? Module.records() : null;
    return {scene: r ? r.scene : 0, now: performance.now()};
  }, function (v) { return v.scene === 1; }, 60);
  titleShown = true;
  const box = await page.locator('#screen').boundingBox();
  const frame = function () { return Module.records().frame; };
  await poll(page, frame, function (f) { return f >= 100; }, 60);
  const cpu0 = chromiumSeconds(), frame0 = await page.evaluate(frame);
  await poll(page, frame, function (f) { return f >= frame0 + playFrames; }, 120);
  const cpu1 = chromiumSeconds(), frame1 = await page.evaluate(frame);
  await page.context().close();
  return {sent: sent, firstTitleFrameSeconds: title.now / 1000, files: files, box: box,
    playMilliseconds: (cpu1 - cpu0) * 1000 / (frame1 - frame0)};
}

async function startupFloor(browser, files) {
  const page = await newPage(browser);
  // The page itself stands for index.html.
  await page.goto(site + '/web_floor.html?startup=' + files.filter(function (f) { return f !== 'index.html'; }).join(','));
  const done = await poll(page, function () { return window.floor.startedSeconds; },
    function (v) { return v !== null; }, 60);
  await page.context().close();
  return done;
}

async function pictureFloor(browser, box) {
  const page = await newPage(browser);
  await page.goto(site + '/web_floor.html?x=' + box.x + '&y=' + box.y + '&width=' + box.width + '&height=' + box.height);
  const frames = function () { return window.floor.frames; };
  await poll(page, frames, function (f) { return f >= 30; }, 30);
  const cpu0 = chromiumSeconds(), frame0 = await page.evaluate(frames);
  await poll(page, frames, function (f) { return f >= frame0 + playFrames; }, 60);
  const cpu1 = chromiumSeconds(), frame1 = await page.evaluate(frames);
  await page.context().close();
  return (cpu1 - cpu0) * 1000 / (frame1 - frame0);
}

(async function () {
  const browser = await chromium.launch({executablePath: '/usr/bin/chromium',
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--autoplay-policy=no-user-gesture-required']});
  for (let i = 0; i < runs; ++i) {
    const played = await game(browser);
    const startup = await startupFloor(browser, played.files);
    const floor = await pictureFloor(browser, played.box);
    console.log(JSON.stringify({
      bytesToTitle: played.sent, contentGzipBytes: Number(contentBytes),
      firstTitleFrameSeconds: played.firstTitleFrameSeconds, startupFloorSeconds: startup,
      startupRatio: played.firstTitleFrameSeconds / startup,
      playMillisecondsPerFrame: played.playMilliseconds, floorMillisecondsPerFrame: floor,
      playRatio: played.playMilliseconds / floor,
      canvas: played.box.width + 'x' + played.box.height, filesToTitle: played.files.length,
    }));
  }
  await browser.close();
})();
