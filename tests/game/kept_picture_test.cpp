// The game's frames redrawn in part over the picture the screen kept show,
// frame for frame, what frames drawn whole show: at rest, with the keyboard
// cursor, while a tile turns, with the "Failure" window up, and after its
// button started the level again.
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <cstdint>
#include <vector>

#include "game/frame/engine.h"
#include "tests/game/play_fixture.h"

namespace {

using tarn::testing::StepFrame;

// A fingerprint of every pixel of the picture (FNV-1a over the words).
std::uint64_t PictureFingerprint(SDL_Renderer* renderer) {
  std::vector<std::uint32_t> pixels(1280 * 720);
  SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA8888, pixels.data(), 1280 * 4);
  std::uint64_t hash = 1469598103934665603ull;
  for (const std::uint32_t pixel : pixels) hash = (hash ^ pixel) * 1099511628211ull;
  return hash;
}

struct PlayedFrames {
  std::vector<std::uint64_t> pictures;  // after each frame

  int drawn_in_part = 0;  // frames that redrew less than the picture
};

PlayedFrames Play(bool redraw_changes_only) {
  tarn::Engine engine{"tarn", 1280, 720};
  tarn::testing::PrepareEngine(engine);
  engine.graphics.config.redraw_changes_only = redraw_changes_only;
  auto app = tarn::testing::MakeLevel0App(5);
  PlayedFrames run;
  const auto frame = [&] {
    StepFrame(engine, *app, 16);
    run.pictures.push_back(PictureFingerprint(engine.graphics.renderer));

    if (!engine.graphics.last_redrawn_whole) ++run.drawn_in_part;
  };
  for (int i = 0; i < 10; ++i) frame();
  tarn::testing::PushKey(SDLK_RIGHT);  // the cursor shows
  for (int i = 0; i < 3; ++i) frame();
  tarn::testing::PushKey(SDLK_SPACE);  // and its tile turns
  for (int i = 0; i < 20; ++i) frame();
  app->time_left = -1.0;  // "Failure"
  for (int i = 0; i < 30; ++i) {
    // The GUI fades the picture's dimming under the window in on the
    // platform back end's clock, the machine's and not the test's: it is
    // shown faded in at once, so that both runs draw the same frames.
    GImGui->DimBgRatio = 1.0f;
    frame();
  }
  EXPECT_TRUE(tarn::testing::WindowShown("Failure"));
  EXPECT_TRUE(tarn::testing::PressWindowButton(engine, *app, "Failure"));
  for (int i = 0; i < 10; ++i) frame();
  return run;
}

TEST(KeptPicture, FramesRedrawnInPartShowTheFramesDrawnWhole) {
  const tarn::testing::ScopedSourceDir source;
  const PlayedFrames whole = Play(false);
  const PlayedFrames in_part = Play(true);
  ASSERT_EQ(whole.pictures.size(), in_part.pictures.size());
  for (std::size_t i = 0; i < whole.pictures.size(); ++i) {
    EXPECT_EQ(whole.pictures[i], in_part.pictures[i]) << "frame " << i;
  }
  // At rest, and with the window up, most frames redraw a part.
  EXPECT_GT(in_part.drawn_in_part, 50);
}

}  // namespace
