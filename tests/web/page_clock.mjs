// Clocks for the page under test, installed before its scripts run
// (page.evaluateOnNewDocument). The game's frame times, and every other time
// it reads, come from performance.now.

// A clock that runs `speed` times the real one from the moment
// window.tarnSpeed(speed) is called, as faketime does for the desktop's
// end-to-end tests.
export function spedClock() {
  const realNow = performance.now.bind(performance);
  let base = null;
  window.tarnSpeed = (speed) => {
    const now = realNow();
    const shown = base ? base.shown + (now - base.real) * base.speed : now;
    base = { real: now, shown, speed };
  };
  performance.now = () => (base ? base.shown + (realNow() - base.real) * base.speed : realNow());
}

// A clock moved by the game's frames alone: it stands still from the page's
// start until the first frame, and frame i (from 0) reads i × 1000 / 60
// whole milliseconds later, as tarn_first_frame counts. The frames then
// depend on the seed alone, not on how fast this machine is.
export function frameClock() {
  const start = Math.floor(performance.now());
  performance.now = () => start + Math.floor(((window.Module && Module.tarnFrames) || 0) * 1000 / 60);
}
