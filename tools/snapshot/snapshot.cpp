// tarn_snapshot LEVEL FRAMES OUT.png: plays level LEVEL (a row of the level
// table) for FRAMES frames of 1/60 s with nobody at the controls, on a fixed
// seed, and writes the last frame as a PNG. Run it from the repository root
// (the game opens content/ from there) under SDL's dummy video driver, e.g.
//   SDL_VIDEODRIVER=dummy build/tools/tarn_snapshot 5 320 docs/level5.png
// It shows the committed artwork in the real renderer and HUD, for the
// README and for judging the art; it is not part of the game.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/frame/engine.h"
#include "game/level/app.h"
#include "tools/snapshot/save_picture.h"

namespace {

std::uint64_t fake_ticks = 0;
std::uint64_t FakeTicks() { return fake_ticks; }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s LEVEL FRAMES OUT.png\n", argv[0]);
    return 2;
  }
  const auto level = static_cast<std::uint64_t>(std::strtoull(argv[1], nullptr, 10));
  const long frames = std::strtol(argv[2], nullptr, 10);
  tarn::Engine engine("tarn", 1280, 720);
  engine.gui_settings.KeepNoFile();  // neither read nor leave a settings file
  engine.tick_source = FakeTicks;
  engine.pacer.enabled = false;  // frames as fast as they come, on any video driver
  tarn::App app{.seed = 20240611u};
  app.renderer.Regenerate(app.rng);
  app.level = level;  // set by the caller, as the outcome windows do
  app.LoadLevel(level);
  for (long i = 0; i < frames; ++i) {
    fake_ticks = static_cast<std::uint64_t>(i + 1) * 1000 / 60;
    engine.Step(app);
  }
  return tarn::SavePicture(engine.graphics.renderer, argv[3]) ? 0 : 1;
}
