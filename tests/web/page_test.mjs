// Plays the web build in Debian's headless chromium: the page's first frames
// are the desktop's for the same seed and start level, the page loads with no
// console error, the canvas fills the window and shows the picture with its
// HUD, a click turns the tile under the pointer, keys move the cursor and
// turn, a smaller window still shows the whole picture, a sped clock brings
// "Failure" and Return starts again, the settings survive a reload, and the
// browser's full screen shows the whole picture, enlarged by whole factors,
// and gives the window back on its exit.
// Usage: node page_test.mjs URL FIRST_FRAME_TOOL
// FIRST_FRAME_TOOL is the desktop build's tarn_first_frame.
import puppeteer from 'puppeteer-core';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

import { frameClock, spedClock } from './page_clock.mjs';

const [url, firstFrameTool] = process.argv.slice(2);
const repository = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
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
  // The browser window is 1280 x 720 on a 2560 x 1440 screen, which full
  // screen fills at twice the picture's size; most pages below are shown in
  // a 1280 x 720 view of their own.
  args: ['--no-sandbox', '--enable-unsafe-swiftshader', '--use-angle=swiftshader',
         '--window-size=1280,720', '--screen-info={2560x1440}'],
  defaultViewport: null,
  protocolTimeout: 600000,
});
const errors = [];
const watchErrors = (page) => {
  page.on('console', (message) => { if (message.type() === 'error') errors.push(message.text()); });
  page.on('pageerror', (error) => errors.push(String(error)));
};
const waitFramesOn = (page, count) =>
  page.waitForFunction((n) => window.Module && Module.tarnFrames >= n,
                       { timeout: 600000, polling: 50 }, count);
const screenshot = (page) => page.screenshot({ type: 'png', encoding: 'base64' });

// Pictures are compared in a page of their own, which decodes the PNGs and
// keeps the pixels to itself.
const lab = await browser.newPage();
await lab.evaluate(() => {
  window.decode = async (base64) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + base64;
    await image.decode();
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    return context.getImageData(0, 0, image.width, image.height);
  };
  // The share of the pixels that differ at all between two pictures of one
  // size (all of them when the sizes differ).
  window.differingExactly = async (a64, b64) => {
    const a = await decode(a64);
    const b = await decode(b64);
    if (a.width !== b.width || a.height !== b.height) return 1;
    let count = 0;
    for (let i = 0; i < a.data.length; i += 4) {
      if (a.data[i] !== b.data[i] || a.data[i + 1] !== b.data[i + 1] || a.data[i + 2] !== b.data[i + 2]) ++count;
    }
    return count / (a.width * a.height);
  };
  // The share of the pixels of the area (x0, y0)-(x1, y1) of `a` that the
  // picture `b`, taken `scale` times smaller, does not show: a pixel counts as
  // shown when the other picture has a pixel of its colour, within `limit` in
  // each channel, at its place or next to it, either way round. Renderers
  // that scale a tile by other than a whole factor repeat different rows and
  // columns of its pixels, which moves an edge by a pixel here and there; a
  // picture of other tiles differs all over.
  window.differingShare = async (a64, b64, limit, [x0, y0, x1, y1], scale = 1) => {
    const a = await decode(a64);
    const b = await decode(b64);
    const offset = Math.floor(scale / 2);
    const inA = (x, y) =>
      (Math.min(Math.max(y, 0), a.height - 1) * a.width + Math.min(Math.max(x, 0), a.width - 1)) * 4;
    const inB = (x, y) => {
      const bx = Math.min(Math.max(x * scale + offset, 0), b.width - 1);
      const by = Math.min(Math.max(y * scale + offset, 0), b.height - 1);
      return (by * b.width + bx) * 4;
    };
    const near = (p, i, q, j) => Math.abs(p[i] - q[j]) <= limit && Math.abs(p[i + 1] - q[j + 1]) <= limit &&
                                 Math.abs(p[i + 2] - q[j + 2]) <= limit;
    const shownNear = (p, i, q, at, x, y) => {
      for (let dy = -1; dy <= 1; ++dy) {
        for (let dx = -1; dx <= 1; ++dx) {
          if (near(p, i, q, at(x + dx, y + dy))) return true;
        }
      }
      return false;
    };
    let count = 0;
    for (let y = y0; y < y1; ++y) {
      for (let x = x0; x < x1; ++x) {
        if (!shownNear(a.data, inA(x, y), b.data, inB, x, y) ||
            !shownNear(b.data, inB(x, y), a.data, inA, x, y)) {
          ++count;
        }
      }
    }
    return count / ((x1 - x0) * (y1 - y0));
  };
  // The share of the scale × scale blocks of the area (x0, y0)-(x1, y1) of
  // the picture, from the area's top-left corner, whose pixels are not all
  // of one colour: none where each pixel drawn at 1x shows as a whole block.
  window.mixedBlocks = async (base64, scale, [x0, y0, x1, y1]) => {
    const p = await decode(base64);
    let mixed = 0;
    let blocks = 0;
    for (let y = y0; y + scale <= y1; y += scale) {
      for (let x = x0; x + scale <= x1; x += scale) {
        ++blocks;
        const first = (y * p.width + x) * 4;
        let same = true;
        for (let dy = 0; dy < scale && same; ++dy) {
          for (let dx = 0; dx < scale && same; ++dx) {
            const i = ((y + dy) * p.width + x + dx) * 4;
            same = p.data[i] === p.data[first] && p.data[i + 1] === p.data[first + 1] &&
                   p.data[i + 2] === p.data[first + 2];
          }
        }
        if (!same) ++mixed;
      }
    }
    return mixed / blocks;
  };
});
const differingShare = (a, b, limit, area, scale) =>
  lab.evaluate((...args) => window.differingShare(...args), a, b, limit, area, scale);
const differingExactly = (a, b) => lab.evaluate((...args) => window.differingExactly(...args), a, b);
const mixedBlocks = (picture64, scale, area) =>
  lab.evaluate((...args) => window.mixedBlocks(...args), picture64, scale, area);

// The desktop's picture (tarn_first_frame) of `frames` frames of seed
// `seed` started on `level`, as base64 PNG.
const scratch = mkdtempSync(join(tmpdir(), 'tarn-page-test-'));
function desktopPicture(seed, level, frames) {
  const out = join(scratch, `desktop-${seed}-${level}-${frames}.png`);
  execFileSync(firstFrameTool, [String(seed), String(level), String(frames), out], {
    cwd: repository,
    env: { ...process.env, SDL_VIDEODRIVER: 'dummy', SDL_AUDIODRIVER: 'dummy' },
    stdio: ['ignore', 'inherit', 'inherit'],
  });
  return readFileSync(out).toString('base64');
}

// The page's picture of the same, on the clock that its frames move, in a
// 1280 x 720 view and a browser context of its own (no settings file). With
// `wholeFrames`, the canvas is denied a kept drawing buffer, so that the game
// draws every frame whole.
async function pagePicture(seed, level, frames, wholeFrames = false) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  watchErrors(page);
  await page.setViewport({ width: 1280, height: 720 });
  await page.evaluateOnNewDocument(frameClock);
  if (wholeFrames) {
    await page.evaluateOnNewDocument(() => {
      const getContext = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (type, attributes) {
        return getContext.call(this, type, { ...attributes, preserveDrawingBuffer: false });
      };
    });
  }
  await page.goto(`${url}?seed=${seed}&level=${level}&frames=${frames}`, { waitUntil: 'load' });
  // From the first frame on, each frame's share of the picture redrawn.
  await page.waitForFunction(() => window.Module && Module.tarnFrames >= 1, { timeout: 600000, polling: 'raf' });
  await page.evaluate(() => { Module.tarnFrameTimes = []; });
  await waitFramesOn(page, frames);
  const picture64 = await screenshot(page);
  const redrawn = await page.evaluate(() => Module.tarnFrameTimes.map((frame) => frame.redrawn));
  await context.close();
  return { picture64, redrawn };
}

// First frames: the page on a seed draws what the desktop draws on it: the
// board, the trace and the readouts, 90 frames in, on clocks that the frames
// move. Colours may differ by kLimit in a channel (WebGL blends and rounds
// its own way: by up to 4 here), and edges by a pixel (differingShare); at
// most kDiffering of the pixels may differ more. Swiftshader gives none;
// the board of the next seed differs in 18% of them.
const kLimit = 8;
const kDiffering = 0.0002;
const whole = [0, 0, 1280, 720];
const seed = 7;
let levelZero = null;  // the page's picture of level 0, for full screen below
for (const [level, frames] of [[0, 90], [5, 90]]) {
  const { picture64: shown, redrawn } = await pagePicture(seed, level, frames);
  const share = await differingShare(shown, desktopPicture(seed, level, frames), kLimit, whole);
  check(share <= kDiffering, `?seed=${seed}&level=${level}&frames=${frames} draws the desktop's picture ` +
                             `(${(share * 100).toFixed(3)}% of the pixels differ)`);
  if (level === 0) {
    levelZero = shown;
    // The page redraws only what changed over the picture its canvas kept:
    // 89 such frames leave exactly the picture of frames drawn whole.
    const inPart = redrawn.filter((share) => share < 0.1).length;
    check(redrawn.length > 30 && inPart > redrawn.length * 0.9,
          `the page at rest redraws a small part of the picture (${inPart} of ${redrawn.length} frames ` +
          'redrew less than a tenth of it)');
    const drawnWhole = await pagePicture(seed, level, frames, true);
    check(drawnWhole.redrawn.every((share) => share === 1), 'a canvas that keeps no picture is drawn whole');
    const changed = await differingExactly(shown, drawnWhole.picture64);
    check(changed === 0, `frames that redraw only what changed leave the picture of frames drawn whole ` +
                         `(${(changed * 100).toFixed(3)}% of the pixels differ)`);
    const other = await differingShare(shown, desktopPicture(seed + 1, level, frames), kLimit, whole);
    check(other > kDiffering,
          `the desktop's picture of another seed is not taken for it (${(other * 100).toFixed(1)}% differ)`);
  }
}

const page = await browser.newPage();
watchErrors(page);
await page.setViewport({ width: 1280, height: 720 });
await page.evaluateOnNewDocument(spedClock);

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
  return lab.evaluate(async (base64) => {
    const pixels = await window.decode(base64);
    return { width: pixels.width, height: pixels.height, data: Array.from(pixels.data) };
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

// Full screen, asked for after a click as a player would, on the page's own
// window (no view of the test's own size): the canvas fills the screen at
// its full resolution, the browser scaling nothing, and shows the whole
// picture at twice its size: the HUD with each of its pixels a 2 x 2 block,
// and the board, drawn at the window's resolution, where the desktop draws it
// at 1x. On exit the canvas is the window's again.
{
  const context = await browser.createBrowserContext();
  const full = await context.newPage();
  watchErrors(full);
  await full.goto(`${url}?seed=${seed}`, { waitUntil: 'load' });
  await waitFramesOn(full, 5);
  const canvasSize = () => full.evaluate(() => {
    const canvas = document.getElementById('canvas');
    return { full: document.fullscreenElement !== null, window: [innerWidth, innerHeight],
             box: [canvas.clientWidth, canvas.clientHeight], pixels: [canvas.width, canvas.height] };
  });
  const fits = (size) => String(size.box) === String(size.window) && String(size.pixels) === String(size.box);
  const before = await canvasSize();
  check(fits(before),
        `the canvas's pixels are its box, the window's (${before.pixels} in ${before.box} of ${before.window})`);
  // The margin left of the picture: the click turns nothing.
  await full.mouse.click(2, 2);
  await full.evaluate(() => document.documentElement.requestFullscreen());
  await full.waitForFunction(() => document.fullscreenElement !== null &&
                             document.getElementById('canvas').width === screen.width,
                             { timeout: 600000, polling: 50 });
  await waitFramesOn(full, (await full.evaluate(() => Module.tarnFrames)) + 5);
  const inFull = await canvasSize();
  check(inFull.full && String(inFull.window) === '2560,1440' && fits(inFull),
        `full screen: the canvas fills the 2560 x 1440 screen pixel for pixel (${inFull.pixels} in ${inFull.box})`);
  const enlarged = await screenshot(full);
  const mixed = await mixedBlocks(enlarged, 2, [0, 1184, 2560, 1440]);
  check(mixed === 0, `full screen: each pixel of the HUD is a whole 2 x 2 block (${(mixed * 100).toFixed(3)}% are not)`);
  const board = await differingShare(levelZero, enlarged, kLimit, [0, 0, 1280, 592], 2);
  check(board <= kDiffering, `full screen: the board is the one drawn at 1x, twice as large (${(board * 100).toFixed(3)}% differ)`);
  await full.evaluate(() => document.exitFullscreen());
  await full.waitForFunction(() => document.fullscreenElement === null &&
                             document.getElementById('canvas').width === innerWidth,
                             { timeout: 600000, polling: 50 });
  await waitFramesOn(full, (await full.evaluate(() => Module.tarnFrames)) + 5);
  const after = await canvasSize();
  check(!after.full && String(after.window) === String(before.window) && fits(after),
        `out of full screen the canvas is the window's again (${after.pixels} in ${after.box} of ${after.window})`);
  await context.close();
}

check(errors.length === 0, `no console error${errors.length ? ': ' + errors.join(' | ') : ''}`);
await browser.close();
rmSync(scratch, { recursive: true, force: true });
if (failures.length) {
  console.log(`${failures.length} check(s) failed`);
  process.exit(1);
}
