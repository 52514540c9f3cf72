// The page on other devices and in other hands, in a real browser (headless Chromium, or
// Firefox): every viewport from a phone to a large screen, the keyboard alone and the live
// region for screen readers, touch (taps, long presses, the device keyboard), storage blocked,
// no WebAssembly, no scripts, imports checked as the desktop checks names, the
// Content-Security-Policy, the manifest and its icons, offline after the first visit, and (in
// Chromium) the game folder itself, with an origin-private folder standing in for a picked one.
//
//   node device_test.js ROOT TALMO_HEADLESS NODE_MODULES WORK_DIR PAGE_DIR
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { W, step, pilotBytes, headlessRun, startServer, stopServer, canvasMatches, browserName,
  launchOptions, launch, boxOf, waitFor, waitForSelector, run, sleep, newScreenPause } = require('./page_tools');

const [root, headless, nodeModules, work, pageDir] = process.argv.slice(2);
const puppeteer = require(path.join(nodeModules, 'puppeteer-core'));
const chromium = browserName() === 'chromium';

const PILOT = 'WEBTEST.PLT';
const NAME_FIELD = { x: 70, y: 15 };
const RANK_FIELD = { x: 60, y: 43 };
const QUIT = { x: 610, y: 458 };

// What talmo-headless shows for the steps the page's users take: the name typed (AB, a
// Backspace, Enter), the new-pilot question answered (K), an entry closed with Esc, then the
// rank stepped forwards once and back twice.
const NAME_STEPS = ['wait 1000', 'shot main', `click ${NAME_FIELD.x} ${NAME_FIELD.y}`, 'wait 600', 'shot entry',
  'type AB', 'key Backspace', 'key Enter', 'wait 600', 'shot named', 'type K', 'wait 600', 'shot kept',
  `click ${NAME_FIELD.x} ${NAME_FIELD.y}`, 'wait 600', 'shot entry2', 'key Esc', 'wait 600', 'shot escaped',
  `click ${RANK_FIELD.x} ${RANK_FIELD.y}`, 'wait 600', 'shot forward',
  `click ${RANK_FIELD.x} ${RANK_FIELD.y} right`, 'wait 600', 'shot back1',
  `click ${RANK_FIELD.x} ${RANK_FIELD.y} right`, 'wait 600', 'shot back2', 'close'];

function shotLines(lines) {
  return lines.map((line) => (line.startsWith('shot ') ? line + '.png' : line));
}
function shotNames(lines) {
  return lines.filter((line) => line.startsWith('shot ')).map((line) => line.substring(5));
}

// A context of its own for each part: its own storage, its own lock.
async function freshPage(browser, prepare) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', (e) => problems.push(String(e)));
  if (prepare) await page.evaluateOnNewDocument(prepare);
  return { context, page, problems };
}

async function openPage(page, url) {
  await page.goto(url, { waitUntil: 'load' });
  await waitFor(page, () => document.getElementById('console').textContent.includes('TALMERON'),
    { timeout: 20000 });
}

async function copyIn(page, files) {
  const input = await page.$('#open-files');
  await input.uploadFile(...files);
}

// Starts the editor again with `switches` (the folder stays).
async function startWith(page, switches) {
  await page.$eval('#switch-line', (field) => { field.value = ''; });
  await page.type('#switch-line', switches);
  await Promise.all([page.waitForNavigation({ waitUntil: 'load' }), page.click('#restart')]);
}

async function screenAt(page) {
  const box = await boxOf(page, '#screen');
  const scale = box.width / W;
  return (p) => ({ x: box.x + (p.x + 0.5) * scale, y: box.y + (p.y + 0.5) * scale });
}

async function expectScreen(page, shots, name) {
  if (await canvasMatches(page, shots[name], 0, 10000) < 0) {
    await page.screenshot({ path: path.join(work, `failed_${name}.png`) });
    assert.fail(`the screen is not talmo-headless's "${name}" (see ${work})`);
  }
}

async function panelSays(page, text) {
  await waitFor(page, (t) => document.getElementById('panel-text').textContent.includes(t),
    { timeout: 10000 }, text);
}

// Whether the screen shows anything but black.
async function canvasShows(page) {
  return page.waitForFunction(() => {
    const canvas = document.getElementById('screen');
    const pixels = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    for (let i = 0; i < pixels.length; i += 4) if (pixels[i] || pixels[i + 1] || pixels[i + 2]) return true;
    return false;
  }, { timeout: 20000, polling: 200 }).then(() => true, () => false);
}

const activeId = (page) => page.evaluate(() => document.activeElement && document.activeElement.id);

// ---- Every viewport ----

const VIEWPORTS = [
  { width: 320, height: 568 }, { width: 390, height: 844 }, { width: 844, height: 390 },
  { width: 768, height: 1024 }, { width: 1024, height: 768 }, { width: 1366, height: 768 },
  { width: 1920, height: 1080, atLeast: 2 }, { width: 2560, height: 1440, atLeast: 2 },
];

async function layout(page) {
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  return page.evaluate(() => {
    const box = document.getElementById('screen').getBoundingClientRect();
    const view = window.visualViewport;
    return { scrollWidth: document.documentElement.scrollWidth, clientWidth: document.documentElement.clientWidth,
      height: view ? view.height : window.innerHeight,
      left: box.left + window.scrollX, right: box.right + window.scrollX, top: box.top + window.scrollY,
      bottom: box.bottom + window.scrollY, width: box.width, status: document.getElementById('status').textContent };
  });
}

async function viewports(browser, url) {
  step('every viewport: the whole screen visible, no sideways scrolling, crisp at whole scales');
  const { context, page } = await freshPage(browser);
  await openPage(page, url);
  for (const v of VIEWPORTS) {
    await page.setViewport({ width: v.width, height: v.height });
    const at = await layout(page);
    const where = `at ${v.width}x${v.height}: ${JSON.stringify(at)}`;
    assert.ok(at.scrollWidth <= at.clientWidth, `the page scrolls sideways ${where}`);
    assert.ok(at.left >= 0 && at.right <= at.clientWidth + 0.5, `the screen leaves the page's width ${where}`);
    assert.ok(at.top >= 0 && at.bottom <= at.height + 0.5, `the screen leaves the visible height ${where}`);
    if (at.width >= W) assert.equal(at.width % W, 0, `a scale above 1 that is not whole ${where}`);
    if (v.atLeast) assert.ok(at.width >= v.atLeast * W, `less than ${v.atLeast}x ${where}`);
  }
  step('a long file name refused: the message wraps on a phone');
  await page.setViewport({ width: 390, height: 844 });
  const long = path.join(work, 'N'.repeat(240) + '.PLT');
  fs.writeFileSync(long, pilotBytes());
  await copyIn(page, [long]);
  await waitFor(page, () => document.getElementById('status').textContent.includes('at most 8'),
    { timeout: 10000 });
  const at = await layout(page);
  assert.ok(at.scrollWidth <= at.clientWidth, `a long name makes the page scroll sideways: ${JSON.stringify(at)}`);
  await context.close();
}

// ---- The keyboard alone, and what a screen reader hears ----

async function keyboard(browser, url, shots) {
  step('keyboard: the controls by Tab, the keys only while the screen has the focus, Ctrl+M back out');
  const { context, page, problems } = await freshPage(browser);
  await openPage(page, url);
  await copyIn(page, [path.join(work, PILOT)]);
  await waitFor(page, (n) => document.getElementById('file-list').textContent.includes(n), { timeout: 10000 }, PILOT);
  await startWith(page, '--no-title /LWEBTEST');
  await expectScreen(page, shots, 'main');
  assert.equal(await page.$eval('#screen', (c) => c.getAttribute('aria-label')), 'TALMERON pilot editor screen');
  assert.equal(await activeId(page), 'screen', 'the screen has the focus when the editor starts');
  const at = await screenAt(page);
  const name = at(NAME_FIELD);
  await newScreenPause();
  await page.mouse.click(name.x, name.y);
  await expectScreen(page, shots, 'entry');
  await panelSays(page, 'Current Value is: WEBTEST');
  await panelSays(page, 'Press <ESC> to retain old value.');

  await page.keyboard.down('Control');
  await page.keyboard.press('KeyM');
  await page.keyboard.up('Control');
  const left = await page.evaluate(() => document.activeElement.closest('#controls') !== null &&
    document.activeElement.tagName === 'BUTTON');
  assert.ok(left, 'Ctrl+M gives the focus to the page\'s buttons');
  // Keys typed on the page's buttons are not the program's: the entry line gets none of them.
  await page.keyboard.type('QQ');
  const visited = [];
  for (let i = 0; i < 20 && (await activeId(page)) !== 'screen'; ++i) {
    visited.push(await page.evaluate(() => document.activeElement.id || document.activeElement.textContent));
    await page.keyboard.press('Tab');
  }
  assert.equal(await activeId(page), 'screen', `Tab never came back to the screen: ${visited.join(', ')}`);
  assert.ok(visited.includes('open-files-button'), `"Open pilot files..." is not reached by Tab: ${visited.join(', ')}`);
  await page.keyboard.type('AB');
  await page.keyboard.press('Backspace');
  await page.keyboard.press('Enter');
  await expectScreen(page, shots, 'named');
  await panelSays(page, 'PILOT NAME NOT FOUND!!!');
  await page.keyboard.type('K');
  await expectScreen(page, shots, 'kept');
  assert.deepEqual(problems, []);
  await context.close();
}

// ---- Touch ----

async function touch(browser, url, shots) {
  step('touch: the device keyboard for the entry line, the Enter, Esc and Backspace buttons, long presses');
  const { context, page, problems } = await freshPage(browser);
  await page.setViewport({ width: 1400, height: 1160, hasTouch: true });
  await openPage(page, url);
  await copyIn(page, [path.join(work, PILOT)]);
  await waitFor(page, (n) => document.getElementById('file-list').textContent.includes(n), { timeout: 10000 }, PILOT);
  await startWith(page, '--no-title /LWEBTEST');
  await expectScreen(page, shots, 'main');
  const at = await screenAt(page);
  const cdp = await page.createCDPSession();
  const tapButton = async (id) => {
    const box = await (await page.$('#' + id)).boundingBox();
    await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
  };

  const name = at(NAME_FIELD);
  await newScreenPause();
  await page.touchscreen.tap(name.x, name.y);
  await expectScreen(page, shots, 'entry');
  await waitFor(page, () => document.activeElement.id === 'keys-field', { timeout: 10000 });
  // What a soft keyboard sends: no key codes, only text put into the field.
  await cdp.send('Input.insertText', { text: 'AB' });
  await tapButton('key-backspace');
  await tapButton('key-enter');
  await expectScreen(page, shots, 'named');
  await waitFor(page, () => document.activeElement.id === 'keys-field', { timeout: 10000 });
  await cdp.send('Input.insertText', { text: 'K' });
  await expectScreen(page, shots, 'kept');

  step('touch: a tap elsewhere while the entry line waits leaves nobody stuck');
  await newScreenPause();
  await page.touchscreen.tap(name.x, name.y);
  await expectScreen(page, shots, 'entry2');
  await waitFor(page, () => document.activeElement.id === 'keys-field', { timeout: 10000 });
  const quit = at(QUIT);
  await page.touchscreen.tap(quit.x, quit.y);
  await sleep(300);
  assert.equal(await activeId(page), 'keys-field', 'a tap on the screen took the device keyboard away');
  await tapButton('key-escape');
  await expectScreen(page, shots, 'escaped');
  assert.ok(await page.$eval('#ended', (e) => e.hidden), 'the tap on QUIT made during the entry ended the editor');

  step('touch: a tap steps the rank forwards, a long press back');
  const rank = at(RANK_FIELD);
  await newScreenPause();
  await page.touchscreen.tap(rank.x, rank.y);
  await expectScreen(page, shots, 'forward');
  for (const shot of ['back1', 'back2']) {
    await newScreenPause();
    await page.touchscreen.touchStart(rank.x, rank.y);
    await sleep(700);
    await page.touchscreen.touchEnd();
    await expectScreen(page, shots, shot);
  }
  assert.deepEqual(problems, []);
  await context.close();
}

// ---- Imports ----

// Each file offered, and what the page says of it (null: copied in, under `stored`).
const IMPORTS = [
  { name: 'lower.plt', stored: 'LOWER.PLT' },
  { name: 'Mixed.Plt', stored: 'MIXED.PLT' },
  { name: 'TOOLONGNM.PLT', says: 'at most 8 characters' },
  { name: 'TWO WORD.PLT', says: 'no spaces' },
  { name: 'NEW\nLINE.PLT', says: 'NEW\\u{A}LINE.PLT' },
  { name: 'RTL\u202eX.PLT', says: 'RTL\\u{202E}X.PLT' },
  { name: 'A;B.PLT', says: 'none of' },
  { name: '.plt', says: 'no name before .PLT' },
  { name: 'PILOT.TXT', says: 'does not end in .PLT' },
  { name: 'SHORT.PLT', bytes: 100, says: 'too short' },
  { name: 'HUGE.PLT', bytes: 70 * 1024, says: 'larger than 64 KB' },
];

async function imports(browser, url) {
  step('imports: the desktop\'s names, at most 64 KB, the reason shown for each refusal');
  const dir = path.join(work, 'imports');
  fs.mkdirSync(dir, { recursive: true });
  const files = IMPORTS.map((c) => {
    const file = path.join(dir, c.name);
    fs.writeFileSync(file, c.bytes ? Buffer.alloc(c.bytes, 7) : pilotBytes());
    return file;
  });
  const { context, page, problems } = await freshPage(browser);
  await openPage(page, url);
  await copyIn(page, files);
  await waitFor(page, () => document.getElementById('status').textContent.includes('Copied in'), { timeout: 10000 });
  const status = await page.$eval('#status', (s) => s.textContent);
  for (const c of IMPORTS.filter((i) => i.says)) assert.ok(status.includes(c.says), `no "${c.says}" in: ${status}`);
  assert.ok(!/[\n\u202e]/.test(status), 'the page shows a control or direction character of a name');
  const listed = await page.$$eval('#file-list .name', (names) => names.map((n) => n.textContent.split(' ')[0]));
  assert.deepEqual(listed, IMPORTS.filter((c) => c.stored).map((c) => c.stored).sort());
  assert.deepEqual(problems, []);
  await context.close();
}

// ---- Failing well ----

// As a browser with its storage blocked (cookies off): each of these throws.
function blockStorage() {
  const refuse = () => { throw new DOMException('The operation is insecure.', 'SecurityError'); };
  Object.defineProperty(window, 'indexedDB', { get: refuse });
  Object.defineProperty(window, 'sessionStorage', { get: refuse });
  Object.defineProperty(navigator, 'locks', { get: () => ({ request: refuse }) });
  Object.defineProperty(navigator, 'serviceWorker', { get: refuse });
}

async function failing(browser, url) {
  step('storage blocked: the editor runs on a folder in memory, and one line says so');
  {
    const { context, page } = await freshPage(browser, blockStorage);
    await openPage(page, url);
    const note = await page.$eval('#storage-note', (n) => n.textContent);
    assert.ok(note.includes('keeps nothing') && note.includes('until the tab is closed'), note);
    assert.equal(await page.$eval('#status', (s) => s.textContent), '', 'a second message beside the note');
    await copyIn(page, [path.join(work, PILOT)]);
    await waitFor(page, (n) => document.getElementById('file-list').textContent.includes(n), { timeout: 10000 }, PILOT);
    await context.close();
  }

  if (!chromium) {
    step('cookies and site data blocked in Firefox itself: the same');
    const options = launchOptions(work, path.join(work, 'downloads'), 'profile-blocked');
    options.extraPrefsFirefox = { ...options.extraPrefsFirefox, 'network.cookie.cookieBehavior': 2 };
    const blocked = await puppeteer.launch(options);
    try {
      const page = await blocked.newPage();
      const problems = [];
      page.on('pageerror', (e) => problems.push(String(e)));
      await openPage(page, url);
      const note = await page.$eval('#storage-note', (n) => n.textContent);
      assert.ok(note.includes('keeps nothing'), note);
      assert.ok(await canvasShows(page), 'nothing on the screen with cookies blocked');
      assert.deepEqual(problems, []);
    } finally {
      await blocked.close();
    }
  }

  step('no WebAssembly: one clear message, and no button that tries again');
  {
    const { context, page } = await freshPage(browser, () => { delete window.WebAssembly; });
    await page.goto(url, { waitUntil: 'load' });
    await waitForSelector(page, '#fatal', { timeout: 10000 });
    const said = await page.$eval('#fatal', (f) => f.textContent);
    assert.ok(said.includes('WebAssembly'), said);
    await sleep(500);
    const buttons = await page.$$eval('button', (all) => all.filter((b) => b.offsetParent !== null).map((b) => b.textContent));
    assert.deepEqual(buttons, [], 'buttons offered where nothing can run');
    await context.close();
  }

  if (chromium) {
    step('no scripts: the page says that it needs them');
    const { context, page } = await freshPage(browser);
    await page.setJavaScriptEnabled(false);
    await page.goto(url, { waitUntil: 'load' });
    const text = await page.evaluate(() => document.body.innerText);
    assert.ok(text.includes('only with JavaScript'), text);
    await context.close();
  }
}

// ---- Safe and installable, and offline after the first visit ----

async function installable(browser, url, server) {
  step('the Content-Security-Policy holds, with nothing refused; the manifest and its icons');
  const { context, page, problems } = await freshPage(browser, () => {
    window.talmoViolations = [];
    document.addEventListener('securitypolicyviolation', (e) => window.talmoViolations.push(e.violatedDirective + ' ' + e.blockedURI));
  });
  await openPage(page, url);
  const policy = await page.$eval('meta[http-equiv="Content-Security-Policy"]', (m) => m.content);
  for (const want of ["default-src 'self'", "script-src 'self' 'wasm-unsafe-eval'", "object-src 'none'"]) {
    assert.ok(policy.includes(want), `no ${want} in ${policy}`);
  }
  assert.ok(!policy.includes('unsafe-inline'), policy);
  assert.equal(await page.$$eval('script:not([src])', (s) => s.length), 0, 'an inline script');
  await sleep(500);
  assert.deepEqual(await page.evaluate(() => window.talmoViolations), []);
  const installed = await page.evaluate(async () => {
    const manifestUrl = document.querySelector('link[rel="manifest"]').href;
    const manifest = await (await fetch(manifestUrl)).json();
    const icons = [];
    const links = Array.from(document.querySelectorAll('link[rel="icon"]')).map((l) => ({ src: l.href, sizes: l.sizes.value }));
    for (const icon of manifest.icons.map((i) => ({ src: new URL(i.src, manifestUrl).href, sizes: i.sizes })).concat(links)) {
      const response = await fetch(icon.src);
      const bytes = new DataView(await response.arrayBuffer());
      icons.push({ sizes: icon.sizes, type: response.headers.get('content-type'),
        size: `${bytes.getUint32(16)}x${bytes.getUint32(20)}` });
    }
    return { name: manifest.name, display: manifest.display, start: manifest.start_url, icons };
  });
  assert.equal(installed.name, 'TALMERON');
  assert.equal(installed.display, 'standalone');
  for (const icon of installed.icons) {
    assert.equal(icon.type, 'image/png', JSON.stringify(icon));
    assert.equal(icon.size, icon.sizes, JSON.stringify(icon));
  }
  assert.ok(installed.icons.some((i) => i.sizes === '512x512') && installed.icons.some((i) => i.sizes === '192x192'));

  step('offline: with the server gone, the page comes from its service worker');
  await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
  // The worker has kept every file once it is active; wait for its cache to hold them.
  await waitFor(page, async () => {
    const names = await caches.keys();
    if (names.length === 0) return false;
    const cache = await caches.open(names[0]);
    return (await cache.keys()).length >= 10;
  }, { timeout: 20000, polling: 200 });
  stopServer(server);
  await sleep(300);
  await openPage(page, url);
  assert.deepEqual(problems, []);
  await context.close();
}

// ---- The game folder itself ----

// The picked folder: a folder of the origin-private file system.
function pickerStandIn() {
  window.showDirectoryPicker = async () => (await navigator.storage.getDirectory()).getDirectoryHandle('game', { create: true });
}

async function gameFolderFiles(page) {
  return page.evaluate(async () => {
    const game = await (await navigator.storage.getDirectory()).getDirectoryHandle('game', { create: true });
    const files = {};
    for await (const [name, handle] of game.entries()) {
      files[name] = Array.from(new Uint8Array(await (await handle.getFile()).arrayBuffer()));
    }
    return files;
  });
}

const GAME_STEPS = ['wait 1000', 'shot main', `click ${RANK_FIELD.x} ${RANK_FIELD.y} right`, 'wait 600', 'shot rank',
  'click 520 458', 'wait 600', 'shot saved', 'click 300 300', 'wait 600', 'shot continued', 'close'];
const GAME_CLICKS = [
  { at: RANK_FIELD, button: 'right', shot: 'rank' }, { at: { x: 520, y: 458 }, shot: 'saved' },
  { at: { x: 300, y: 300 }, shot: 'continued' }];

async function gameFolder(browser, url) {
  step('the game folder: picked, read, saved in place with its backup beside it');
  const dir = path.join(work, 'headless_game');
  const original = pilotBytes();
  const files = { 'webtest.plt': original };
  const shots = headlessRun(headless, dir, files, shotLines(GAME_STEPS), ['--no-title', '/Lwebtest'], shotNames(GAME_STEPS));
  const saved = fs.readFileSync(path.join(dir, 'webtest.plt'));
  assert.deepEqual(fs.readFileSync(path.join(dir, 'webtest.bak')), original, 'talmo-headless kept no backup');

  const { context, page, problems } = await freshPage(browser, pickerStandIn);
  await openPage(page, url);
  await page.evaluate(async (bytes) => {
    const game = await (await navigator.storage.getDirectory()).getDirectoryHandle('game', { create: true });
    for (const [name, content] of [['webtest.plt', bytes], ['README.TXT', [104, 105]], ['SHORT.PLT', [1, 2, 3]]]) {
      const writable = await (await game.getFileHandle(name, { create: true })).createWritable();
      await writable.write(new Uint8Array(content));
      await writable.close();
    }
  }, Array.from(original));
  assert.ok(!(await page.$eval('#open-game-folder', (b) => b.hidden)), 'no "Open game folder..." in Chromium');
  await Promise.all([page.waitForNavigation({ waitUntil: 'load' }), page.click('#open-game-folder')]);
  await waitFor(page, () => document.getElementById('folder-heading').textContent === 'Game folder game',
    { timeout: 10000 });
  assert.deepEqual(await page.$$eval('#file-list .name', (n) => n.map((e) => e.textContent.split(' ')[0])),
    ['SHORT.PLT', 'webtest.plt']);

  await startWith(page, '--no-title /Lwebtest');
  await expectScreen(page, shots, 'main');
  const at = await screenAt(page);
  for (const c of GAME_CLICKS) {
    const p = at(c.at);
    await newScreenPause();
    await page.mouse.click(p.x, p.y, { button: c.button || 'left' });
    await expectScreen(page, shots, c.shot);
  }
  await waitFor(page, () => document.getElementById('status').textContent.includes('saved in the game folder'),
    { timeout: 10000 });
  const after = await gameFolderFiles(page);
  assert.deepEqual(Object.keys(after).sort(), ['README.TXT', 'SHORT.PLT', 'webtest.bak', 'webtest.plt'],
    'what the game folder holds');
  assert.deepEqual(Buffer.from(after['webtest.plt']), saved, 'the saved pilot is talmo-headless\'s');
  assert.deepEqual(Buffer.from(after['webtest.bak']), original, 'the backup is the file before the save');
  assert.deepEqual(after['README.TXT'], [104, 105]);

  step('the game folder: DELETE removes the file');
  const del = at({ x: 425, y: 458 });
  await newScreenPause();
  await page.mouse.click(del.x, del.y);
  await panelSays(page, 'DELETE THIS PILOT FROM DISK?');
  await page.keyboard.type('y');
  await waitFor(page, async () => {
    const game = await (await navigator.storage.getDirectory()).getDirectoryHandle('game');
    try { await game.getFileHandle('webtest.plt'); return false; } catch (e) { return true; }
  }, { timeout: 10000, polling: 200 }).catch(async (error) => {
    await page.screenshot({ path: path.join(work, 'failed_delete.png') });
    throw new Error(`DELETE left the file: ${await page.$eval('#status', (s) => s.textContent)} ${error} ${await page.$eval('#file-list', (s) => s.textContent)} ${await page.$eval('#console', (s) => s.textContent)}`);
  });

  step('the game folder: a file too short for a pilot is never written over');
  const name = at(NAME_FIELD);
  await newScreenPause();
  await page.mouse.click(name.x, name.y);
  await panelSays(page, 'Current Value is:');
  await page.keyboard.type('SHORT');
  await page.keyboard.press('Enter');
  await panelSays(page, 'PILOT NAME NOT FOUND!!!');
  await page.keyboard.type('K');
  const save = at({ x: 520, y: 458 });
  await newScreenPause();
  await page.mouse.click(save.x, save.y);
  await panelSays(page, 'INVALID PILOT NAME!!!');
  const untouched = await gameFolderFiles(page);
  assert.deepEqual(Object.keys(untouched).sort(), ['README.TXT', 'SHORT.PLT', 'webtest.bak']);
  assert.deepEqual(untouched['SHORT.PLT'], [1, 2, 3]);

  step('the game folder is remembered, and asked for again with one click when the browser wants');
  await page.close();
  const again = await context.newPage();
  await again.evaluateOnNewDocument(() => {
    FileSystemHandle.prototype.queryPermission = async () => 'prompt';
  });
  await again.goto(url, { waitUntil: 'load' });
  await waitForSelector(again, '#game-folder-again:not([hidden])', { timeout: 10000 });
  assert.equal(await again.$eval('#game-folder-again', (b) => b.textContent), 'Open game folder game again');
  assert.equal(await again.$eval('#console', (c) => c.textContent), '', 'the editor started before the folder was there');
  await again.click('#game-folder-again');
  await waitFor(again, () => document.getElementById('console').textContent.includes('TALMERON'), { timeout: 10000 });
  assert.equal(await again.$eval('#folder-heading', (h) => h.textContent), 'Game folder game');
  assert.deepEqual(await again.$$eval('#file-list .name', (n) => n.map((e) => e.textContent.split(' ')[0])),
    ['SHORT.PLT', 'webtest.bak']);
  assert.deepEqual(problems, []);
  await context.close();
}

async function main() {
  fs.mkdirSync(work, { recursive: true });
  step('talmo-headless: the same steps');
  const shots = headlessRun(headless, path.join(work, 'headless'), { [PILOT]: pilotBytes() },
    shotLines(NAME_STEPS), ['--no-title', '/LWEBTEST'], shotNames(NAME_STEPS));
  fs.writeFileSync(path.join(work, PILOT), pilotBytes());
  const downloads = path.join(work, 'downloads');
  fs.mkdirSync(downloads, { recursive: true });

  step('serve the page');
  const { server, url } = await startServer(root, work, pageDir);
  const browser = await launch(puppeteer, launchOptions(work, downloads));
  try {
    await viewports(browser, url);
    await keyboard(browser, url, shots);
    if (chromium) await touch(browser, url, shots);
    await imports(browser, url);
    await failing(browser, url);
    if (chromium) await gameFolder(browser, url);
    await installable(browser, url, server);
  } finally {
    await browser.close();
    stopServer(server);
  }
}

run('web device test', main);
