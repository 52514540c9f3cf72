// What the browser tests share: the pilot pattern, talmo-headless runs and their shots, the
// page's server (as `./run --web 0` serves it), the browsers, and waits on the page's canvas.
'use strict';

const assert = require('node:assert/strict');
const { spawn, spawnSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');

const CONVERT = '/usr/bin/convert';
const W = 640;
const H = 480;

function step(text) { console.log('-- ' + text); }

// A pilot: a pattern in every byte, rank 2 (so that a right click makes it 1).
function pilotBytes() {
  const bytes = Buffer.alloc(1706);
  for (let i = 0; i < bytes.length; ++i) bytes[i] = (i * 37 + 11) & 0xff;
  bytes[2] = 0;  // status
  bytes[3] = 2;  // rank
  return bytes;
}

function rgbOf(pngPath) {
  const r = spawnSync(CONVERT, [pngPath, '-depth', '8', 'rgb:-'], { maxBuffer: 64 << 20 });
  assert.equal(r.status, 0, `convert ${pngPath}: ${r.stderr}`);
  return r.stdout;
}

// talmo-headless in `dir` with `files` ({ name: bytes }), the script's lines and the program's
// arguments; gives the shots named in `shots` as RGB bytes, and the folder's files after.
function headlessRun(headless, dir, files, lines, args, shots) {
  fs.mkdirSync(dir, { recursive: true });
  for (const [name, bytes] of Object.entries(files)) fs.writeFileSync(path.join(dir, name), bytes);
  fs.writeFileSync(path.join(dir, 'script.txt'), lines.concat(['']).join('\n'));
  const r = spawnSync(headless, ['--script', 'script.txt', '--'].concat(args), { cwd: dir });
  assert.equal(r.status, 0, `talmo-headless: ${r.stderr}`);
  const rgb = {};
  for (const name of shots) rgb[name] = rgbOf(path.join(dir, name + '.png'));
  return rgb;
}

// The server of `./run --web` on the page built in `pageDir`, any free port, run in `work` until
// it says where it serves.
function startServer(root, work, pageDir) {
  return new Promise((resolve, reject) => {
    const server = spawn(path.join(root, 'tools', 'web.sh'), ['host', '0', pageDir], {
      cwd: work, detached: true, stdio: ['ignore', 'pipe', 'inherit'] });
    let out = '';
    server.stdout.on('data', (chunk) => {
      out += chunk;
      const m = out.match(/http:\/\/127\.0\.0\.1:\d+\//);
      if (m) resolve({ server, url: m[0] });
    });
    server.on('exit', (code) => reject(new Error(`the page's server ended with ${code}: ${out}`)));
  });
}

function stopServer(server) {
  try { process.kill(-server.pid, 'SIGTERM'); } catch (e) { /* ended already */ }
}

// In the page: waits (a frame at a time) until the canvas's rows from `fromRow` on are the
// expected RGB bytes; gives performance.now() then, or -1 after `timeoutMs`.
async function canvasMatches(page, rgb, fromRow, timeoutMs) {
  return page.evaluate(async (b64, from, timeout) => {
    const want = Uint8Array.from(atob(b64), (c) => c.charCodeAt(0));
    const canvas = document.getElementById('screen');
    const ctx = canvas.getContext('2d');
    const rows = canvas.height - from;
    const same = () => {
      const got = ctx.getImageData(0, from, canvas.width, rows).data;
      for (let i = 0, j = 0; j < want.length; i += 4, j += 3) {
        if (got[i] !== want[j] || got[i + 1] !== want[j + 1] || got[i + 2] !== want[j + 2]) return false;
      }
      return true;
    };
    const start = performance.now();
    while (performance.now() - start < timeout) {
      if (same()) return performance.now();
      await new Promise((r) => requestAnimationFrame(r));
    }
    return -1;
  }, rgb.subarray(fromRow * W * 3).toString('base64'), fromRow, timeoutMs);
}

async function waitForFile(file, timeoutMs) {
  const start = Date.now();
  while (Date.now() - start < timeoutMs) {
    if (fs.existsSync(file)) return fs.readFileSync(file);
    await new Promise((r) => setTimeout(r, 100));
  }
  throw new Error(`no download ${file}`);
}

function browserName() { return process.env.TALMO_WEB_BROWSER || 'chromium'; }

// Debian's chromium; with TALMO_WEB_BROWSER=firefox, Debian's firefox-esr.
function launchOptions(work, downloads, profile = 'profile') {
  const common = { headless: true, defaultViewport: { width: 1400, height: 1160 },
    downloadBehavior: { policy: 'allow', downloadPath: downloads } };
  if (browserName() === 'firefox') {
    // TALMO_WEB_FIREFOX names another Firefox to run (an older ESR unpacked beside Debian's).
    return { ...common, browser: 'firefox', executablePath: process.env.TALMO_WEB_FIREFOX || '/usr/bin/firefox-esr',
      userDataDir: path.join(work, profile),
      extraPrefsFirefox: { 'browser.download.folderList': 2, 'browser.download.dir': downloads,
        'browser.download.useDownloadDir': true, 'browser.download.always_ask_before_handling_new_types': false } };
  }
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    `--user-data-dir=${path.join(work, profile)}`, '--window-size=1400,1160'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return { ...common, executablePath: '/usr/bin/chromium', args };
}

// The browser's own name and version ("firefox/140.12.0"), once a test has launched it.
let browserVersion = '';
async function launch(puppeteer, options) {
  const browser = await puppeteer.launch(options);
  browserVersion = await browser.version();
  step('browser: ' + browserVersion);
  return browser;
}

// Where an element (the canvas) is in the viewport, with the page scrolled to its top: clicks
// and taps go to these coordinates. The reload of a restart keeps the scroll that clicking its
// button made, and in Firefox ESR 140 the page is back at its top by the time the next click
// arrives, so that a click aimed at the rank of the scrolled page lands on the name.
async function boxOf(page, selector) {
  await page.evaluate(() => window.scrollTo(0, 0));
  return page.$eval(selector, (e) => {
    const r = e.getBoundingClientRect();
    return { x: r.left, y: r.top, width: r.width, height: r.height };
  });
}

// What page.waitForFunction does, by polling page.evaluate: Firefox ESR 140 makes the function
// that waitForFunction sends with Function(), which the page's Content-Security-Policy refuses
// ("call to Function() blocked by CSP"). A page that is being reloaded is asked again.
async function waitFor(page, fn, options = {}, ...args) {
  const timeout = options.timeout === undefined ? 30000 : options.timeout;
  const end = Date.now() + timeout;
  let problem = '';
  for (;;) {
    try {
      const value = await page.evaluate(fn, ...args);
      if (value) return value;
    } catch (error) {
      problem = ` (${error && error.message ? error.message : error})`;
    }
    if (Date.now() > end) throw new Error(`waited ${timeout} ms for ${fn}${problem}`);
    await sleep(100);
  }
}

// page.waitForSelector, the same way.
function waitForSelector(page, selector, options = {}) {
  return waitFor(page, (s) => document.querySelector(s) !== null, options, selector);
}

// Runs `main`, and says how it went (and in which browser version) as the other tests of the
// suite do.
function run(title, main) {
  main().then(() => {
    console.log(`${title} in ${browserVersion || browserName()}: 1 passed, 0 failed`);
  }, (error) => {
    console.error(error && error.stack ? error.stack : error);
    console.log(`${title} in ${browserVersion || browserName()}: 0 passed, 1 failed`);
    process.exit(1);
  });
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// A quick click made before a new screen's first wait for a click (after its half-second
// pause) belongs to the screen before and is forgotten.
const newScreenPause = () => sleep(900);

module.exports = { W, H, step, pilotBytes, rgbOf, headlessRun, startServer, stopServer, canvasMatches,
  waitForFile, browserName, launchOptions, launch, boxOf, waitFor, waitForSelector, run, sleep, newScreenPause };
