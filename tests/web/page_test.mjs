// Plays the web build in Debian's headless chromium: the page loads with no
// console error, the canvas fills the window and shows the picture with its
// HUD, a click turns the tile under the pointer, keys move the cursor and
// turn, a smaller window still shows the whole picture, a sped clock brings
// "Failure" and Return starts again, and the settings survive a reload.
// Usage: node page_test.mjs URL
import puppeteer from 'puppeteer-core';

const url = process.argv[2];
const failures = [];
const check = (ok, what) => {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures.push(what);
};

const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true,
  // Software WebGL: the machine has no GPU. The protocol's own timeout is
  // generous, as the page may share a busy machine.
  args: ['--no-sandbox', '--enable-unsafe-swiftshader', '--use-angle=swiftshader'],
  protocolTimeout: 600000,
});
const page = await browser.newPage();
const errors = [];
page.on('console', (message) => { if (message.type() === 'error') errors.push(message.text()); });
page.on('pageerror', (error) => errors.push(String(error)));
await page.setViewport({ width: 1280, height: 720 });
// The page's clock runs `speed` times the real one from the moment it is
// set (the game's frame times come from performance.now), as faketime does
// for the desktop's end-to-end tests.
await page.evaluateOnNewDocument(() => {
  const realNow = performance.now.bind(performance);
  let base = null;
  window.tarnSpeed = (speed) => {
    const now = realNow();
    const shown = base ? base.shown + (now - base.real) * base.speed : now;
    base = { real: now, shown, speed };
  };
  performance.now = () => (base ? base.shown + (realNow() - base.real) * base.speed : realNow());
});

// Waits for `count` more frames than have been drawn so far.
const frames = () => page.evaluate(() => (window.Module && Module.tarnFrames) || 0);
async function waitFrames(count) {
  const target = (await frames()) + count;
  await page.waitForFunction((n) => (window.Module && Module.tarnFrames) >= n,
                             { timeout: 600000, polling: 50 }, target);
}

// The picture's pixels, read back as the browser composes them.
async function picture() {
  const png = await page.screenshot({ type: 'png' });
  return page.evaluate(async (base64) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + base64;
    await image.decode();
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const data = context.getImageData(0, 0, image.width, image.height).data;
    return { width: image.width, height: image.height, data: Array.from(data) };
  }, Buffer.from(png).toString('base64'));
}
const lit = (p, x0, y0, x1, y1) => {
  let count = 0;
  for (let y = y0; y < y1; ++y) {
    for (let x = x0; x < x1; ++x) {
      const i = (y * p.width + x) * 4;
      if (p.data[i] + p.data[i + 1] + p.data[i + 2] > 60) ++count;
    }
  }
  return count;
};
const differs = (a, b, x0, y0, x1, y1) => {
  let count = 0;
  for (let y = y0; y < y1; ++y) {
    for (let x = x0; x < x1; ++x) {
      const i = (y * a.width + x) * 4;
      if (a.data[i] !== b.data[i] || a.data[i + 1] !== b.data[i + 1] || a.data[i + 2] !== b.data[i + 2]) ++count;
    }
  }
  return count;
};

await page.goto(url, { waitUntil: 'load' });
await waitFrames(5);
const size = await page.evaluate(() => {
  const canvas = document.getElementById('canvas');
  return { width: canvas.clientWidth, height: canvas.clientHeight };
});
check(size.width === 1280 && size.height === 720, `the canvas fills the 1280 x 720 window (${size.width} x ${size.height})`);
const first = await picture();
check(lit(first, 0, 0, 1280, 592) > 20000, 'the board is drawn');
check(lit(first, 0, 592, 1280, 720) > 5000, 'the HUD strip is drawn');

// A click on a tile of the board's middle turns it: after its animation the
// picture under the pointer differs, and the rest of the board does not.
await page.mouse.click(640, 290);
await waitFrames(30);
const clicked = await picture();
check(differs(first, clicked, 608, 258, 672, 322) > 50, 'a click turns the tile under the pointer');
check(differs(first, clicked, 0, 0, 400, 560) === 0, 'nothing else on the board moved');

// Keys: a press of an arrow shows the cursor, space turns the tile under it.
await page.keyboard.press('ArrowRight');
await waitFrames(5);
const cursor = await picture();
check(differs(clicked, cursor, 0, 0, 1280, 592) > 0, 'an arrow key shows the keyboard cursor');
await page.keyboard.press('Space');
await waitFrames(30);
const turned = await picture();
check(differs(cursor, turned, 0, 0, 1280, 592) > 50, 'space turns the tile under the cursor');

// A smaller window shows the whole picture, scaled down and centred.
await page.setViewport({ width: 960, height: 540 });
await waitFrames(10);
const small = await picture();
check(small.width === 960 && small.height === 540, 'the page follows the window to 960 x 540');
check(lit(small, 0, 444, 960, 540) > 2000, 'the HUD strip is still whole at the bottom');
check(lit(small, 900, 444, 960, 540) > 300, 'the right end of the HUD (the play time) still shows');
check(differs(first, small, 0, 0, 1, 1) === 0 && lit(small, 0, 0, 960, 444) > 10000, 'the board still shows above it');

// The clock sped up runs level 0's minute out: "Failure" opens over the board.
await page.setViewport({ width: 1280, height: 720 });
await page.evaluate(() => window.tarnSpeed(10));
await page.waitForFunction(() => Module.tarnFrames > 0 &&
  FS.analyzePath('/settings/imgui.ini').exists &&
  FS.readFile('/settings/imgui.ini', { encoding: 'utf8' }).includes('[Window][Failure]'),
  { timeout: 600000, polling: 100 });
check(true, 'the sped clock brings "Failure", whose place is saved in the settings file');
const failure = await picture();
await page.evaluate(() => window.tarnSpeed(1));
// Presses made right after a window shows are not for it; this one is late.
await new Promise((resolve) => setTimeout(resolve, 400));
await page.keyboard.press('Enter');
await waitFrames(10);
const again = await picture();
check(differs(failure, again, 0, 0, 1280, 592) > 5000, 'Return presses "Try Again": a new board');

// A reload keeps the settings file, from the browser's storage.
await new Promise((resolve) => setTimeout(resolve, 500));
await page.reload({ waitUntil: 'load' });
await waitFrames(5);
const kept = await page.evaluate(() => FS.analyzePath('/settings/imgui.ini').exists &&
  FS.readFile('/settings/imgui.ini', { encoding: 'utf8' }));
check(typeof kept === 'string' && kept.includes('[Window][Failure]'), 'the settings file survives a reload');

check(errors.length === 0, `no console error${errors.length ? ': ' + errors.join(' | ') : ''}`);
await browser.close();
if (failures.length) {
  console.log(`${failures.length} check(s) failed`);
  process.exit(1);
}
