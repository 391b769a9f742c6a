// The web side of the benchmark, in Debian's headless chromium (software drawing, no
// GPU): the bytes sent (gzip, as a compressing static host sends them) against the
// content's own compressed size, the time from the page's start to the first title frame,
// and the processor time per frame in play (all of chromium's processes, from /proc),
// with the walkthrough's keys replayed in real time. Prints one JSON object per run.
// Usage: node bench/web.js SITE_URL CONTENT_GZIP_BYTES [RUNS]
'use strict';
const fs = require('fs');
const {chromium} = require(require('path').join(__dirname, '../tests/web/node_modules/playwright-core'));

const [site, contentBytes, runsText] = process.argv.slice(2);
const runs = Number(runsText || 3);
const ticks = 100;  // clock ticks a second (USER_HZ)

// Processor seconds of chromium's processes (user and system), from /proc.
function chromiumSeconds() {
  let total = 0;
  for (const pid of fs.readdirSync('/proc').filter(function (name) { return /^\d+$/.test(name); })) {
    try {
      const stat = fs.readFileSync('/proc/' + pid + '/stat', 'utf8');
      if (!/\((chromium|chrome|headless_shell)[^)]*\)/.test(stat)) continue;
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      total += (Number(fields[11]) + Number(fields[12])) / ticks;
    } catch (error) { /* gone */ }
  }
  return total;
}

async function once(browser) {
  const context = await browser.newContext({viewport: {width: 1280, height: 960}});
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  let sent = 0;
  cdp.on('Network.loadingFinished', function (event) { sent += event.encodedDataLength; });
  await page.goto(site + '/index.html?replay=castle.keys');
  const first = await page.waitForFunction(function () {
    const r = window.Module && Module.records && Module.records();
    return r && r.scene === 1 ? performance.now() : false;
  }, null, {polling: 'raf', timeout: 60000}).then(function (handle) { return handle.jsonValue(); });
  const bytesToTitle = sent;
  // Play: frames 100 to 700 of the walkthrough, before the movie.
  const frameNow = function () { return page.evaluate(function () { return Module.records().frame; }); };
  await page.waitForFunction(function () { return Module.records().frame >= 100; }, null, {timeout: 60000});
  const cpu0 = chromiumSeconds(), frame0 = await frameNow();
  await page.waitForFunction(function () { return Module.records().frame >= 700; }, null, {timeout: 120000});
  const cpu1 = chromiumSeconds(), frame1 = await frameNow();
  await context.close();
  return {
    bytesToTitle: bytesToTitle, firstTitleFrameSeconds: first / 1000,
    playMillisecondsPerFrame: (cpu1 - cpu0) * 1000 / (frame1 - frame0), contentGzipBytes: Number(contentBytes),
  };
}

(async function () {
  const browser = await chromium.launch({executablePath: '/usr/bin/chromium',
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--autoplay-policy=no-user-gesture-required']});
  for (let i = 0; i < runs; ++i) console.log(JSON.stringify(await once(browser)));
  await browser.close();
})();
