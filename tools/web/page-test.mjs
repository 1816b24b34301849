// The web build end to end in headless chromium, served as a real site
// (tools/web/serve.mjs):
// - at the desktop's window size: the page loads and draws, its first
//   screen matches the desktop's headless screenshot of the same moment, a
//   company is founded and its first-run tutorial played by taps (the
//   keyboard types the names), the tap area earns money, a reload finds the
//   saved company, and the save is exported to the browser's clipboard and
//   to a downloaded file;
// - on a phone (390 x 844 CSS pixels at 3 device pixels each, touch, the
//   CPU slowed 4x) in another browser profile: the bytes of a first open,
//   what makes the page installable, the service worker in control, the
//   canvas at device pixels (sharper than at 1x), landscape, the save
//   pasted in from that clipboard and imported by taps, a reload with the
//   server gone, the bytes of a repeat open, and a new version offered;
// - once on a slow mobile network ("Fast 3G"): the loading bar and the
//   first frame.
//
//   node page-test.mjs SITE_DIR DESKTOP_GAME SCRIPTS_DIR OUT_DIR
//
// Prints what it measured; exits non-zero at the first check that fails.
import {execFileSync} from 'node:child_process';
import {mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {request as httpRequest} from 'node:http';
import {dirname, join, resolve} from 'node:path';
import {launchChromium} from './chromium.mjs';
import {serve} from './serve.mjs';
import {phoneChecks} from './phone-checks.mjs';

const [pageDir, desktopGame, scriptsDir, outDir] = process.argv.slice(2).map((p) => resolve(p));
if (!pageDir || !desktopGame || !scriptsDir || !outDir) {
  console.error('usage: node page-test.mjs SITE_DIR DESKTOP_GAME SCRIPTS_DIR OUT_DIR');
  process.exit(2);
}
mkdirSync(outDir, {recursive: true});
const WIDTH = 540;
const HEIGHT = 960;
// The welcome screen some seconds in, when its card has come in whole.
const SETTLED_SECONDS = 3;

let passes = 0;
let failures = 0;
function check(ok, what, detail = '') {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${detail ? ': ' + detail : ''}`);
  if (ok) passes += 1;
  else failures += 1;
  return ok;
}

// The desktop's picture of a first start at the same moment.
function desktopScreenshot() {
  const work = mkdtempSync(join(tmpdir(), 'tessivane-desktop-'));
  const script = join(work, 'script.txt');
  const picture = join(outDir, 'desktop-welcome.png');
  writeFileSync(script, `wait ${SETTLED_SECONDS}\nscreenshot ${picture}\n`);
  execFileSync(desktopGame, ['--data-dir', join(work, 'data'), 'play', '--headless', '--script',
    script, '--window', `${WIDTH}x${HEIGHT}`], {stdio: ['ignore', 'ignore', 'inherit']});
  rmSync(work, {recursive: true, force: true});
  return readFileSync(picture);
}

const delay = (ms) => new Promise((done) => setTimeout(done, ms));

// Errors on the page, content-security policy refusals among them.
function watchErrors(page, errors) {
  page.on('pageerror', (error) => errors.push(error.message));
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(message.text());
  });
  page.evaluateOnNewDocument(() => document.addEventListener('securitypolicyviolation',
    (event) => console.error(`refused by the content-security policy: ${event.violatedDirective} ${event.blockedURI}`)));
}

async function tap(page, name) {
  const box = await page.waitForFunction((n) => TessivaneCanvas.locate(n), {timeout: 5000}, name)
    .then((handle) => handle.jsonValue()).catch(() => null);
  if (!box) throw new Error(`${name} is not on screen`);
  await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
  await delay(120);
}

// Plays desktop end-to-end scripts (tests/e2e/scripts) on the page.
async function play(page, names) {
  for (const name of names) {
    const lines = readFileSync(join(scriptsDir, name + '.txt'), 'utf8').split('\n');
    for (const line of lines) {
      const words = line.trim().split(/\s+/);
      const [command, target] = words;
      if (!command || command.startsWith('#')) continue;
      if (command === 'click') await tap(page, target);
      else if (command === 'wait') await delay(Number(target) * 1000);
      else if (command === 'type') await tapAndType(page, target, words.slice(2).join(' '));
      else if (command === 'tap') {
        for (let i = 0; i < Number(target || 1); ++i) await tap(page, 'TapArea');
      } else if (command !== 'screenshot' && command !== 'state') {
        throw new Error(`${name}: cannot play "${line}"`);
      }
    }
  }
}

async function tapAndType(page, name, text) {
  await tap(page, name);
  await page.keyboard.type(text);
  await page.keyboard.press('Enter');
  await delay(60);
}

// Compares the canvas with a PNG inside the page: the share of pixels that
// differ by more than a third of a channel's range, and the mean
// difference of the channels.
async function compareWith(page, png) {
  return page.evaluate(async (data) => {
    // Decoded from bytes: the page's content-security policy loads no data: URLs.
    const bytes = Uint8Array.from(atob(data), (c) => c.charCodeAt(0));
    const image = await createImageBitmap(new Blob([bytes], {type: 'image/png'}));
    const c = document.createElement('canvas');
    c.width = image.width;
    c.height = image.height;
    const t = c.getContext('2d');
    t.drawImage(image, 0, 0);
    const want = t.getImageData(0, 0, c.width, c.height).data;
    const screen = document.getElementById('screen');
    const have = screen.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    let far = 0;
    let sum = 0;
    for (let i = 0; i < want.length; i += 4) {
      let most = 0;
      for (let k = 0; k < 3; ++k) {
        const d = Math.abs(want[i + k] - have[i + k]);
        sum += d;
        most = Math.max(most, d);
      }
      if (most > 85) far += 1;
    }
    const pixels = want.length / 4;
    return {size: [image.width, image.height, screen.width, screen.height],
      farShare: far / pixels, meanDifference: sum / (pixels * 3)};
  }, png.toString('base64'));
}

// One raw request (no decompression): status, headers, body length.
function fetchRaw(port, path, {method = 'GET', headers = {}} = {}) {
  return new Promise((done, fail) => {
    const req = httpRequest({host: '127.0.0.1', port, path, method, headers}, (response) => {
      let length = 0;
      response.on('data', (chunk) => { length += chunk.length; });
      response.on('end', () => done({status: response.statusCode, headers: response.headers, length}));
    });
    req.on('error', fail);
    req.end();
  });
}

// The server answers as a real site's would: only the site's files, their
// types and compressed copies, caching by name, the policy, 404 for the rest.
async function serverChecks() {
  const server = await serve(pageDir);
  const port = server.address().port;
  const names = readdirSync(pageDir);
  const wasm = names.find((n) => n.endsWith('.wasm'));
  const size = (name) => readFileSync(join(pageDir, name)).length;
  const immutable = 'public, max-age=31536000, immutable';
  const cases = [
    // [what, path, request headers, status, content type, encoding, cache, body length]
    ['the page', '/', {'accept-encoding': 'gzip, deflate, br'}, 200, 'text/html; charset=utf-8', 'br', 'no-cache', size('index.html.br')],
    ['the program, brotli', `/${wasm}`, {'accept-encoding': 'gzip, br'}, 200, 'application/wasm', 'br', immutable, size(`${wasm}.br`)],
    ['the program, gzip', `/${wasm}`, {'accept-encoding': 'gzip'}, 200, 'application/wasm', 'gzip', immutable, size(`${wasm}.gz`)],
    ['the program, as it is', `/${wasm}`, {'accept-encoding': 'br;q=0, identity'}, 200, 'application/wasm', undefined, immutable, size(wasm)],
    ['the service worker', '/sw.js', {}, 200, 'text/javascript; charset=utf-8', undefined, 'no-cache', size('sw.js')],
    ['the manifest', '/manifest.webmanifest', {}, 200, 'application/manifest+json', undefined, 'no-cache', size('manifest.webmanifest')],
    ['a licence', '/licences/noto-color-emoji.txt', {}, 200, 'text/plain; charset=utf-8', undefined, 'no-cache', size('licences/noto-color-emoji.txt')],
    ['the build folder beside the site', '/CMakeCache.txt', {}, 404],
    ['a way out of the site', '/../CMakeCache.txt', {}, 404],
    ['a way out, encoded', '/%2e%2e/CMakeCache.txt', {}, 404],
    ['a compressed copy by its own name', '/index.html.br', {}, 404],
    ['a folder', '/fonts/', {}, 404],
    ['a missing file', '/nothing.js', {}, 404],
  ];
  try {
    check(readdirSync(dirname(pageDir)).includes('CMakeCache.txt'), 'the build folder beside the site has files the server must not give');
    for (const [what, path, headers, status, type, encoding, cache, length] of cases) {
      const got = await fetchRaw(port, path, {headers});
      const policy = got.headers['content-security-policy'] || '';
      const ok = got.status === status && /default-src 'none'/.test(policy) &&
        got.headers['x-content-type-options'] === 'nosniff' &&
        (status !== 200 || (got.headers['content-type'] === type && got.headers['content-encoding'] === encoding &&
          got.headers['cache-control'] === cache && got.length === length && got.headers.etag));
      check(ok, `the server: ${what}`, `${path} -> ${got.status} ${got.headers['content-type']} ` +
        `${got.headers['content-encoding'] || 'identity'} ${got.headers['cache-control']} ${got.length} bytes`);
    }
    const first = await fetchRaw(port, '/', {headers: {'accept-encoding': 'br'}});
    const again = await fetchRaw(port, '/', {headers: {'accept-encoding': 'br', 'if-none-match': first.headers.etag}});
    check(again.status === 304 && again.length === 0, 'the server: a page already held is 304', `${again.status}`);
    const post = await fetchRaw(port, '/', {method: 'POST'});
    check(post.status === 405, 'the server: anything but GET and HEAD is refused', `${post.status}`);
  } finally {
    server.close();
  }
}

const exported = {text: '', state: null};
await serverChecks();
const reference = desktopScreenshot();
const server = await serve(pageDir);
const url = `http://127.0.0.1:${server.address().port}/`;
const browser = await launchChromium({width: WIDTH, height: HEIGHT, deviceScaleFactor: 1, hasTouch: true, isMobile: true});
try {
  const page = await browser.newPage();
  const errors = [];
  watchErrors(page, errors);

  await page.goto(url, {waitUntil: 'load'});
  await page.waitForFunction(() => TessivaneCanvas.frames > 0, {timeout: 20000});
  const firstFrame = await page.evaluate(() => TessivaneCanvas.firstFrameAt);
  console.log(`first frame ${firstFrame.toFixed(0)} ms after the page was opened`);
  check(errors.length === 0, 'the page loads without errors', errors.join('; '));

  await page.waitForFunction((s) => TessivaneCanvas.frames > 0 &&
    performance.now() - TessivaneCanvas.firstFrameAt > s * 1000, {timeout: 20000}, SETTLED_SECONDS);
  await page.screenshot({path: join(outDir, 'web-welcome.png')});
  const match = await compareWith(page, reference);
  check(match.size.join() === [WIDTH, HEIGHT, WIDTH, HEIGHT].join(), 'the canvas has the desktop picture\'s size', match.size.join(' '));
  check(match.farShare < 0.02 && match.meanDifference < 4,
    'the first screen matches the desktop\'s headless screenshot',
    `${(match.farShare * 100).toFixed(2)}% of the pixels differ much, mean difference ${match.meanDifference.toFixed(2)}`);

  // Founding and the first-run tutorial by taps, following the desktop's
  // end-to-end scripts: each `click` is a tap on the control where it is
  // drawn, each `type` a tap on the field and typing on the keyboard.
  await play(page, ['tutorial-welcome', 'tutorial-to-seven', 'tutorial-end']);
  const founded = await page.evaluate(() => TessivaneCanvas.state());
  check(founded.floorInfo.CompanyName === 'Widget Works' && founded.gameInfo.PlayerName === 'Ada' &&
    founded.floorInfo.ProductName === 'Gizmo' && founded.gameInfo.tutorialFinised === true,
    'a company is founded by taps and its tutorial played through',
    `${founded.gameInfo.PlayerName} / ${founded.floorInfo.CompanyName} / ${founded.floorInfo.ProductName}`);

  const before = BigInt(founded.gameInfo.totalCash ?? 0);
  for (let i = 0; i < 10; ++i) await tap(page, 'TapArea');
  const tapped = await page.evaluate(() => TessivaneCanvas.state());
  const after = BigInt(tapped.gameInfo.totalCash ?? 0);
  check(after > before && Number(tapped.gameInfo.ClickCounter) >= Number(founded.gameInfo.ClickCounter) + 10,
    'the tap area earns money', `${before} -> ${after}, ${tapped.gameInfo.ClickCounter} taps in all`);
  await page.screenshot({path: join(outDir, 'web-tapped.png')});

  // Leaving (pagehide) saves; the page after a reload has the company.
  await page.reload({waitUntil: 'load'});
  await page.waitForFunction(() => TessivaneCanvas.frames > 2, {timeout: 20000});
  const reloaded = await page.evaluate(() => TessivaneCanvas.state());
  check(reloaded.floorInfo.CompanyName === 'Widget Works' &&
    BigInt(reloaded.gameInfo.totalCash ?? 0) >= after, 'a reload finds the saved state',
    `${reloaded.floorInfo.CompanyName}, ${reloaded.gameInfo.totalCash}`);
  await delay(500);
  await page.screenshot({path: join(outDir, 'web-reloaded.png')});

  // The save leaves the page: Export writes the browser's own clipboard
  // (read back here as another app would) and "Save as file" downloads it.
  await browser.defaultBrowserContext().overridePermissions(url.replace(/\/$/, ''),
    ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
  const downloads = mkdtempSync(join(tmpdir(), 'tessivane-downloads-'));
  const cdp = await page.target().createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: downloads});
  await page.evaluate(() => navigator.clipboard.writeText('not a save'));
  await tap(page, 'SettingsButton');
  await tap(page, 'ExportSaveButton');
  await delay(300);
  exported.text = await page.evaluate(() => navigator.clipboard.readText());
  exported.state = await page.evaluate(() => TessivaneCanvas.state());
  await page.screenshot({path: join(outDir, 'web-export.png')});
  check(/^[A-Za-z0-9+/=]{200,}$/.test(exported.text), 'Export writes the save to the system clipboard',
    `${exported.text.length} characters`);
  await tap(page, 'SaveTextFileButton');
  let saved = '';
  for (let i = 0; i < 50 && !saved; ++i) {
    await delay(100);
    const names = readdirSync(downloads).filter((n) => n.endsWith('.txt'));
    if (names.length > 0) saved = readFileSync(join(downloads, names[0]), 'utf8');
  }
  check(saved === exported.text, '"Save as file" downloads the same text', `${saved.length} characters`);
  check(await page.evaluate(() => TessivaneCanvas.locate('SaveTextShareButton') === null) ===
    await page.evaluate(() => typeof navigator.share !== 'function'),
    '"Share" is offered exactly where the browser has a share sheet');
  rmSync(downloads, {recursive: true, force: true});
  await tap(page, 'SaveTextCloseButton');
  await tap(page, 'SettingsCloseButton');
  check(errors.length === 0, 'no errors on the way', errors.join('; '));
} catch (error) {
  check(false, 'the run', error.message);
} finally {
  await browser.close();
  server.close();
}
if (exported.text) {
  await phoneChecks({siteDir: pageDir, outDir, exported, check, tap, play, watchErrors, delay});
} else {
  check(false, 'the phone checks', 'nothing was exported to import on the phone');
}
console.log(`page: ${passes} passed, ${failures} failed`);
process.exit(failures === 0 ? 0 : 1);
