// Shared by the browser tests: chromium's flags for a machine with no display, network or
// sound device, the checks that print ok or FAILED and set the exit status, and the waits
// that poll for a state instead of sleeping.
'use strict';
const flags = ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
  '--autoplay-policy=no-user-gesture-required'];
let failures = 0;
function check(ok, what) {
  console.log((ok ? 'ok: ' : 'FAILED: ') + what);
  if (!ok) failures++;
}
function failed() {
  return failures;
}
// Reads a state again and again until `ok` holds or `seconds` (30) have passed, and gives
// the last state read for a check to judge: a busy machine is slow, never wrong.
async function settle(read, ok, seconds) {
  const end = Date.now() + (seconds || 30) * 1000;
  for (;;) {
    const value = await read();
    if (ok(value) || Date.now() > end) return value;
    await new Promise(function (resolve) { setTimeout(resolve, 50); });
  }
}
// Resolves once the page has drawn `count` more animation frames, the game's own beat:
// the time a check that something does not happen gives it to happen.
function animationFrames(page, count) {
  return page.evaluate(function (left) {
    return new Promise(function (resolve) {
      const next = function () {
        if (--left <= 0) resolve();
        else requestAnimationFrame(next);
      };
      requestAnimationFrame(next);
    });
  }, count);
}
module.exports = {flags, check, failed, settle, animationFrames};
