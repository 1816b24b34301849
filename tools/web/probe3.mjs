import {launchChromium} from './chromium.mjs';
import {serve} from './serve.mjs';
const server = await serve('/work/wt/web/build/web');
const browser = await launchChromium({width: 540, height: 960, hasTouch: true, isMobile: true});
const page = await browser.newPage();
await page.goto(`http://127.0.0.1:${server.address().port}/`);
await page.waitForFunction(() => TessivaneCanvas.frames > 60, {timeout: 20000});
const d = (ms) => new Promise(r => setTimeout(r, ms));
for (const n of ['TutorialNextWelcome']) { const b = await page.evaluate((x) => TessivaneCanvas.locate(x), n); await page.touchscreen.tap(b.x + b.width/2, b.y + b.height/2); await d(800); }
let b = await page.evaluate((x) => TessivaneCanvas.locate(x), 'TutorialNextWelcome'); console.log('next again', JSON.stringify(b));
await page.touchscreen.tap(b.x + b.width/2, b.y + b.height/2); await d(2500);
b = await page.evaluate((x) => TessivaneCanvas.locate(x), 'PlayerNameInput');
await page.touchscreen.tap(b.x + b.width/2, b.y + b.height/2); await d(300);
console.log('typing', await page.evaluate(() => Module._tv_typing()), await page.evaluate(() => document.activeElement.id));
await page.screenshot({path: '/tmp/p3.png'});
await browser.close(); server.close();
