// The page on a phone (see page-test.mjs): bytes, installability, offline
// play, sharpness, landscape, the save pasted in from another profile's
// clipboard, a new version offered, and the loading on a slow network.
// Budgets on bytes are checked; times are reported, not checked.
import {cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {launchChromium} from './chromium.mjs';
import {serve} from './serve.mjs';

export const PHONE = {width: 390, height: 844, deviceScaleFactor: 3, hasTouch: true, isMobile: true};
export const CPU_SLOWDOWN = 4;
// Chromium's own "Fast 3G" profile (bytes a second, milliseconds).
export const FAST_3G = {offline: false, downloadThroughput: (1.6 * 1000 * 1000) / 8 * 0.9,
  uploadThroughput: (750 * 1000) / 8 * 0.9, latency: 150 * 3.75};
const FIRST_OPEN_BUDGET = 1.5 * 1000 * 1000;
const REPEAT_OPEN_BUDGET = 50 * 1000;

// A server on the site that counts the bytes it sends (headers included),
// and can be switched off as a network would be.
export async function meteredServer(root, port = 0) {
  const server = await serve(root, port);
  const open = new Set();
  let closed = 0;
  server.on('connection', (socket) => {
    open.add(socket);
    socket.on('close', () => {
      closed += socket.bytesWritten;
      open.delete(socket);
    });
  });
  return {
    port: server.address().port,
    bytes: () => closed + [...open].reduce((sum, socket) => sum + socket.bytesWritten, 0),
    stop: () => new Promise((done) => {
      for (const socket of open) socket.destroy();
      server.close(() => done());
    }),
  };
}

// A page of a phone browser: the CPU slowed, the network as given (or the
// local one as it is).
export async function openPhonePage(browser, network = null) {
  const page = await browser.newPage();
  const cdp = await page.target().createCDPSession();
  await cdp.send('Emulation.setCPUThrottlingRate', {rate: CPU_SLOWDOWN});
  if (network) {
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', network);
  }
  return {page, cdp};
}

const kb = (bytes) => `${(bytes / 1000).toFixed(1)} kB`;

export async function firstFrame(page, timeout = 30000) {
  await page.waitForFunction(() => globalThis.TessivaneCanvas && TessivaneCanvas.frames > 2, {timeout});
  return page.evaluate(() => TessivaneCanvas.firstFrameAt);
}

// The page's manifest as chromium reads it, the head tags a phone reads,
// and every icon fetched and decoded at its stated size.
async function installability(page, cdp, check) {
  const verdict = await cdp.send('Page.getInstallabilityErrors').catch(() => null);
  if (verdict) {
    check(verdict.installabilityErrors.length === 0, 'chromium finds the page installable',
      verdict.installabilityErrors.map((e) => e.errorId).join(', '));
  } else {
    console.log('skip chromium\'s own installability verdict: this chromium does not give it');
  }
  const read = await cdp.send('Page.getAppManifest');
  check(read.errors.length === 0, 'chromium reads the manifest without errors',
    read.errors.map((e) => e.message).join('; '));
  const manifest = JSON.parse(read.data || '{}');
  const purposes = (manifest.icons || []).map((i) => `${i.sizes} ${i.purpose || 'any'}`);
  check(manifest.name === 'Tessivane' && manifest.short_name && manifest.display === 'standalone' &&
    manifest.orientation === 'portrait' && /^#[0-9a-f]{6}$/i.test(manifest.theme_color || '') &&
    /^#[0-9a-f]{6}$/i.test(manifest.background_color || '') && manifest.start_url &&
    ['192x192 any', '512x512 any', '512x512 maskable'].every((p) => purposes.includes(p)),
  'the manifest has the fields and icons a phone installs from', purposes.join(', '));
  const icons = await page.evaluate(async (list) => Promise.all(list.map(async (icon) => {
    const response = await fetch(icon.src);
    const bitmap = await createImageBitmap(await response.blob());
    return `${icon.src}: ${response.status} ${bitmap.width}x${bitmap.height} (${icon.sizes})`;
  })), manifest.icons || []);
  check(icons.every((line) => / 200 (\d+x\d+) \(\1\)$/.test(line)), 'every icon is there at its size',
    icons.join('; '));
  const head = await page.evaluate(() => ({
    theme: document.querySelector('meta[name="theme-color"]')?.content,
    apple: document.querySelector('link[rel="apple-touch-icon"]')?.href,
    viewport: document.querySelector('meta[name="viewport"]')?.content || '',
    canvas: getComputedStyle(document.getElementById('screen')).touchAction,
    select: getComputedStyle(document.body).userSelect,
    overscroll: getComputedStyle(document.body).overscrollBehaviorY,
  }));
  const apple = head.apple ? await page.evaluate((u) => fetch(u).then((r) => r.status), head.apple) : 0;
  check(head.theme && apple === 200 && /viewport-fit=cover/.test(head.viewport) &&
    /user-scalable=no/.test(head.viewport) && head.canvas === 'none' && head.select === 'none' &&
    head.overscroll === 'none', 'the head tags: theme colour, home-screen icon, safe areas, no zoom, no pull-to-refresh, no selection',
  JSON.stringify(head));
}

// Edge energy (mean squared difference of neighbouring pixels) of the 3x
// screenshot beside the 1x one scaled up to the same size, as a 1x canvas
// would look on a 3x screen.
async function sharpness(page, sharpPng, plainPng) {
  return page.evaluate(async (sharp, plain) => {
    const decode = async (data) => createImageBitmap(new Blob(
      [Uint8Array.from(atob(data), (c) => c.charCodeAt(0))], {type: 'image/png'}));
    const [a, b] = [await decode(sharp), await decode(plain)];
    const energy = (image) => {
      const c = new OffscreenCanvas(a.width, a.height);
      const t = c.getContext('2d');
      t.imageSmoothingQuality = 'high';
      t.drawImage(image, 0, 0, a.width, a.height);
      const d = t.getImageData(0, 0, a.width, a.height).data;
      let sum = 0;
      for (let y = 0; y < a.height; ++y) {
        for (let x = 1; x < a.width; ++x) {
          const i = (y * a.width + x) * 4;
          const g = (d[i] + d[i + 1] + d[i + 2] - d[i - 4] - d[i - 3] - d[i - 2]) / 3;
          sum += g * g;
        }
      }
      return sum / (a.width * a.height);
    };
    return {sharp: energy(a), plain: energy(b), size: [a.width, a.height, b.width, b.height]};
  }, sharpPng.toString('base64'), plainPng.toString('base64'));
}

async function visible(page, selector) {
  return page.evaluate((s) => {
    const element = document.querySelector(s);
    if (!element) return false;
    const box = element.getBoundingClientRect();
    return !element.hidden && getComputedStyle(element).display !== 'none' && box.width > 0;
  }, selector);
}

export async function phoneChecks({siteDir, outDir, exported, check, tap, play, watchErrors, delay}) {
  const report = {};
  let metered = await meteredServer(siteDir);
  const url = `http://127.0.0.1:${metered.port}/`;
  const browser = await launchChromium(PHONE);
  const work = mkdtempSync(join(tmpdir(), 'tessivane-site-'));
  try {
    const context = browser.defaultBrowserContext();
    await context.overridePermissions(url.replace(/\/$/, ''),
      ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
    const {page, cdp} = await openPhonePage(browser);
    const errors = [];
    watchErrors(page, errors);

    // --- a first open: everything comes over the network
    await page.goto(url, {waitUntil: 'load'});
    report.firstFrame = await firstFrame(page);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, {timeout: 20000});
    await delay(1500);
    report.firstOpen = metered.bytes();
    check(report.firstOpen <= FIRST_OPEN_BUDGET, `a first open transfers at most ${kb(FIRST_OPEN_BUDGET)}`,
      kb(report.firstOpen));
    check(errors.length === 0, 'the phone page loads without errors', errors.join('; '));
    const fetched = () => page.evaluate(() => performance.getEntriesByType('resource').map((e) => e.name));
    const onDemand = (names) => names.filter((n) => /-rest\.|DroidSans/.test(n)).map((n) => n.replace(/.*\//, ''));
    check(onDemand(await fetched()).length === 0, 'a first open fetches none of the faces only names need',
      onDemand(await fetched()).join(', '));
    await installability(page, cdp, check);

    await page.reload({waitUntil: 'load'});
    await firstFrame(page);
    const worker = await page.evaluate(() => navigator.serviceWorker.controller?.scriptURL || '');
    check(worker.endsWith('/sw.js'), 'after a reload the service worker controls the page', worker);

    // --- a name in Greek letters brings the rest of the text font, and only that
    await page.evaluate(() => TessivaneCanvas.measureText('Ωμέγα Δέλτα', 40, false, 0));
    await page.waitForFunction(() => document.fonts.check("40px 'Tessivane Sans'", 'Ωμέγα'), {timeout: 10000})
      .catch(() => null);
    const later = onDemand(await fetched());
    check(later.length === 1 && /^DejaVuSans-rest\./.test(later[0]) &&
      await page.evaluate(() => document.fonts.check("40px 'Tessivane Sans'", 'Ωμέγα')),
    'a name in other letters fetches the one face that has them', later.join(', '));

    // --- the notch: the game keeps inside the safe area
    const insets = {top: 47, bottom: 34, left: 0, right: 0};
    const emulated = await cdp.send('Emulation.setSafeAreaInsetsOverride', {insets}).then(() => true, () => false);
    if (emulated) {
      await delay(800);
      const box = await page.evaluate(() => {
        const r = document.getElementById('screen').getBoundingClientRect();
        return [r.top, r.bottom, r.height];
      });
      check(box[0] === insets.top && box[1] === PHONE.height - insets.bottom,
        'the game keeps clear of the notch and the home indicator', `canvas from ${box[0]} to ${box[1]} CSS px`);
      await page.screenshot({path: join(outDir, 'phone-notch.png')});
      await cdp.send('Emulation.setSafeAreaInsetsOverride', {insets: {top: 0, bottom: 0, left: 0, right: 0}});
      await delay(500);
    } else {
      console.log('skip the safe areas: this chromium cannot emulate them');
    }

    // --- sharp: the canvas at device pixels, its edges steeper than at 1x
    await delay(2500);
    const canvasSize = await page.evaluate(() => [screen.width, screen.height].join('x') + ' ' +
      [document.getElementById('screen').width, document.getElementById('screen').height].join('x'));
    const sharpPng = await page.screenshot({path: join(outDir, 'phone-3x.png')});
    await page.setViewport({...PHONE, deviceScaleFactor: 1});
    await delay(1500);
    const plainPng = await page.screenshot({path: join(outDir, 'phone-1x.png')});
    const edges = await sharpness(page, sharpPng, plainPng);
    check(/ 1170x2532$/.test(canvasSize), 'the canvas has a backing store at 3 device pixels a CSS pixel',
      canvasSize);
    check(edges.sharp > 1.5 * edges.plain, 'the 3x screen has sharper edges than the 1x one scaled up',
      `edge energy ${edges.sharp.toFixed(1)} against ${edges.plain.toFixed(1)}`);
    report.edges = edges;

    // --- landscape: a readable game and a hint to turn the phone
    await page.setViewport({...PHONE, width: PHONE.height, height: PHONE.width, isLandscape: true});
    await delay(1500);
    const wide = await page.evaluate(() => document.getElementById('screen').getBoundingClientRect().width);
    await page.screenshot({path: join(outDir, 'phone-landscape.png')});
    check(wide >= 360 && await visible(page, '#turn'),
      'in landscape the game keeps a readable width and asks for the phone upright', `${wide} CSS px wide`);
    await page.setViewport(PHONE);
    await delay(1000);

    // --- the save from the other profile: pasted in as from another app,
    // read and imported by taps
    await cdp.send('Emulation.setCPUThrottlingRate', {rate: 1});
    await play(page, ['tutorial-welcome', 'tutorial-to-seven', 'tutorial-end']);
    const own = await page.evaluate(() => TessivaneCanvas.state());
    const other = await browser.newPage();
    await other.goto(url + 'licences/dejavu.txt');
    await other.evaluate((text) => navigator.clipboard.writeText(text), exported.text);
    await other.close();
    await page.bringToFront();
    await tap(page, 'SettingsButton');
    await tap(page, 'ImportSaveButton');
    await tap(page, 'SaveTextPasteButton');
    await delay(300);
    await tap(page, 'SaveTextCheckButton');
    await page.screenshot({path: join(outDir, 'phone-import.png')});
    await tap(page, 'SaveTextConfirmButton');
    await tap(page, 'SettingsCloseButton');
    await delay(500);
    const imported = await page.evaluate(() => TessivaneCanvas.state());
    const wanted = exported.state.gameInfo;
    check(imported.gameInfo.ClickCounter === wanted.ClickCounter &&
      own.gameInfo.ClickCounter !== wanted.ClickCounter,
    'a save exported in one profile and pasted in another moves the game',
    `taps ${own.gameInfo.ClickCounter} -> ${imported.gameInfo.ClickCounter} (exported ${wanted.ClickCounter})`);

    // --- a picked file that is no save changes nothing and says why
    const junk = join(work, 'not-a-save.txt');
    writeFileSync(junk, 'a shopping list\n');
    await tap(page, 'SettingsButton');
    await tap(page, 'ImportSaveButton');
    const [chooser] = await Promise.all([page.waitForFileChooser({timeout: 5000}),
      tap(page, 'SaveTextOpenFileButton')]);
    await chooser.accept([junk]);
    await delay(400);
    await tap(page, 'SaveTextCheckButton');
    await page.screenshot({path: join(outDir, 'phone-import-junk.png')});
    const summary = await page.evaluate(() => TessivaneCanvas.locate('SaveTextConfirmButton'));
    await tap(page, 'SaveTextCloseButton');
    await tap(page, 'SettingsCloseButton');
    const after = await page.evaluate(() => TessivaneCanvas.state());
    check(summary === null && after.gameInfo.ClickCounter === imported.gameInfo.ClickCounter,
      'a picked file that is no save is refused and changes nothing', 'see phone-import-junk.png');

    // --- offline: the server is gone, a reload still plays the saved game
    await metered.stop();
    await page.reload({waitUntil: 'load'});
    await firstFrame(page);
    await delay(800);
    const offline = await page.evaluate(() => TessivaneCanvas.state());
    await page.screenshot({path: join(outDir, 'phone-offline.png')});
    check(offline.floorInfo.CompanyName === imported.floorInfo.CompanyName &&
      BigInt(offline.gameInfo.ClickCounter) >= BigInt(imported.gameInfo.ClickCounter),
    'with the network off a reload starts the game with its state',
    `${offline.floorInfo.CompanyName}, ${offline.gameInfo.ClickCounter} taps`);

    // --- a repeat open: the page comes from the phone
    metered = await meteredServer(siteDir, Number(new URL(url).port));
    await page.goto(url, {waitUntil: 'load'});
    await firstFrame(page);
    await delay(1500);
    report.repeatOpen = metered.bytes();
    check(report.repeatOpen <= REPEAT_OPEN_BUDGET, `a repeat open transfers at most ${kb(REPEAT_OPEN_BUDGET)}`,
      kb(report.repeatOpen));

    // --- a new version: offered, taken when the player taps
    const next = join(work, 'next');
    cpSync(siteDir, next, {recursive: true});
    const workerFile = readFileSync(join(next, 'sw.js'), 'utf8').replace(/const VERSION = '([0-9a-f]+)'/,
      "const VERSION = '$1-next'");
    writeFileSync(join(next, 'sw.js'), workerFile);
    rmSync(join(next, 'sw.js.br'), {force: true});
    rmSync(join(next, 'sw.js.gz'), {force: true});
    await metered.stop();
    metered = await meteredServer(next, Number(new URL(url).port));
    await page.reload({waitUntil: 'load'});
    await firstFrame(page);
    await page.waitForSelector('#update:not([hidden])', {timeout: 20000}).catch(() => null);
    await page.screenshot({path: join(outDir, 'phone-update.png')});
    const offered = await page.evaluate(() => document.getElementById('update').hidden === false &&
      document.getElementById('update').textContent);
    check(Boolean(offered) && /new version is ready/i.test(offered), 'a new version is offered', String(offered));
    const before = await page.evaluate(() => caches.keys());
    await Promise.all([page.waitForNavigation({timeout: 20000}).catch(() => null), page.tap('#update')]);
    await firstFrame(page);
    const kept = await page.evaluate(() => caches.keys());
    const state = await page.evaluate(() => TessivaneCanvas.state());
    check(kept.some((n) => n.endsWith('-next')) && !kept.some((n) => before.includes(n) && /^tessivane-[0-9a-f]+$/.test(n)) &&
      state.floorInfo.CompanyName === imported.floorInfo.CompanyName,
    'the tap takes the new version, drops the old one and keeps the game', kept.join(', '));
    check(errors.filter((e) => !/ERR_CONNECTION_REFUSED|Failed to load resource/.test(e)).length === 0,
      'no errors on the phone', errors.join('; '));
  } catch (error) {
    check(false, 'the phone run', error.stack || error.message);
  } finally {
    await browser.close();
    await metered.stop().catch(() => {});
    rmSync(work, {recursive: true, force: true});
  }
  await slowNetwork(siteDir, outDir, check, report, delay);
  console.log(`phone figures: first frame ${report.firstFrame?.toFixed(0)} ms (CPU ${CPU_SLOWDOWN}x slower, local network), ` +
    `first open ${kb(report.firstOpen || 0)}, repeat open ${kb(report.repeatOpen || 0)}; ` +
    `Fast 3G: first frame ${report.slowFirstFrame?.toFixed(0)} ms, ${kb(report.slowBytes || 0)}`);
}

// A first open on "Fast 3G": the loading bar counts down, then the game.
async function slowNetwork(siteDir, outDir, check, report, delay) {
  const metered = await meteredServer(siteDir);
  const browser = await launchChromium(PHONE);
  try {
    const {page} = await openPhonePage(browser, FAST_3G);
    await page.goto(`http://127.0.0.1:${metered.port}/`, {waitUntil: 'domcontentloaded', timeout: 60000});
    await page.waitForFunction(() => /MB to come/.test(document.getElementById('loading-text').textContent) &&
      parseFloat(document.getElementById('loading-fill').style.width) > 5, {timeout: 60000}).catch(() => null);
    const bar = await page.evaluate(() => ({text: document.getElementById('loading-text').textContent,
      fill: document.getElementById('loading-fill').style.width}));
    await page.screenshot({path: join(outDir, 'phone-fast3g-loading.png')});
    check(/MB to come/.test(bar.text) && parseFloat(bar.fill) > 0, 'on Fast 3G a loading bar counts the bytes to come',
      `${bar.text} (${bar.fill})`);
    report.slowFirstFrame = await firstFrame(page, 120000);
    report.slowBytes = metered.bytes();
  } catch (error) {
    check(false, 'the Fast 3G run', error.message);
  } finally {
    await browser.close();
    await metered.stop();
  }
}
