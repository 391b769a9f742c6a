// The page's trace lines through the DevTools protocol (faster than --dump-dom, whose
// virtual time slows the page): prints the text of <pre id="trace"> once the title says
// "trace done". Usage: node trace_page.js URL
'use strict';
const {chromium} = require('playwright-core');

(async function () {
  const browser = await chromium.launch({executablePath: '/usr/bin/chromium',
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run']});
  const page = await browser.newPage();
  await page.goto(process.argv[2]);
  // Polled by evaluate: waitForFunction evaluates a string, which the page's policy refuses.
  const end = Date.now() + 300000;
  while (!(await page.title()).startsWith('trace ') && Date.now() < end) await page.waitForTimeout(200);
  const title = await page.title();
  const text = await page.evaluate(function () {
    return document.title === 'trace done' ? document.getElementById('trace').textContent :
      document.getElementById('message').textContent;
  });
  await browser.close();
  if (title !== 'trace done') {
    console.error('the page did not finish its trace: ' + text);
    process.exit(1);
  }
  process.stdout.write(text);
})();
