// Time to the first presented frame and peak memory of the real game against
// a bare SDL + Dear ImGui loop. One process measures one loop, so that peak
// memory is its own: startup_memory bare|game FRAMES prints
// "first_frame_ms <ms> peak_kb <kB>". bench/startup_memory.sh runs both
// alternately and prints medians and ratios.
#include <SDL.h>
#include <imgui.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "bench/bare_loop.h"
#include "game/frame/engine.h"
#include "game/frame/gui_backend.h"
#include "game/level/app.h"
#include "library/util.h"

int main(int argc, char** argv) {
  const auto start = std::chrono::steady_clock::now();
  if (argc != 3 || (std::strcmp(argv[1], "bare") != 0 && std::strcmp(argv[1], "game") != 0)) {
    std::fprintf(stderr, "usage: startup_memory bare|game FRAMES\n");
    return 2;
  }
  const bool game = std::strcmp(argv[1], "game") == 0;
  const int frames = std::atoi(argv[2]);
  setenv("SDL_VIDEODRIVER", "dummy", 0);

  // The same start-up as main, then frames until the count is reached.
  tarn::Engine engine("tarn", 1280, 720);
  double first_frame_ms = 0.0;
  const auto mark_first_frame = [&] {
    first_frame_ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  };
  if (game) {
    tarn::App app{.seed = qor::Util::RandomSeed()};
    app.renderer.Regenerate(app.rng);
    app.LoadLevel(0);
    engine.Step(app);
    mark_first_frame();
    for (int f = 1; f < frames; ++f) engine.Step(app);
  } else {
    tarn::bench::BareFrame(engine);
    mark_first_frame();
    for (int f = 1; f < frames; ++f) tarn::bench::BareFrame(engine);
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("first_frame_ms %.3f peak_kb %ld\n", first_frame_ms, usage.ru_maxrss);
  return 0;
}
