// tarn_first_frame SEED LEVEL FRAMES OUT.png: the first FRAMES frames of the
// game on seed SEED, started on row LEVEL of the level table, on a clock
// that moves 1/60 s a frame, in whole milliseconds, from 0 at the first
// frame; the last of them is written as a PNG. Run it from the repository
// root (the game opens content/ from there) under SDL's dummy video and
// audio drivers:
//   SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy build/tools/tarn_first_frame 7 0 90 out.png
// It is the desktop's picture that the page's test holds the page's against:
// the page on ?seed=SEED&level=LEVEL&frames=FRAMES, its clock driven the same
// way by the frames it counts, draws the same board, trace and readouts. A
// clock tied to the frames makes them depend on the seed alone; the first
// frame's time would otherwise be however long the start took.

#include <cstdio>
#include <cstdlib>

#include "game/frame/engine.h"
#include "game/level/app.h"
#include "game/level/level_config.h"
#include "tools/snapshot/save_picture.h"

namespace {

// The tick count of the frame under way: frame i (from 0) at i × 1000 / 60
// milliseconds, cut to a whole millisecond, as the page's test counts.
std::uint64_t frame_ticks = 0;
std::uint64_t FrameTicks() { return frame_ticks; }

// `text` as a whole number up to `high`, or false.
bool ReadWhole(const char* text, unsigned long long high, unsigned long long& value) {
  char* end = nullptr;
  value = std::strtoull(text, &end, 10);
  return *text >= '0' && *text <= '9' && *end == '\0' && value <= high;
}

}  // namespace

int main(int argc, char** argv) {
  unsigned long long seed = 0;
  unsigned long long level = 0;
  unsigned long long frames = 0;
  if (argc != 5 || !ReadWhole(argv[1], 0xFFFFFFFFull, seed) ||
      !ReadWhole(argv[2], tarn::kLevelConfig.size() - 1, level) ||
      !ReadWhole(argv[3], 100000, frames) || frames == 0) {
    std::fprintf(stderr, "usage: %s SEED LEVEL FRAMES OUT.png (LEVEL 0 to %zu, FRAMES from 1)\n",
                 argv[0], tarn::kLevelConfig.size() - 1);
    return 2;
  }
  tarn::Engine engine("tarn", 1280, 720);
  engine.gui_settings.KeepNoFile();  // neither read nor leave a settings file
  engine.tick_source = FrameTicks;
  engine.pacer.enabled = false;  // frames as fast as they come, on any video driver
  // As the game starts, but on the given seed and row.
  tarn::App app{.seed = static_cast<std::uint32_t>(seed)};
  app.renderer.Regenerate(app.rng);
  app.level = level;  // set before the set-up, as the outcome windows do
  app.LoadLevel(level);
  for (unsigned long long i = 0; i < frames; ++i) {
    frame_ticks = i * 1000 / 60;
    engine.Step(app);
  }
  return tarn::SavePicture(engine.graphics.renderer, argv[4]) ? 0 : 1;
}
