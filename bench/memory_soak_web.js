// The browser's side of the memory soak (bench/memory_soak.sh web): the page plays its
// replay in real time in Debian's headless chromium; every 10 s it prints the seconds,
// the wasm memory's size and the JS heap in use (kB), the game's frame and the new games
// and room changes seen so far (from the records at each sample).
// Usage: node bench/memory_soak_web.js PAGE_URL SECONDS
'use strict';
const {chromium} = require(require('path').join(__dirname, '../tests/web/node_modules/playwright-core'));

const [url, secondsText] = process.argv.slice(2);
const seconds = Number(secondsText);

(async function () {
  const browser = await chromium.launch({executablePath: '/usr/bin/chromium',
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--autoplay-policy=no-user-gesture-required',
      '--disable-background-timer-throttling', '--disable-renderer-backgrounding']});
  const page = await (await browser.newContext({viewport: {width: 1280, height: 960}})).newPage();
  const cdp = await page.context().newCDPSession(page);
  page.on('pageerror', function (error) { console.log('# page error: ' + error.message); });
  await page.goto(url);
  // Polled with evaluate: the page's Content Security Policy forbids waitForFunction's eval.
  for (let tries = 0; ; ++tries) {
    const ready = await page.evaluate(function () { return !!(window.Module && Module.records && Module.records()); })
      .catch(function () { return false; });
    if (ready) break;
    if (tries > 1200) throw new Error('the game did not start');
    await page.waitForTimeout(100);
  }
  // Rooms and new games are counted from the records of every animation frame (the game
  // runs one frame per animation frame, so none is missed).
  await page.evaluate(function () {
    window.soakCounts = {newGames: 0, roomChanges: 0};
    let room = -1, scene = -1;
    (function count() {
      const r = Module.records();
      if (r.scene === 0 && scene !== 0) window.soakCounts.newGames++;
      if (r.scene === 2 && scene === 2 && r.player.room !== room) window.soakCounts.roomChanges++;
      room = r.player.room;
      scene = r.scene;
      requestAnimationFrame(count);
    })();
  });
  console.log('# web: seconds wasm_kB js_heap_kB frame new_games room_changes');
  const started = Date.now();
  for (;;) {
    const elapsed = Math.round((Date.now() - started) / 1000);
    await cdp.send('HeapProfiler.collectGarbage');
    const heap = await cdp.send('Runtime.getHeapUsage');
    const state = await page.evaluate(function () {
      const memory = Module.wasmMemory || (Module.asm && Module.asm.memory) || null;
      const bytes = memory ? memory.buffer.byteLength : Module.HEAP8 ? Module.HEAP8.buffer.byteLength : -1024;
      return {wasm: bytes, frame: Module.records().frame, counts: window.soakCounts};
    });
    console.log([elapsed, Math.round(state.wasm / 1024), Math.round(heap.usedSize / 1024), state.frame,
      state.counts.newGames, state.counts.roomChanges].join(' '));
    if (elapsed >= seconds) break;
    await new Promise(function (resolve) { setTimeout(resolve, started + (elapsed + 10) * 1000 - Date.now()); });
  }
  await browser.close();
})().catch(function (error) { console.error(error); process.exit(1); });
