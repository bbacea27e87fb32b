// The frames of a level transition against normal frames, per row of the
// level table, over many seeds: the real Engine and App, headless on the
// software renderer. The frame in which "Next level" or "Try Again" is
// pressed runs a whole Step and then LoadLevel, which is the work the
// button adds to its frame; the frame after it is the first one of the new
// board. The longer of the two is the transition frame.
//
// Two cases: the player takes the time a player takes (at least half a
// second between a board appearing and a press: the board's first frame is
// presented, which starts the worker, and the bench sleeps half a second; a
// worker that still runs then is waited for, and that extra wait is shown),
// and the worst case, a press in the very first frame of a board, when
// nothing is prepared yet.
//
// Usage: transition_cost [seeds per row (default 40)] [normal frames per seed (default 8)]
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

#include "game/app.h"
#include "game/engine.h"
#include "game/level_config.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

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
std::unique_ptr<tarn::App> AppOnRow(std::uint32_t seed, std::uint64_t row) {
  std::unique_ptr<tarn::App> app(new tarn::App{.seed = seed});
  app->renderer.Regenerate(app->rng);
  app->level = row;
  app->LoadLevel(row);
  return app;
}

// The two frames of a press, each against a normal frame of the board it
// shows: the press frame still draws the old board, the frame after it the
// new one (the last board stays once the last level is done). Odd seeds
// press "Next level", even ones "Try Again". Returns the larger ratio.
double TransitionRatio(tarn::Engine& engine, tarn::App& app, std::uint32_t seed,
                       const std::vector<double>& normal) {
  const auto shown = [&] { return normal[std::min<std::uint64_t>(app.level, normal.size() - 1)]; };
  const double press_normal = shown();
  const double press = TimeMs([&] {
    engine.Step(app);
    if (seed % 2 == 1) app.level += 1;  // what the button does, then its LoadLevel
    app.LoadLevel(app.level);
  });
  const double after = TimeMs([&] { engine.Step(app); });
  return std::max(press / press_normal, after / shown());
}

// The median normal frame of a row, with no worker running.
double NormalFrameMs(tarn::Engine& engine, std::uint64_t row, std::uint32_t seeds, int frames) {
  std::vector<double> times;
  for (std::uint32_t seed = 1; seed <= seeds; ++seed) {
    const std::unique_ptr<tarn::App> app = AppOnRow(seed, row);
    app->prefetch.Wait();
    for (int f = 0; f < frames; ++f) times.push_back(TimeMs([&] { engine.Step(*app); }));
  }
  return Median(times);
}

struct RowFigures {
  double played_median = 0.0; // transition / normal, the worker's time given
  double played_worst = 0.0;
  double rushed_worst = 0.0;  // pressed in a board's first frame
  double worker_worst = 0.0;  // longest wait for the worker beyond the half second, ms
};

RowFigures MeasureRow(tarn::Engine& engine, std::uint64_t row, std::uint32_t seeds,
                      const std::vector<double>& normal) {
  std::vector<double> played, rushed, worker;
  for (std::uint32_t seed = 1; seed <= seeds; ++seed) {
    {
      const std::unique_ptr<tarn::App> app = AppOnRow(seed, row);
      engine.Step(*app);  // the board's first frame: the worker starts after it
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
      worker.push_back(TimeMs([&] { app->prefetch.Wait(); }));
      played.push_back(TransitionRatio(engine, *app, seed, normal));
    }
    const std::unique_ptr<tarn::App> app = AppOnRow(seed, row);
    rushed.push_back(TransitionRatio(engine, *app, seed, normal));
  }
  return RowFigures{Median(played), Max(played), Max(rushed), Max(worker)};
}

}  // namespace

int main(int argc, char** argv) {
  const auto seeds = static_cast<std::uint32_t>(argc > 1 ? std::atoi(argv[1]) : 40);
  const int frames = argc > 2 ? std::atoi(argv[2]) : 8;
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  tarn::Engine engine("tarn", 1280, 720);
  ImGui::GetIO().IniFilename = nullptr;
  engine.tick_source = SteadyTicks;
  engine.pacer.enabled = false;  // frames as fast as they come, on any video driver

  std::vector<double> normal;
  for (std::uint64_t row = 0; row < tarn::kLevelConfig.size(); ++row)
    normal.push_back(NormalFrameMs(engine, row, seeds, frames));

  std::printf("Transition frames, %u seeds per row: wall time of the press frame and of the\n"
              "frame after it, each over a normal frame of the board it shows\n", seeds);
  std::printf("%-4s %10s %12s %12s %12s %12s\n", "row", "normal ms", "played med", "played worst",
              "rushed worst", "worker +ms");
  double played_ratio = 0.0;
  double rushed_ratio = 0.0;
  for (std::uint64_t row = 0; row < tarn::kLevelConfig.size(); ++row) {
    const RowFigures f = MeasureRow(engine, row, seeds, normal);
    played_ratio = std::max(played_ratio, f.played_worst);
    rushed_ratio = std::max(rushed_ratio, f.rushed_worst);
    std::printf("%-4llu %10.3f %12.2f %12.2f %12.2f %12.3f\n", static_cast<unsigned long long>(row),
                normal[row], f.played_median, f.played_worst, f.rushed_worst, f.worker_worst);
  }
  std::printf("(played: pressed half a second after the board's first frame, and after the\n"
              " worker if it still ran; rushed: pressed before the board's first frame;\n"
              " worker +ms: the longest the worker still ran after the half second)\n");
  // For bench/run.sh's summary table: figure|baseline|ratio|goal|met.
  std::printf("SUMMARY|longest transition frame, any row, worker given 0.5 s|normal frame|%.2f|<= 1.3|%s\n",
              played_ratio, played_ratio <= 1.3 ? "yes" : "no");
  std::printf("SUMMARY|longest transition frame, any row, pressed at once|normal frame|%.2f|<= 2|%s\n",
              rushed_ratio, rushed_ratio <= 2.0 ? "yes" : "no");
  return 0;
}
