// Shared by the browser tests: chromium's flags for a machine with no display, network or
// sound device, and the checks that print ok or FAILED and set the exit status.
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
module.exports = {flags, check, failed};
