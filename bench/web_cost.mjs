// The web page's figures, in Debian's headless chromium: the size of
// everything a browser fetches (raw and gzipped), the time from the page's
// start to its first frame, and the CPU the whole browser uses with the game
// at rest against a page that only clears a WebGL canvas of the same size
// every animation frame, measured in turns in one run.
// Usage: node bench/web_cost.mjs URL CLEAR_URL SITE_FOLDER [ROUNDS]
import { createRequire } from 'node:module';
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { gzipSync } from 'node:zlib';
import { join } from 'node:path';

// puppeteer-core is the page test's; its versions are pinned there.
const require = createRequire(new URL('../tests/web/package.json', import.meta.url));
const { default: puppeteer } = await import(require.resolve('puppeteer-core'));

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
