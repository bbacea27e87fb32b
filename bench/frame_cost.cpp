// Frame cost: CPU time per frame of the real Engine and App, headless on the
// software renderer, next to a bare loop measured in the same run (window,
// renderer, a Dear ImGui frame, clear, present, nothing else).
//
// Usage: frame_cost [frames per sample] [samples]
#include <SDL.h>
#include <imgui.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <vector>

#include "bench/bare_loop.h"
#include "bench/figures.h"
#include "game/frame/engine.h"
#include "game/frame/gui_backend.h"
#include "game/level/app.h"

namespace {

using tarn::bench::CpuSeconds;
using tarn::bench::Median;

// A steady 60 Hz clock, so every run sees the same frame times.
std::uint64_t frame_ticks = 0;
std::uint64_t SteadyTicks() { return frame_ticks += 16; }

template <typename Frame>
double MedianMicrosecondsPerFrame(int frames, int samples, Frame frame) {
  std::vector<double> per_frame;
  for (int s = 0; s < samples; ++s) {
    const double start = CpuSeconds();
    for (int f = 0; f < frames; ++f) frame();
    per_frame.push_back((CpuSeconds() - start) / frames * 1e6);
  }
  return Median(per_frame);
}

}  // namespace

int main(int argc, char** argv) {
  const int frames = argc > 1 ? std::atoi(argv[1]) : 300;
  const int samples = argc > 2 ? std::atoi(argv[2]) : 7;
  setenv("SDL_VIDEODRIVER", "dummy", 0);

  tarn::Engine engine("tarn", 1280, 720);
  engine.tick_source = SteadyTicks;
  engine.pacer.enabled = false;  // frames as fast as they come, on any video driver
  const double bare = MedianMicrosecondsPerFrame(frames, samples, [&] { tarn::bench::BareFrame(engine); });

  std::printf("%-22s %14s %8s\n", "loop", "CPU us/frame", "ratio");
  std::printf("%-22s %14.1f %8.2f\n", "bare SDL + Dear ImGui", bare, 1.0);
  double summary[2] = {0.0, 0.0};
  for (std::uint64_t level : {0u, 5u}) {
    std::unique_ptr<tarn::App> app(new tarn::App{.seed = 12345});
    app->renderer.Regenerate(app->rng);
    app->LoadLevel(level);
    app->level = level;
    const double game =
        MedianMicrosecondsPerFrame(frames, samples, [&] { engine.Step(*app); });
    char name[32];
    std::snprintf(name, sizeof name, "game, level %llu", static_cast<unsigned long long>(level));
    std::printf("%-22s %14.1f %8.2f\n", name, game, game / bare);
    summary[level == 0 ? 0 : 1] = game / bare;
  }
  std::printf("(median of %d samples of %d frames; software renderer, 1280 x 720)\n", samples,
              frames);
  // For bench/run.sh's summary table: figure|baseline|ratio|goal|met.
  for (int i = 0; i < 2; ++i)
    std::printf("SUMMARY|frame CPU time, level %d|bare loop|%.2f|<= 1.5|%s\n", i == 0 ? 0 : 5,
                summary[i], summary[i] <= 1.5 ? "yes" : "no");
  return 0;
}
