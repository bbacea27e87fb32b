// The frames of a level transition against normal frames of the same
// boards, per row of the level table, over many seeds: the real Engine and
// App, headless on the software renderer, wall time. The frame in which
// "Next level" or "Try Again" is pressed runs a whole Step and then
// LoadLevel, which is the work the button adds to its frame; the frame after
// it is the first one of the new board, at whose end the worker starts on
// the boards that can follow.
//
// Each press is compared with normal frames of the board it shows, measured
// in the same run around it with no worker running: the old board's just
// before the press, the new board's once the worker it started has finished.
// The ten frames after the first one, while that worker runs, are shown too,
// and, as the noise floor of this machine, the same frames of an App that
// never runs a worker.
//
// Two cases: the player takes the time a player takes (half a second at
// least between a board's first frame, after which its worker starts, and a
// press; a worker that still runs then is waited for, and that extra wait is
// shown), and the worst case, a press before a board's first frame, when
// nothing is prepared yet.
//
// Then the page's way, with no worker: the set-up runs in slices between
// frames (SlicedFrames), each slice given a normal frame's time. Its frames
// are shown over a normal frame of the old board, whose picture stays while
// they run, and the new board's first frame over its own normal frame.
//
// Usage: transition_cost [seeds per row (default 40)]
#include <SDL.h>
#include <imgui.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

#include "bench/figures.h"
#include "game/frame/engine.h"
#include "game/frame/sliced_frames.h"
#include "game/level/app.h"
#include "game/level/level_config.h"

namespace {

using tarn::bench::Median;

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Max(const std::vector<double>& values) {
  return *std::max_element(values.begin(), values.end());
}

std::uint64_t frame_ticks = 0;
std::uint64_t SteadyTicks() { return frame_ticks += 16; }

template <typename Work>
double TimeMs(Work work) {
  const auto start = Clock::now();
  work();
  return Ms(Clock::now() - start);
}

// An App on `row` as the outcome windows leave it: level set, row set up.
// Without prefetch no worker ever runs, and every set-up runs in place.
std::unique_ptr<tarn::App> AppOnRow(std::uint32_t seed, std::uint64_t row, bool prefetch = true) {
  std::unique_ptr<tarn::App> app(new tarn::App{.seed = seed});
  app->renderer.Regenerate(app->rng);
  app->level = row;
  app->prefetch.enabled = prefetch;
  app->LoadLevel(row);
  return app;
}

// The median of three frames of the board shown, run with no worker busy.
double NormalFrameMs(tarn::Engine& engine, tarn::App& app) {
  app.prefetch.Wait();
  std::vector<double> times;
  for (int f = 0; f < 3; ++f) times.push_back(TimeMs([&] { engine.Step(app); }));
  return Median(times);
}

// A press and the frames after it, each over a normal frame of the board it
// shows: the press frame still draws the old board, the frames after it the
// new one (the last board stays once the last level is done). Odd seeds
// press "Next level", even ones "Try Again".
struct Press {
  double press = 0.0;  // the press frame over a normal frame of the old board
  double first = 0.0;  // the new board's first frame over its normal frame
  double next = 0.0;   // the slowest of the ten frames after it, likewise
};

Press MeasurePress(tarn::Engine& engine, tarn::App& app, std::uint32_t seed, double old_normal) {
  Press ratios;
  const double press = TimeMs([&] {
    engine.Step(app);
    if (seed % 2 == 1) app.level += 1;  // what the button does, then its LoadLevel
    app.LoadLevel(app.level);
  });
  const double first = TimeMs([&] { engine.Step(app); });
  double next = 0.0;
  for (int f = 0; f < 10; ++f) next = std::max(next, TimeMs([&] { engine.Step(app); }));
  const double new_normal = NormalFrameMs(engine, app);
  return Press{press / old_normal, first / new_normal, next / new_normal};
}

struct RowFigures {
  double normal_ms = 0.0;     // median normal frame of the row's boards
  std::vector<double> press;  // press frame / normal, the worker given its time
  std::vector<double> first;  // the new board's first frame / normal
  std::vector<double> next;   // slowest of the ten frames after it / normal
  std::vector<double> rushed; // the larger of press and first, pressed at once
  std::vector<double> quiet_first;  // first and next ten without any worker
  std::vector<double> quiet_next;
  double worker_worst = 0.0;  // longest the worker still ran after the half second, ms
};

RowFigures MeasureRow(tarn::Engine& engine, std::uint64_t row, std::uint32_t seeds) {
  RowFigures f;
  std::vector<double> normal, worker;
  for (std::uint32_t seed = 1; seed <= seeds; ++seed) {
    {
      const std::unique_ptr<tarn::App> app = AppOnRow(seed, row);
      engine.Step(*app);  // the board's first frame: its worker starts after it
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
      worker.push_back(TimeMs([&] { app->prefetch.Wait(); }));
      const double old_normal = NormalFrameMs(engine, *app);
      normal.push_back(old_normal);
      const Press p = MeasurePress(engine, *app, seed, old_normal);
      f.press.push_back(p.press);
      f.first.push_back(p.first);
      f.next.push_back(p.next);
    }
    {
      const std::unique_ptr<tarn::App> app = AppOnRow(seed, row, false);
      const Press p = MeasurePress(engine, *app, seed, NormalFrameMs(engine, *app));
      f.quiet_first.push_back(p.first);
      f.quiet_next.push_back(p.next);
    }
    // Pressed before the board's first frame: its normal frame is measured
    // on another App of the same seed, the press is then made at once.
    const std::unique_ptr<tarn::App> twin = AppOnRow(seed, row);
    const double old_normal = NormalFrameMs(engine, *twin);
    const std::unique_ptr<tarn::App> app = AppOnRow(seed, row);
    const Press p = MeasurePress(engine, *app, seed, old_normal);
    f.rushed.push_back(std::max(p.press, p.first));
  }
  f.normal_ms = Median(normal);
  f.worker_worst = Max(worker);
  return f;
}

// A level change made the page's way, for one seed of a row.
struct Sliced {
  double normal_ms = 0.0;  // median normal frame of the old board
  double press = 0.0;      // the press frame (a Step, then LoadLevel) over it
  double worst = 0.0;      // the slowest slice frame over it
  double first = 0.0;      // the new board's first frame over its normal frame
  double frames = 0.0;     // frames the set-up took
  double wall_ms = 0.0;    // from the press to the new board's first frame
  double unit_ms = 0.0;    // the longest unit of set-up work
};

Sliced MeasureSliced(tarn::Engine& engine, std::uint32_t seed, std::uint64_t row) {
  const std::unique_ptr<tarn::App> app = AppOnRow(seed, row, false);
  app->set_up_in_slices = true;
  tarn::SlicedFrames frames;
  // Frames of the old board, as a player has seen it for a while: the slice
  // budget follows them.
  for (int f = 0; f < 20; ++f) frames.Run(engine, *app);
  std::vector<double> normal;
  for (int f = 0; f < 5; ++f) normal.push_back(TimeMs([&] { frames.Run(engine, *app); }));
  Sliced out;
  out.normal_ms = Median(normal);
  const auto start = Clock::now();
  out.press = TimeMs([&] {
    frames.Run(engine, *app);
    if (seed % 2 == 1) app->level += 1;
    app->LoadLevel(app->level);
  }) / out.normal_ms;
  while (app->setting_up) {
    out.unit_ms = std::max(out.unit_ms, Ms(app->setting_up->longest_unit));
    out.worst = std::max(out.worst, TimeMs([&] { frames.Run(engine, *app); }) / out.normal_ms);
    out.frames += 1.0;
  }
  const double first = TimeMs([&] { frames.Run(engine, *app); });
  out.wall_ms = Ms(Clock::now() - start);
  std::vector<double> new_normal;
  for (int f = 0; f < 5; ++f) new_normal.push_back(TimeMs([&] { frames.Run(engine, *app); }));
  out.first = first / Median(new_normal);
  return out;
}

// The page's level changes for every row, and the worst figures over them.
void SlicedTable(tarn::Engine& engine, std::uint32_t seeds) {
  std::printf("\nSet-up in slices between frames (no worker), %u seeds per row: each frame over\n"
              "a normal frame of the old board (median / worst)\n", seeds);
  std::printf("%-4s %9s %13s %13s %13s %9s %12s %13s\n", "row", "normal ms", "press frame",
              "worst slice", "first frame", "frames", "wall ms", "unit ms");
  double slice_median = 0.0, slice_worst = 0.0, first_median = 0.0, press_median = 0.0;
  for (std::uint64_t row = 0; row < tarn::kLevelConfig.size(); ++row) {
    std::vector<double> normal, press, worst, first, frames, wall, unit;
    for (std::uint32_t seed = 1; seed <= seeds; ++seed) {
      const Sliced s = MeasureSliced(engine, seed, row);
      normal.push_back(s.normal_ms);
      press.push_back(s.press);
      worst.push_back(s.worst);
      first.push_back(s.first);
      frames.push_back(s.frames);
      wall.push_back(s.wall_ms);
      unit.push_back(s.unit_ms);
    }
    slice_median = std::max(slice_median, Median(worst));
    slice_worst = std::max(slice_worst, Max(worst));
    first_median = std::max(first_median, Median(first));
    press_median = std::max(press_median, Median(press));
    std::printf("%-4llu %9.3f %6.2f /%5.2f %6.2f /%5.2f %6.2f /%5.2f %4.0f /%3.0f %6.1f /%5.1f %6.3f /%5.3f\n",
                static_cast<unsigned long long>(row), Median(normal), Median(press), Max(press),
                Median(worst), Max(worst), Median(first), Max(first), Median(frames), Max(frames),
                Median(wall), Max(wall), Median(unit), Max(unit));
  }
  std::printf("(worst slice: the slowest frame while the set-up ran; frames: how many it\n"
              " took; wall ms: from the press to the new board's first frame, unpaced;\n"
              " unit ms: the longest unit of set-up work, one generator attempt)\n");
  const auto met = [](double ratio, double goal) { return ratio <= goal ? "yes" : "no"; };
  std::printf("SUMMARY|slowest slice frame, set-up in slices, median, worst row|normal frame, old board|%.2f|<= 1.3|%s\n",
              slice_median, met(slice_median, 1.3));
  std::printf("SUMMARY|press frame, set-up in slices, median, worst row|normal frame, old board|%.2f|<= 1.3|%s\n",
              press_median, met(press_median, 1.3));
  std::printf("SUMMARY|first frame after slices, median, worst row|normal frame, same board|%.2f|<= 1.3|%s\n",
              first_median, met(first_median, 1.3));
  std::printf("SUMMARY|single slowest slice frame, any row, any seed|normal frame, old board|%.2f|-|-\n",
              slice_worst);
}

}  // namespace

int main(int argc, char** argv) {
  const auto seeds = static_cast<std::uint32_t>(argc > 1 ? std::atoi(argv[1]) : 40);
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  tarn::Engine engine("tarn", 1280, 720);
  engine.gui_settings.KeepNoFile();
  engine.tick_source = SteadyTicks;
  engine.pacer.enabled = false;  // frames as fast as they come, on any video driver

  std::printf("Transition frames, %u seeds per row: wall time of each frame over a normal\n"
              "frame of the board it shows (median / worst)\n", seeds);
  std::printf("%-4s %9s %13s %13s %13s %13s %8s %10s\n", "row", "normal ms", "press frame",
              "first frame", "next ten", "no worker", "rushed", "worker +ms");
  double press_median = 0.0, press_worst = 0.0, first_median = 0.0, first_worst = 0.0;
  double next_median = 0.0, quiet_worst = 0.0, rushed_worst = 0.0;
  for (std::uint64_t row = 0; row < tarn::kLevelConfig.size(); ++row) {
    const RowFigures f = MeasureRow(engine, row, seeds);
    press_median = std::max(press_median, Median(f.press));
    press_worst = std::max(press_worst, Max(f.press));
    first_median = std::max(first_median, Median(f.first));
    first_worst = std::max(first_worst, Max(f.first));
    next_median = std::max(next_median, Median(f.next));
    quiet_worst = std::max({quiet_worst, Max(f.quiet_first), Max(f.quiet_next)});
    rushed_worst = std::max(rushed_worst, Max(f.rushed));
    std::printf("%-4llu %9.3f %6.2f /%5.2f %6.2f /%5.2f %6.2f /%5.2f %6.2f /%5.2f %8.2f %10.3f\n",
                static_cast<unsigned long long>(row), f.normal_ms, Median(f.press), Max(f.press),
                Median(f.first), Max(f.first), Median(f.next), Max(f.next), Max(f.quiet_first),
                Max(f.quiet_next), Max(f.rushed), f.worker_worst);
  }
  std::printf("(press and first frame: pressed half a second after the board's first frame,\n"
              " and after its worker if that still ran; next ten: the slowest of the ten frames\n"
              " after the first, while the new worker runs; no worker: the worst first frame\n"
              " and next ten of an App that never runs one, this machine's noise; rushed: the\n"
              " worse of press and first frame, pressed before the board's first frame, worst;\n"
              " worker +ms: the longest a worker still ran after the half second)\n");
  // For bench/run.sh's summary table: figure|baseline|ratio|goal|met. The
  // worst rows of the medians over seeds carry the goals; single worst
  // frames are shown beside the machine's own noise.
  const auto met = [](double ratio, double goal) { return ratio <= goal ? "yes" : "no"; };
  std::printf("SUMMARY|frame after a press, worker given 0.5 s, median, worst row|normal frame, same board|%.2f|<= 1.3|%s\n",
              first_median, met(first_median, 1.3));
  std::printf("SUMMARY|press frame, worker given 0.5 s, median, worst row|normal frame, same board|%.2f|<= 1.3|%s\n",
              press_median, met(press_median, 1.3));
  std::printf("SUMMARY|ten frames after, new worker running, median, worst row|normal frame, same board|%.2f|<= 1.3|%s\n",
              next_median, met(next_median, 1.3));
  std::printf("SUMMARY|single worst press or first frame, any row, any seed|normal frame, same board|%.2f|<= 1.3|%s\n",
              std::max(press_worst, first_worst), met(std::max(press_worst, first_worst), 1.3));
  std::printf("SUMMARY|single worst frame, no worker ever (noise floor)|normal frame, same board|%.2f|-|-\n",
              quiet_worst);
  std::printf("SUMMARY|longest transition frame, any row, pressed at once|normal frame, same board|%.2f|<= 2|%s\n",
              rushed_worst, met(rushed_worst, 2.0));
  SlicedTable(engine, seeds);
  return 0;
}
