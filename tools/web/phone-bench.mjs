// The page's opening figures on the phone profile (390 x 844 at 3x, touch,
// CPU 4x slower), each a fresh browser profile, repeated: the first frame
// and the bytes of a first open over the local network and over "Fast 3G",
// and of a repeat open once the service worker has the page.
//
//   node phone-bench.mjs SITE_DIR [RUNS]
import {launchChromium} from './chromium.mjs';
import {FAST_3G, PHONE, firstFrame, meteredServer, openPhonePage} from './phone-checks.mjs';

const [siteDir, runs = '3'] = process.argv.slice(2);
if (!siteDir) {
  console.error('usage: node phone-bench.mjs SITE_DIR [RUNS]');
  process.exit(2);
}
const delay = (ms) => new Promise((done) => setTimeout(done, ms));

async function open(network) {
  const metered = await meteredServer(siteDir);
  const browser = await launchChromium(PHONE);
  try {
    const {page} = await openPhonePage(browser, network);
    const url = `http://127.0.0.1:${metered.port}/`;
    await page.goto(url, {waitUntil: 'load', timeout: 120000});
    const first = await firstFrame(page, 120000);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, {timeout: 60000});
    await delay(1500);
    const firstBytes = metered.bytes();
    await page.goto(url, {waitUntil: 'load', timeout: 120000});
    const repeat = await firstFrame(page, 120000);
    await delay(1500);
    // The check itself: a figure from a page that did not start is no figure.
    const state = await page.evaluate(() => TessivaneCanvas.frames);
    if (!(state > 2)) throw new Error('the page did not start');
    return {first, firstBytes, repeat, repeatBytes: metered.bytes() - firstBytes};
  } finally {
    await browser.close();
    await metered.stop();
  }
}

const kb = (bytes) => `${(bytes / 1000).toFixed(1)} kB`;
const spread = (values, unit) => `${Math.min(...values).toFixed(0)}–${Math.max(...values).toFixed(0)} ${unit}`;
for (const [name, network] of [['local network', null], ['Fast 3G', FAST_3G]]) {
  const results = [];
  for (let i = 0; i < Number(runs); ++i) results.push(await open(network));
  console.log(`${name}: first frame ${spread(results.map((r) => r.first), 'ms')}, ` +
    `first open ${kb(Math.max(...results.map((r) => r.firstBytes)))}; ` +
    `repeat open: first frame ${spread(results.map((r) => r.repeat), 'ms')}, ` +
    `${kb(Math.max(...results.map((r) => r.repeatBytes)))}`);
}
