// The web page's figures, in Debian's headless chromium: the size of
// everything a browser fetches (raw and gzipped), the time from the page's
// start to its first frame, the CPU the whole browser uses with the game
// at rest against a page that only clears a WebGL canvas of the same size
// every animation frame, measured in turns in one run, and, on the costliest
// rows of the level table, the frames of a level change against the frames
// they stand for: the press's frame (which still shows the outcome window)
// against the frames with that window up just before it, and the set-up's
// slices and the new board's first frame against the board's normal frames
// at rest.
// Usage: node bench/web_cost.mjs URL CLEAR_URL SITE_FOLDER [ROUNDS]
import { createRequire } from 'node:module';
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { gzipSync } from 'node:zlib';
import { join } from 'node:path';

// puppeteer-core is the page test's; its versions are pinned there.
const require = createRequire(new URL('../tests/web/package.json', import.meta.url));
const { default: puppeteer } = await import(require.resolve('puppeteer-core'));
const { spedClock } = await import('../tests/web/page_clock.mjs');

const [url, clearUrl, site, roundsArgument] = process.argv.slice(2);
const rounds = Number(roundsArgument || 5);
const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
const summary = (figure, baseline, ratio, goal) =>
  console.log(`SUMMARY|${figure}|${baseline}|${ratio.toFixed(3)}|${goal}|${ratio <= goal ? 'yes' : 'no'}`);

// Sizes.
let raw = 0;
let gzipped = 0;
console.log('file            raw bytes   gzipped');
for (const name of readdirSync(site).sort()) {
  const path = join(site, name);
  if (!statSync(path).isFile()) continue;
  const bytes = readFileSync(path);
  const packed = gzipSync(bytes, { level: 9 }).length;
  raw += bytes.length;
  gzipped += packed;
  console.log(`${name.padEnd(14)} ${String(bytes.length).padStart(10)} ${String(packed).padStart(9)}`);
}
console.log(`${'all'.padEnd(14)} ${String(raw).padStart(10)} ${String(gzipped).padStart(9)}`);
summary('web: everything fetched, gzipped, against 600 KB', '614400 bytes', gzipped / 614400, 1);

const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true,
  args: ['--no-sandbox', '--enable-unsafe-swiftshader', '--use-angle=swiftshader'],
  protocolTimeout: 600000,
});

// CPU seconds of the browser and every process under it, from /proc.
const ticksPerSecond = 100;
function browserCpu() {
  const root = browser.process().pid;
  const children = new Map();
  const times = new Map();
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      const parent = Number(fields[1]);
      times.set(Number(entry), (Number(fields[11]) + Number(fields[12])) / ticksPerSecond);
      if (!children.has(parent)) children.set(parent, []);
      children.get(parent).push(Number(entry));
    } catch {
      // A process that ended while it was read.
    }
  }
  let total = 0;
  const stack = [root];
  while (stack.length) {
    const pid = stack.pop();
    total += times.get(pid) || 0;
    stack.push(...(children.get(pid) || []));
  }
  return total;
}

const page = await browser.newPage();
await page.setViewport({ width: 1280, height: 720 });
const firstFrames = [];
const gameCpu = [];
const clearCpu = [];
const seconds = 5;
for (let round = 0; round < rounds; ++round) {
  for (const [which, address] of round % 2 ? [['clear', clearUrl], ['game', url]]
                                            : [['game', url], ['clear', clearUrl]]) {
    await page.goto('about:blank');
    await page.goto(address, { waitUntil: 'load' });
    if (which === 'game') {
      await page.waitForFunction(() => window.Module && Module.tarnFrames >= 1,
                                 { timeout: 600000, polling: 'raf' });
      firstFrames.push(await page.evaluate(() => performance.now()));
    }
    // Settled: the first frames compile shaders and fill caches.
    await new Promise((resolve) => setTimeout(resolve, 2000));
    const before = browserCpu();
    await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
    const used = (browserCpu() - before) / seconds;
    (which === 'game' ? gameCpu : clearCpu).push(used);
  }
}

// A level change on the page: "Try Again" after the clock ran out, the
// page's way (a slice of the next board's set-up per frame, the old picture
// kept). Each frame's work is what the page records in Module.tarnFrameTimes
// (the browser's wait for the display left out). Normal frames: the old
// board's, at rest, just before its clock is sped to its end. The change: the
// frame whose button starts the set-up, every slice, and the new board's
// first frame. Fixed seeds, so that every run meets the same boards.
const frameWork = (target) => target.evaluate(() => Module.tarnFrameTimes.splice(0));
const waitFrames = (target, count) => target.evaluate((n) => new Promise((resolve) => {
  const until = Module.tarnFrames + n;
  const look = () => (Module.tarnFrames >= until ? resolve() : setTimeout(look, 20));
  look();
}), count);
const changes = [];
// The costliest rows of the level table, with their seconds.
for (const { level, seconds } of [{ level: 4, seconds: 720 }, { level: 5, seconds: 900 }]) {
  const context = await browser.createBrowserContext();
  const tab = await context.newPage();
  await tab.setViewport({ width: 1280, height: 720 });
  await tab.evaluateOnNewDocument(spedClock);
  await tab.goto(`${url}?seed=${1000 + level}&level=${level}`, { waitUntil: 'load' });
  await tab.waitForFunction(() => window.Module && Module.tarnFrames >= 1,
                            { timeout: 600000, polling: 50 });
  await tab.evaluate(() => { Module.tarnFrameTimes = []; });
  const normal = [];
  const redrawn = [];
  const parts = { popup: [], press: [], slice: [], first: [], worst: [], ratio: [], frames: [] };
  for (let round = 0; round < rounds; ++round) {
    await waitFrames(tab, 120);
    const rest = await frameWork(tab);
    normal.push(...rest.map((frame) => frame.work));
    redrawn.push(...rest.map((frame) => frame.redrawn));
    // The level's whole time at 200 times the real pace, and a little more:
    // "Failure" is up. Then the real pace again, for long enough that the
    // frames' own measure of a normal frame (which the slices are given)
    // has forgotten the sped ones, and that a key counts for the window.
    await tab.evaluate(() => window.tarnSpeed(200));
    await tab.evaluate((wait) => new Promise((resolve) => {
      const until = performance.now() + wait;
      const look = () => (performance.now() >= until ? resolve() : setTimeout(look, 20));
      look();
    }), seconds * 1000 + 5000);
    await tab.evaluate(() => window.tarnSpeed(1));
    await frameWork(tab);
    await waitFrames(tab, 60);
    await new Promise((resolve) => setTimeout(resolve, 500));
    // Frames with "Failure" up, as the press's own frame still has it.
    const popup = median((await frameWork(tab)).map((frame) => frame.work));
    parts.popup.push(popup);
    await tab.keyboard.press('Enter');
    // Until the set-up has run and ten frames of the new board followed.
    await tab.waitForFunction(() => {
      const frames = Module.tarnFrameTimes;
      const last = frames.findLastIndex((frame) => frame.settingUp);
      return last >= 0 && frames.length - last > 10;
    }, { timeout: 600000, polling: 50 });
    const frames = await frameWork(tab);
    // The press's frame starts the set-up; the slices follow, the last of
    // which installs the board; the frame after them draws it first.
    const press = frames.findIndex((frame) => frame.settingUp);
    const newFirst = frames.findLastIndex((frame) => frame.settingUp) + 1;
    const work = frames.slice(press, newFirst + 1).map((frame) => frame.work);
    parts.press.push(work[0]);
    parts.slice.push(Math.max(...work.slice(1, -1)));
    parts.first.push(work[work.length - 1]);
    parts.worst.push(Math.max(...work));
    parts.frames.push(work.length);
    // Each frame of the change over the frame it stands in for: the press's
    // frame draws the window up, like the frames before it; the slices and
    // the new board's first frame over the board at rest.
    const atRest = median(normal);
    parts.ratio.push(Math.max(work[0] / popup, Math.max(...work.slice(1)) / atRest));
  }
  changes.push({ level, redrawn: median(redrawn), normal: median(normal), popup: median(parts.popup), press: median(parts.press),
                 slice: median(parts.slice), first: median(parts.first), worst: median(parts.worst),
                 highest: Math.max(...parts.worst), ratio: median(parts.ratio),
                 highestRatio: Math.max(...parts.ratio), frames: median(parts.frames) });
  await context.close();
}
await browser.close();

const first = median(firstFrames);
const game = median(gameCpu);
const clear = median(clearCpu);
console.log(`\npage start to first frame: median ${first.toFixed(0)} ms over ${rounds} loads`);
console.log('browser CPU at rest (seconds of CPU per second, median of ' + rounds + ' turns of ' + seconds + ' s):');
console.log(`  the game               ${game.toFixed(3)}`);
console.log(`  a WebGL clear only     ${clear.toFixed(3)}`);
console.log(`  ratio                  ${(game / clear).toFixed(3)}`);
summary('web: browser CPU at rest, game against a WebGL clear only', `${clear.toFixed(3)} s/s`, game / clear, 1.25);

for (const change of changes) {
  console.log(`share of the picture a frame at rest redraws on row ${change.level}: median ` +
              `${(change.redrawn * 100).toFixed(2)}%`);
}
console.log(`\nlevel change ("Try Again") on the page, frame work in ms, medians of ${rounds} changes per row:`);
const columns = ['row', 'normal', 'popup', 'press', 'worst slice', 'new first', 'worst', '(highest)',
                 'ratio', '(highest)', 'frames'];
console.log(columns.map((name) => name.padStart(12)).join(''));
for (const change of changes) {
  const ms = (value) => value.toFixed(2);
  const cells = [String(change.level), ms(change.normal), ms(change.popup), ms(change.press),
                 ms(change.slice), ms(change.first), ms(change.worst), ms(change.highest),
                 change.ratio.toFixed(2), change.highestRatio.toFixed(2), String(change.frames)];
  console.log(cells.map((cell) => cell.padStart(12)).join(''));
}
console.log('normal: the old board at rest; popup: the same with "Failure" up; press: the frame whose\n' +
            'button starts the set-up; worst slice: the longest of the set-up\'s slices; new first: the\n' +
            'new board\'s first frame; worst: the longest of these (the highest of all changes beside it);\n' +
            'ratio: the largest of the press over popup and of the slices and new first over normal (the\n' +
            'highest of all changes beside it); frames: from the press to the new first, both counted');
for (const change of changes) {
  summary(`web: worst frame of a level change on row ${change.level} against the frame it stands for`,
          `${change.normal.toFixed(2)} ms`, change.ratio, 1.3);
}
