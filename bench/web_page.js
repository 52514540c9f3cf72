// The page's own figures: what a first visit loads, and how long until the title picture is on
// the screen, in headless Chromium (or Firefox), each run in a fresh browser context.
//
//   node bench/web_page.js NODE_MODULES [PAGE_DIR] [RUNS] [chromium|firefox]
//
// PAGE_DIR is a web build (build-web/ by default). Not a test: nothing here passes or fails.
'use strict';

const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');
const zlib = require('node:zlib');

const [nodeModules, pageDir = path.join(__dirname, '..', 'build-web'), runsText = '9', browserName = 'chromium'] =
  process.argv.slice(2);
const puppeteer = require(path.join(path.resolve(nodeModules), 'puppeteer-core'));
const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.css': 'text/css',
  '.png': 'image/png', '.webmanifest': 'application/manifest+json' };
// Rows of the title picture that its fly-by never touches: once one of them is not black, the
// picture is there.
const TITLE_ROW = 400;

function serve(dir) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname).replace(/^\/$/, '/index.html');
    const file = path.join(dir, path.normalize(name));
    if (!file.startsWith(dir) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
      'Cache-Control': 'no-store' });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

async function main() {
  const dir = path.resolve(pageDir);
  const server = await serve(dir);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const options = browserName === 'firefox'
    ? { browser: 'firefox', executablePath: '/usr/bin/firefox-esr', headless: true }
    : { executablePath: '/usr/bin/chromium', headless: true,
      args: ['--headless', '--disable-gpu', '--no-first-run'].concat(process.getuid() === 0 ? ['--no-sandbox'] : []) };
  const browser = await puppeteer.launch({ ...options, defaultViewport: { width: 1400, height: 1160 } });
  const times = [];
  const loaded = new Set();
  try {
    for (let run = 0; run < Number(runsText); ++run) {
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      page.on('request', (r) => loaded.add(new URL(r.url()).pathname));
      await page.goto(url, { waitUntil: 'domcontentloaded' });
      times.push(await page.evaluate(async (row) => {
        const canvas = document.getElementById('screen');
        const context2d = canvas.getContext('2d');
        for (;;) {
          const pixels = context2d.getImageData(0, row, canvas.width, 1).data;
          for (let i = 0; i < pixels.length; i += 4) {
            if (pixels[i] || pixels[i + 1] || pixels[i + 2]) return performance.now();
          }
          await new Promise((r) => requestAnimationFrame(r));
        }
      }, TITLE_ROW));
      await context.close();
    }
  } finally {
    await browser.close();
    server.close();
  }
  let raw = 0;
  let gzip = 0;
  for (const name of loaded) {
    const file = path.join(dir, name === '/' ? 'index.html' : name);
    if (!fs.existsSync(file)) continue;
    const bytes = fs.readFileSync(file);
    raw += bytes.length;
    gzip += zlib.gzipSync(bytes, { level: 9 }).length;
  }
  times.sort((a, b) => a - b);
  const median = times[Math.floor(times.length / 2)];
  console.log(`${browserName}: first visit loads ${[...loaded].sort().join(' ')}`);
  console.log(`  ${raw} bytes, ${gzip} with gzip; title picture after ${Math.round(median)} ms (median of ` +
    `${times.length}; ${Math.round(times[0])} to ${Math.round(times[times.length - 1])})`);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
