// The editor in a real browser: headless Chromium (or Firefox) on the built page, served as
// `./run --web` serves it. Copies a pilot in, starts it with /L, steps its rank back, saves, and checks the downloaded bytes and the
// canvas's pixels against what talmo-headless gives for the same steps; then the zip of the
// folder, the deletion of its file, the wheel in LOAD's chooser, and a second tab that waits.
//
//   node page_test.js ROOT TALMO_HEADLESS NODE_MODULES WORK_DIR PAGE_DIR
'use strict';

const assert = require('node:assert/strict');
const { spawnSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const { W, H, step, pilotBytes, rgbOf, startServer, stopServer, canvasMatches, waitForFile,
  launchOptions, launch, boxOf, waitFor, waitForSelector, run, newScreenPause } = require('./page_tools');

const [root, headless, nodeModules, work, pageDir] = process.argv.slice(2);
const puppeteer = require(path.join(nodeModules, 'puppeteer-core'));
const { unzipSync } = require(path.join(nodeModules, 'fflate'));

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

  step('serve the page');
  const { server, url } = await startServer(root, work, pageDir);
  const browser = await launch(puppeteer, launchOptions(work, downloads));
  try {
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
    await waitFor(page, (name) => document.getElementById('file-list').textContent.includes(name),
      { timeout: 10000 }, PILOT);

    step('start again with /LWEBTEST (the folder is kept across the reload)');
    await page.type('#switch-line', '/LWEBTEST');
    await Promise.all([page.waitForNavigation({ waitUntil: 'load' }), page.click('#restart')]);
    await waitFor(page, () => document.getElementById('file-list').textContent.includes('WEBTEST.PLT'),
      { timeout: 10000 });

    step('wait past the title for the main screen');
    assert.ok(await canvasMatches(page, expected.shots.main, 0, 30000) >= 0, 'the main screen never matched');
    assert.ok(await page.$eval('#download-saved', (b) => b.hidden), 'a download offered before any save');
    const canvas = await page.$('#screen');
    let box = await boxOf(page, '#screen');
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
      box = await boxOf(page, '#screen');
      await page.mouse.click(box.x + (c.x + 0.5) * SCALE, box.y + (c.y + 0.5) * SCALE, { button: c.button });
      if (await canvasMatches(page, expected.shots[c.shot], 0, 10000) < 0) {
        await page.screenshot({ path: path.join(work, `browser_${c.shot}.png`) });
        assert.fail(`no ${c.shot} screen (see ${work}); ${problems.join("; ")} ${JSON.stringify(box)} ${JSON.stringify(await canvas.boundingBox())}`);
      }
    }

    step('download the saved file');
    await waitForSelector(page, '#download-saved:not([hidden])', { timeout: 10000 });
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
    await waitFor(page, () => !document.getElementById('file-list').textContent.includes('WEBTEST.PLT'),
      { timeout: 10000 });
    assert.ok(await page.$eval('#download-all', (b) => b.disabled), 'Download all with nothing to give');

    step('copy in fourteen pilots, start with --no-title --scale fit, LOAD, three wheel notches down');
    await (await page.$('#open-files')).uploadFile(...chooserFiles);
    await waitFor(page, (n) => document.querySelectorAll('#file-list li').length === n,
      { timeout: 10000 }, CHOOSER_PILOTS.length);
    await page.$eval('#switch-line', (field) => { field.value = ''; });
    await page.type('#switch-line', '--no-title --scale fit');
    await Promise.all([page.waitForNavigation({ waitUntil: 'load' }), page.click('#restart')]);
    assert.ok(await canvasMatches(page, chooser.empty, 0, 15000) >= 0, 'no empty main screen');
    // Fit: as large as the viewport allows beside or below the controls, past the whole 2x.
    const screen = await boxOf(page, '#screen');
    assert.ok(screen.width > 2 * W && screen.width <= 1400, `canvas width ${screen.width} at --scale fit`);
    assert.ok(Math.abs(screen.width / screen.height - W / H) < 0.01, 'the screen keeps its shape');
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
    await waitFor(second, () => document.getElementById('status').textContent.includes('another tab'),
      { timeout: 10000 });
    assert.equal(await second.$eval('#console', (c) => c.textContent), '', 'the second tab started');
    await page.close();
    await waitFor(second, () => document.getElementById('console').textContent.includes('TALMERON'),
      { timeout: 10000 });
    assert.equal(await second.$$eval('#file-list li', (rows) => rows.length), CHOOSER_PILOTS.length);

    const size = (name) => fs.statSync(path.join(pageDir, name)).size;
    console.log(`page: talmo.js ${size('talmo.js')} + talmo.wasm ${size('talmo.wasm')} bytes; ` +
      `title picture ${Math.round(titleAt)} ms after the page started loading`);
  } finally {
    await browser.close();
    stopServer(server);
  }
}

run('web page test', main);
