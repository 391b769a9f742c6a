// A new release of the web build replaces the old one on the host, in Debian's headless
// chromium through the DevTools protocol. Builds A and B are copies of one web build, each
// file marked with its letter (a meta tag in the page, a global in the script, a custom
// section in the wasm, bytes past the data package's end) and their build info made again,
// so that every file and the build stamp differ. Checked: a reload after the swap runs B
// whole; an offline reload then runs B from the service worker's cache; a page still open
// on A runs A until it reloads; a host that hands out one old file (the wasm, or the
// script) gives one message that a newer version is being loaded and a reload that runs B,
// and a host that keeps doing so gives one message and no reload loop, never a stack trace.
// Usage: node release_test.js WEB_BUILD_DIR SOURCE_DIR
'use strict';
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const {execFileSync} = require('child_process');
const {check, failed} = require('./checks');
const {chromium} = require('playwright-core');

const [webBuild, source] = process.argv.slice(2);

// --- The two builds ---------------------------------------------------------------------
// The web build's folder but for what only the build itself uses.
const buildOnly = /^(CMakeFiles|CMakeCache\.txt|Makefile|cmake_install\.cmake|compile_commands\.json|generated|host|media\.stamp|.*\.a|build-info\.js)$/;
const markSection = 'kobbel-test-build';
function wasmSection(name, payload) {
  const body = Buffer.concat([Buffer.from([name.length]), Buffer.from(name), Buffer.from(payload)]);
  return Buffer.concat([Buffer.from([0, body.length]), body]);  // both lengths below 128
}
function makeBuild(root, letter) {
  const folder = path.join(root, letter);
  fs.mkdirSync(folder);
  for (const name of fs.readdirSync(webBuild).filter(function (name) { return !buildOnly.test(name); }))
    fs.cpSync(path.join(webBuild, name), path.join(folder, name), {recursive: true, dereference: true});
  const at = function (name) { return path.join(folder, name); };
  const html = fs.readFileSync(at('index.html'), 'utf8');
  fs.writeFileSync(at('index.html'), html.replace('<head>', '<head>\n<meta name="' + markSection +
    '" content="' + letter + '">'));
  fs.appendFileSync(at('kobbel.js'), '\nvar kobbelTestBuild = \'' + letter + '\';\n');
  fs.appendFileSync(at('kobbel.wasm'), wasmSection(markSection, letter));
  fs.appendFileSync(at('kobbel.data'), 'build ' + letter);
  execFileSync('bash', [path.join(source, 'src/platform/web/make_build_info.sh'), folder, '0.0.0']);
  const info = fs.readFileSync(at('build-info.js'), 'utf8');
  return {letter: letter, folder: folder, stamp: /stamp: '([0-9a-f]+)'/.exec(info)[1],
    dataSize: fs.statSync(at('kobbel.data')).size};
}

// --- The host: serves one build; may hand out an old file, or be unreachable --------------
const types = {'.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json', '.woff': 'font/woff', '.png': 'image/png',
  '.m4a': 'audio/mp4', '.mp4': 'video/mp4', '.webm': 'video/webm', '.data': 'application/octet-stream'};
const host = {build: null, stale: {}, down: false};
const server = http.createServer(function (request, response) {
  if (host.down) {
    request.socket.destroy();
    return;
  }
  let name = decodeURIComponent(new URL(request.url, 'http://host').pathname);
  if (name === '/') name = '/index.html';
  let file = path.join(host.build.folder, path.normalize(name));
  const stale = host.stale[name];
  if (stale) {
    file = path.join(stale.build.folder, name);
    // The host's copy expires once the page itself has had it (the service worker may too).
    if (stale.once && !/service-worker\.js$/.test(request.headers.referer || '')) delete host.stale[name];
  }
  if (!file.startsWith(host.build.folder) && !(stale && file.startsWith(stale.build.folder)) ||
      !fs.existsSync(file) || !fs.statSync(file).isFile()) {
    response.writeHead(404);
    response.end();
    return;
  }
  const body = fs.readFileSync(file);
  response.writeHead(200, {'Content-Type': types[path.extname(file)] || 'application/octet-stream',
    'Content-Length': body.length, 'Cache-Control': 'no-cache'});
  response.end(request.method === 'HEAD' ? undefined : body);
});

// --- What a page runs ---------------------------------------------------------------------
// Polls a function in the page until it answers something true. The page's Content
// Security Policy forbids evaluating strings, which waitForFunction does; evaluate does not.
async function until(page, test, arg, seconds) {
  const end = Date.now() + (seconds || 60) * 1000;
  for (;;) {
    const answer = await page.evaluate(test, arg).catch(function () { return null; });
    if (answer) return answer;
    if (Date.now() > end) throw new Error('timed out waiting for ' + test.toString().slice(0, 200));
    await page.waitForTimeout(100);
  }
}
// The letter of each part the page runs, and whether its frames go on.
async function running(page) {
  await until(page, function () {
    return window.Module && Module.records && Module.records() && Module.records().frame > 2;
  });
  return page.evaluate(async function (section) {
    // A page just loaded can stand still for a moment at its first frames, longer on a busy
    // machine; it runs if its frames move within a minute.
    const frame = Module.records().frame;
    for (let waited = 0; waited < 60000 && Module.records().frame <= frame; waited += 100)
      await new Promise(function (resolve) { setTimeout(resolve, 100); });
    const meta = document.querySelector('meta[name="' + section + '"]');
    return {
      stamp: kobbelBuild.stamp, page: meta ? meta.content : null,
      script: window.kobbelTestBuild || null,
      wasm: window.kobbelTestWasm || null,
      dataSize: kobbelBuild.data.size, advancing: Module.records().frame > frame,
    };
  }, markSection);
}
// A context whose pages note the mark of the wasm they instantiate, however they load it.
async function newContext(browser) {
  const context = await browser.newContext();
  await context.addInitScript(function (section) {
    const note = function (result) {
      const module = result instanceof WebAssembly.Module ? result : result.module;
      if (module) {
        const marks = WebAssembly.Module.customSections(module, section);
        window.kobbelTestWasm = marks.length ? new TextDecoder().decode(marks[0]) : null;
      }
      return result;
    };
    for (const name of ['instantiate', 'instantiateStreaming', 'compile', 'compileStreaming']) {
      const original = WebAssembly[name];
      if (original) WebAssembly[name] = function () { return original.apply(WebAssembly, arguments).then(note); };
    }
  }, markSection);
  return context;
}
function runs(state, build) {
  return state.stamp === build.stamp && state.page === build.letter && state.script === build.letter &&
    state.wasm === build.letter && state.dataSize === build.dataSize && state.advancing;
}
// Waits until the page's service worker keeps this build's files and no other build's.
async function serviceWorkerKeeps(page, build) {
  for (let tries = 0; tries < 300; ++tries) {
    const kept = await page.evaluate(async function (stamp) {
      const names = await caches.keys();
      return navigator.serviceWorker.controller !== null && names.length === 1 && names[0] === 'kobbel-' + stamp;
    }, build.stamp);
    if (kept) return true;
    await page.waitForTimeout(200);
  }
  return false;
}
function watch(page) {
  const seen = {errors: [], loads: 0};
  page.on('pageerror', function (error) { seen.errors.push(error.message); });
  page.on('console', function (message) {
    if (/Content Security Policy/.test(message.text())) seen.errors.push(message.text());
  });
  page.on('load', function () { seen.loads++; });
  return seen;
}
const messageText = function (page) {
  return page.evaluate(function () { const box = document.getElementById('message'); return box.hidden ? '' : box.textContent; });
};
const withoutStack = function (text) { return !/\bat \S+ \(|Error:|\.js:\d+/.test(text); };

(async function () {
  const root = fs.mkdtempSync(path.join(os.tmpdir(), 'kobbel-release-'));
  const browser = await chromium.launch({executablePath: '/usr/bin/chromium',
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--autoplay-policy=no-user-gesture-required']});
  try {
    const a = makeBuild(root, 'A'), b = makeBuild(root, 'B');
    check(a.stamp !== b.stamp, 'the two builds have different stamps');
    await new Promise(function (resolve) { server.listen(0, '127.0.0.1', resolve); });
    const site = 'http://127.0.0.1:' + server.address().port + '/index.html';

    // A, then B on the host.
    host.build = a;
    const context = await newContext(browser);
    const first = await context.newPage();
    const firstSeen = watch(first);
    await first.goto(site);
    check(runs(await running(first), a), 'the page runs A');
    check(await serviceWorkerKeeps(first, a), 'the service worker keeps A');
    const second = await context.newPage();
    const secondSeen = watch(second);
    await second.goto(site);
    check(runs(await running(second), a), 'a second page runs A');

    host.build = b;
    await first.reload();
    const reloaded = await running(first);
    check(runs(reloaded, b), 'a reload after the swap runs B whole: ' + JSON.stringify(reloaded));
    check(await serviceWorkerKeeps(first, b), 'the service worker keeps B, and A no more');
    check(runs(await running(second), a), 'the page still open on A runs A');

    host.down = true;
    await first.reload();
    const offline = await running(first);
    check(runs(offline, b), 'an offline reload runs B: ' + JSON.stringify(offline));
    check(runs(await running(second), a), 'the page open on A still runs A');
    await second.reload();
    check(runs(await running(second), b), 'that page runs B once it reloads (offline)');
    const errors = firstSeen.errors.concat(secondSeen.errors);
    check(errors.length === 0, 'no page errors: ' + errors.join('; '));
    host.down = false;
    await context.close();

    // A host that hands out the old wasm, or the old script, once.
    for (const name of ['/kobbel.wasm', '/kobbel.js']) {
      host.stale = {[name]: {build: a, once: true}};
      const fresh = await newContext(browser);
      const page = await fresh.newPage();
      const seen = watch(page);
      const messages = [];
      await page.exposeFunction('kobbelTestMessage', function (text) { messages.push(text); });
      await page.addInitScript(function () {
        new MutationObserver(function () {
          const box = document.getElementById('message');
          if (box && !box.hidden) window.kobbelTestMessage(box.textContent);
        }).observe(document, {subtree: true, childList: true, attributes: true, characterData: true});
      });
      await page.goto(site);
      const after = await running(page).catch(function (error) { return {error: error.message}; });
      const said = Array.from(new Set(messages));
      check(said.length === 1 && /a newer version of the game is being loaded/i.test(said[0]) &&
        withoutStack(said[0]), 'an old ' + name.slice(1) + ' says one message: ' + JSON.stringify(said));
      check(seen.loads === 2 && runs(after, b), '...and a reload runs B whole: ' + JSON.stringify(after));
      check(seen.errors.length === 0, '...with no page errors: ' + seen.errors.join('; '));
      await fresh.close();
    }

    // A host that keeps handing out the old wasm: one message, one reload, then it waits.
    host.stale = {'/kobbel.wasm': {build: a, once: false}};
    const stuck = await newContext(browser);
    const page = await stuck.newPage();
    const seen = watch(page);
    await page.goto(site);
    await until(page, function () { return /parts of the old one/.test(document.getElementById('message').textContent); });
    // Once nothing more is fetched, no other reload can come.
    await page.waitForLoadState('networkidle');
    const text = await messageText(page);
    check(seen.loads === 2 && withoutStack(text), 'a host stuck on the old wasm: one reload, then ' + JSON.stringify(text));
    check(seen.errors.length === 0, '...with no page errors: ' + seen.errors.join('; '));
    await stuck.close();
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(root, {recursive: true, force: true});
  }
  console.log(failed() ? failed() + ' FAILED' : 'all passed');
  process.exit(failed() ? 1 : 0);
})().catch(function (error) {
  console.error(error);
  process.exit(1);
});
