// The editor in a real browser: headless Chromium (or Firefox) against `./run --web`'s server. Copies a pilot
// in, starts it with /L, steps its rank back, saves, and checks the downloaded bytes and the
// canvas's pixels against what talmo-headless gives for the same steps; then the zip of the
// folder, the deletion of its file, the wheel in LOAD's chooser, and a second tab that waits.
//
//   node page_test.js ROOT TALMO_HEADLESS NODE_MODULES WORK_DIR
'use strict';

const assert = require('node:assert/strict');
const { spawn, spawnSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');

const [root, headless, nodeModules, work] = process.argv.slice(2);
const puppeteer = require(path.join(nodeModules, 'puppeteer-core'));
const { unzipSync } = require(path.join(nodeModules, 'fflate'));

const CHROMIUM = '/usr/bin/chromium';
const CONVERT = '/usr/bin/convert';
const W = 640;
const H = 480;
const SCALE = 2;  // the page's scale in a 1400 x 1160 viewport
const PILOT = 'WEBTEST.PLT';
// Rows that the title's fly-by never touches: the picture is there once they match.
const TITLE_ROWS_FROM = 330;
// Right click on the rank, SAVE, the click that its message waits for; each click's screen.
const CLICKS = [
  { x: 60, y: 43, button: 'right', shot: 'rank' },
  { x: 520, y: 458, button: 'left', shot: 'saved' },
  { x: 300, y: 300, button: 'left', shot: 'continued' },
];

function step(text) { console.log('-- ' + text); }

// The pilot: a pattern in every byte, rank 2 (so that a right click makes it 1).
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

// talmo-headless: the same steps, with the title shot early and the main screen after it.
function headlessRun(dir) {
  fs.mkdirSync(dir, { recursive: true });
  fs.writeFileSync(path.join(dir, PILOT), pilotBytes());
  const lines = ['wait 100', 'shot title.png', 'wait 12900', 'shot main.png'];
  for (const c of CLICKS) lines.push(`click ${c.x} ${c.y} ${c.button}`, 'wait 600', `shot ${c.shot}.png`);
  lines.push('click 610 458', '');
  const script = lines.join('\n');
  fs.writeFileSync(path.join(dir, 'script.txt'), script);
  const r = spawnSync(headless, ['--script', 'script.txt', '--', '/LWEBTEST'], { cwd: dir });
  assert.equal(r.status, 0, `talmo-headless: ${r.stderr}`);
  const shots = {};
  for (const name of ['title', 'main'].concat(CLICKS.map((c) => c.shot))) {
    shots[name] = rgbOf(path.join(dir, name + '.png'));
  }
  return { shots, saved: fs.readFileSync(path.join(dir, PILOT)) };
}

// Pilots for the chooser: more than it shows at once.
const CHOOSER_PILOTS = Array.from({ length: 14 }, (_, i) => `PILOT${String(i + 1).padStart(2, '0')}.PLT`);

// talmo-headless without the title: the main screen, LOAD's chooser, three wheel notches down.
function headlessChooserRun(dir) {
  fs.mkdirSync(dir, { recursive: true });
  for (const name of CHOOSER_PILOTS) fs.writeFileSync(path.join(dir, name), pilotBytes());
  const script = ['wait 1000', 'shot empty.png', 'click 475 458', 'wait 1000', 'shot chooser.png',
    'wheel down 3', 'wait 300', 'shot wheeled.png', 'close', ''].join('\n');
  fs.writeFileSync(path.join(dir, 'script.txt'), script);
  const r = spawnSync(headless, ['--script', 'script.txt', '--', '--no-title'], { cwd: dir });
  assert.equal(r.status, 0, `talmo-headless: ${r.stderr}`);
  const shots = {};
  for (const name of ['empty', 'chooser', 'wheeled']) shots[name] = rgbOf(path.join(dir, name + '.png'));
  return shots;
}

// `./run --web 0` until it says where it serves.
function startServer() {
  return new Promise((resolve, reject) => {
    const server = spawn(path.join(root, 'run'), ['--web', '0'], {
      cwd: work, detached: true, stdio: ['ignore', 'pipe', 'inherit'] });
    let out = '';
    server.stdout.on('data', (chunk) => {
      out += chunk;
      const m = out.match(/http:\/\/127\.0\.0\.1:\d+\//);
      if (m) resolve({ server, url: m[0] });
    });
    server.on('exit', (code) => reject(new Error(`./run --web ended with ${code}: ${out}`)));
  });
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

// Compares the screenshot of the scaled canvas with the headless frame, pixel by pixel: each
// frame pixel is a SCALE x SCALE block. On a difference both pictures are left for a person.
function compareShot(shotPath, frameRgb) {
  const shot = rgbOf(shotPath);
  assert.equal(shot.length, W * SCALE * H * SCALE * 3, 'screenshot size');
  let differences = 0;
  for (let y = 0; y < H * SCALE; ++y) {
    for (let x = 0; x < W * SCALE; ++x) {
      const s = (y * W * SCALE + x) * 3;
      const f = (Math.floor(y / SCALE) * W + Math.floor(x / SCALE)) * 3;
      if (shot[s] !== frameRgb[f] || shot[s + 1] !== frameRgb[f + 1] || shot[s + 2] !== frameRgb[f + 2]) {
        ++differences;
      }
    }
  }
  return differences;
}

async function waitForFile(file, timeoutMs) {
  const start = Date.now();
  while (Date.now() - start < timeoutMs) {
    if (fs.existsSync(file)) return fs.readFileSync(file);
    await new Promise((r) => setTimeout(r, 100));
  }
  throw new Error(`no download ${file}`);
}

// Debian's chromium; with TALMO_WEB_BROWSER=firefox, Debian's firefox-esr.
function launchOptions(downloads) {
  const common = { headless: true, defaultViewport: { width: 1400, height: 1160 },
    downloadBehavior: { policy: 'allow', downloadPath: downloads } };
  if (process.env.TALMO_WEB_BROWSER === 'firefox') {
    // TALMO_WEB_FIREFOX names another Firefox to run (an older ESR unpacked beside Debian's).
    return { ...common, browser: 'firefox', executablePath: process.env.TALMO_WEB_FIREFOX || '/usr/bin/firefox-esr',
      userDataDir: path.join(work, 'profile'),
      extraPrefsFirefox: { 'browser.download.folderList': 2, 'browser.download.dir': downloads,
        'browser.download.useDownloadDir': true, 'browser.download.always_ask_before_handling_new_types': false } };
  }
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    `--user-data-dir=${path.join(work, 'profile')}`, '--window-size=1400,1160'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return { ...common, executablePath: CHROMIUM, args };
}

// Where the canvas is in the viewport, with the page scrolled to its top: clicks go to these
// coordinates. The reload of a restart keeps the scroll that clicking its button made, and in
// Firefox ESR 140 the page is back at its top by the time the next click arrives, so that a
// click aimed at the rank of the scrolled page lands on the name.
async function canvasBox(page) {
  await page.evaluate(() => window.scrollTo(0, 0));
  return page.$eval('#screen', (c) => {
    const r = c.getBoundingClientRect();
    return { x: r.left, y: r.top, width: r.width, height: r.height };
  });
}

// A quick click made before a new screen's first wait for a click (after its half-second
// pause) belongs to the screen before and is forgotten.
function newScreenPause() {
  return new Promise((resolve) => setTimeout(resolve, 900));
}

let browserVersion = '';

async function main() {
  fs.mkdirSync(work, { recursive: true });
  step('talmo-headless: the same steps');
  const expected = headlessRun(path.join(work, 'headless'));
  const chooser = headlessChooserRun(path.join(work, 'headless_chooser'));
  const chooserFiles = CHOOSER_PILOTS.map((name) => path.join(work, 'headless_chooser', name));
  const pilotFile = path.join(work, PILOT);
  fs.writeFileSync(pilotFile, pilotBytes());
  const downloads = path.join(work, 'downloads');
  fs.mkdirSync(downloads, { recursive: true });

  step('./run --web 0');
  const { server, url } = await startServer();
  const browser = await puppeteer.launch(launchOptions(downloads));
  try {
    browserVersion = await browser.version();
    step('browser: ' + browserVersion);
    const page = await browser.newPage();
    const problems = [];
    page.on('pageerror', (e) => problems.push(String(e)));
    page.on('requestfailed', (r) => problems.push('request failed: ' + r.url()));
    page.on('request', (r) => {
      if (!r.url().startsWith(url) && !r.url().startsWith('blob:') && !r.url().startsWith('data:')) {
        problems.push('request outside the page: ' + r.url());
      }
    });

    step('open the page: ' + url);
    await page.goto(url, { waitUntil: 'load' });
    assert.equal(await page.title(), 'TALMERON');
    const titleAt = await canvasMatches(page, expected.shots.title, TITLE_ROWS_FROM, 20000);
    assert.ok(titleAt >= 0, 'the title picture never showed');

    step('copy the pilot in');
    const input = await page.$('#open-files');
    await input.uploadFile(pilotFile);
    await page.waitForFunction((name) => document.getElementById('file-list').textContent.includes(name),
      { timeout: 10000 }, PILOT);

    step('start again with /LWEBTEST (the folder is kept across the reload)');
    await page.type('#switch-line', '/LWEBTEST');
    await Promise.all([page.waitForNavigation({ waitUntil: 'load' }), page.click('#restart')]);
    await page.waitForFunction(() => document.getElementById('file-list').textContent.includes('WEBTEST.PLT'),
      { timeout: 10000 });

    step('wait past the title for the main screen');
    assert.ok(await canvasMatches(page, expected.shots.main, 0, 30000) >= 0, 'the main screen never matched');
    assert.ok(await page.$eval('#download-saved', (b) => b.hidden), 'a download offered before any save');
    const canvas = await page.$('#screen');
    const box = await canvasBox(page);
    assert.equal(box.width, W * SCALE, 'canvas scale');
    const shotPath = path.join(work, 'browser_main.png');
    await canvas.screenshot({ path: shotPath });
    const differences = compareShot(shotPath, expected.shots.main);
    if (differences !== 0) {
      fs.copyFileSync(path.join(work, 'headless', 'main.png'), path.join(work, 'expected_main.png'));
    }
    assert.equal(differences, 0, `screenshot pixels differ from talmo-headless (see ${work})`);

    // Each click waits for the screen of the one before, so that no two clicks meet in one poll.
    step('right click on the rank, SAVE, the click to continue');
    await newScreenPause();
    for (const c of CLICKS) {
      await page.mouse.click(box.x + (c.x + 0.5) * SCALE, box.y + (c.y + 0.5) * SCALE, { button: c.button });
      assert.ok(await canvasMatches(page, expected.shots[c.shot], 0, 10000) >= 0, `no ${c.shot} screen`);
    }

    step('download the saved file');
    await page.waitForSelector('#download-saved:not([hidden])', { timeout: 10000 });
    assert.equal(await page.$eval('#download-saved', (b) => b.textContent), 'Download ' + PILOT);
    await page.click('#download-saved');
    const downloaded = await waitForFile(path.join(downloads, PILOT), 10000);
    assert.equal(downloaded[3], 1, 'the rank stepped back from 2 to 1');
    assert.deepEqual(downloaded, expected.saved, 'the download is the file talmo-headless saved');

    step('download all: one zip with the folder\'s file');
    await page.click('#download-all');
    const zip = await waitForFile(path.join(downloads, 'pilots.zip'), 10000);
    const entries = unzipSync(new Uint8Array(zip));
    assert.deepEqual(Object.keys(entries), [PILOT]);
    assert.deepEqual(Buffer.from(entries[PILOT]), expected.saved);

    step('delete the file from the folder');
    page.once('dialog', (d) => d.accept());
    await page.click('#file-list button:nth-of-type(2)');
    await page.waitForFunction(() => !document.getElementById('file-list').textContent.includes('WEBTEST.PLT'),
      { timeout: 10000 });
    assert.ok(await page.$eval('#download-all', (b) => b.disabled), 'Download all with nothing to give');

    step('copy in fourteen pilots, start with --no-title --scale fit, LOAD, three wheel notches down');
    await (await page.$('#open-files')).uploadFile(...chooserFiles);
    await page.waitForFunction((n) => document.querySelectorAll('#file-list li').length === n,
      { timeout: 10000 }, CHOOSER_PILOTS.length);
    await page.$eval('#switch-line', (field) => { field.value = ''; });
    await page.type('#switch-line', '--no-title --scale fit');
    await Promise.all([page.waitForNavigation({ waitUntil: 'load' }), page.click('#restart')]);
    assert.ok(await canvasMatches(page, chooser.empty, 0, 15000) >= 0, 'no empty main screen');
    // Fit: the page's whole height less the toolbar's and the help's 140 px, 2.125 times.
    const screen = await canvasBox(page);
    assert.equal(screen.width, 1360, 'canvas width at --scale fit');
    const fit = screen.width / W;
    await newScreenPause();
    await page.mouse.click(screen.x + 475.5 * fit, screen.y + 458.5 * fit);
    assert.ok(await canvasMatches(page, chooser.chooser, 0, 10000) >= 0, 'no chooser');
    await page.mouse.move(screen.x + 300 * fit, screen.y + 200 * fit);
    for (let i = 0; i < 3; ++i) await page.mouse.wheel({ deltaY: 100 });
    assert.ok(await canvasMatches(page, chooser.wheeled, 0, 10000) >= 0, 'the wheel did not scroll the chooser');
    assert.deepEqual(problems, []);

    // Each page writes the whole folder back: a second one must not run on it at the same time.
    step('a second tab waits until the first is closed');
    const second = await browser.newPage();
    await second.goto(url, { waitUntil: 'load' });
    await second.waitForFunction(() => document.getElementById('status').textContent.includes('another tab'),
      { timeout: 10000 });
    assert.equal(await second.$eval('#console', (c) => c.textContent), '', 'the second tab started');
    await page.close();
    await second.waitForFunction(() => document.getElementById('console').textContent.includes('TALMERON'),
      { timeout: 10000 });
    assert.equal(await second.$$eval('#file-list li', (rows) => rows.length), CHOOSER_PILOTS.length);

    const size = (name) => fs.statSync(path.join(root, 'build-web', name)).size;
    console.log(`page: talmo.js ${size('talmo.js')} + talmo.wasm ${size('talmo.wasm')} bytes; ` +
      `title picture ${Math.round(titleAt)} ms after the page started loading`);
  } finally {
    await browser.close();
    try { process.kill(-server.pid, 'SIGTERM'); } catch (e) { /* ended already */ }
  }
}

main().then(() => {
  console.log(`web page test in ${browserVersion}: 1 passed, 0 failed`);
}, (error) => {
  console.error(error && error.stack ? error.stack : error);
  console.log(`web page test in ${browserVersion || process.env.TALMO_WEB_BROWSER || 'chromium'}: 0 passed, 1 failed`);
  process.exit(1);
});
