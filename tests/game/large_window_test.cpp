// The frame in a window of another size than the logical picture, as the
// player, a maximise or a switch to full screen leaves it: the picture is
// enlarged by the renderer's whole-number scale, or scaled down below the
// picture's size, board and GUI included, and the GUI's buttons answer where
// they are drawn.
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <cstdint>
#include <memory>
#include <string>

#include "game/frame/engine.h"
#include "tests/game/play_fixture.h"
#include "tests/support/pixels.h"

namespace {

using tarn::testing::StepFrame;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// An engine whose window has been made width × height, and a level 0 App on
// a solved board, so the "Success" window is up over board and HUD.
struct Game {
  tarn::Engine engine{"tarn", kWidth, kHeight};
  std::unique_ptr<tarn::App> app = tarn::testing::MakeLevel0App(5);

  Game(int width, int height) {
    tarn::testing::PrepareEngine(engine);
    SDL_SetWindowSize(engine.graphics.window, width, height);
    tarn::testing::SetStraightBoard(*app, 5, 5);
    app->cursor = {1, 2};
    for (int frame = 0; frame < 3; ++frame) StepFrame(engine, *app, 16);
    // The GUI fades its dimming behind a modal window in by real time (the
    // back end's own clock): a quarter of a second completes it.
    SDL_Delay(250);
    StepFrame(engine, *app, 16);
  }
};

// True when no channel of the two 0xRRGGBBAA colours differs by more than 8.
bool Near(std::uint32_t a, std::uint32_t b) {
  for (int shift = 0; shift < 32; shift += 8) {
    const int channel_a = static_cast<int>((a >> shift) & 255);
    const int channel_b = static_cast<int>((b >> shift) & 255);
    if (channel_a - channel_b > 8 || channel_b - channel_a > 8) return false;
  }
  return true;
}

TEST(LargeWindow, TwiceTheSizeShowsTheSameFrameEnlarged) {
  const tarn::testing::ScopedSourceDir source_dir;
  qor::test::Pixels small;
  {
    Game game(kWidth, kHeight);
    ASSERT_TRUE(tarn::testing::WindowShown("Success"));
    small = qor::test::ReadPixels(game.engine.graphics.renderer, {0, 0, kWidth, kHeight});
  }
  Game game(2 * kWidth, 2 * kHeight);
  const qor::test::Pixels large =
      qor::test::ReadPixels(game.engine.graphics.renderer, {0, 0, 2 * kWidth, 2 * kHeight});

  // Every square of 2 × 2 pixels shows one pixel of the small frame, up to
  // the rounding of SDL's scaled blending; tiles, drawn at twice their fit's
  // scale, may also round differently along their edges. The HUD strip is
  // enlarged exactly.
  int differing = 0;
  int differing_in_hud = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      if (Near(large.At(2 * x + 1, 2 * y + 1), small.At(x, y))) continue;
      ++differing;
      if (y >= kHeight - 128) ++differing_in_hud;
    }
  }
  EXPECT_EQ(differing_in_hud, 0);
  EXPECT_LT(differing, kWidth * kHeight / 40) << "of " << kWidth * kHeight;
}

// At whole factors and below the picture's size, with bars or without, the
// GUI is laid out in the picture's units (the window's size over the scale)
// and the button is pressed where it shows.
TEST(LargeWindow, TheOutcomeWindowsButtonAnswersWhereItIsDrawn) {
  const struct {
    int width, height;
    float display_width;  // the GUI's display, in the picture's units
  } kCases[] = {
      {2 * kWidth, 2 * kHeight, 1280.0f},
      {3000, 1700, 1500.0f},
      {1024, 576, 1280.0f},
      {1000, 800, 1280.0f},
      {320, 180, 1280.0f},
  };
  for (const auto& row : kCases) {
    Game game(row.width, row.height);
    const std::string size = std::to_string(row.width) + "x" + std::to_string(row.height);
    ASSERT_TRUE(tarn::testing::WindowShown("Success")) << size;
    EXPECT_FLOAT_EQ(ImGui::GetIO().DisplaySize.x, row.display_width) << size;
    ASSERT_TRUE(tarn::testing::PressWindowButton(game.engine, *game.app, "Success")) << size;
    EXPECT_EQ(game.app->level, 1u) << size;
  }
}

// The outcome window stands centred on the picture, with its button there to
// press, after the window changed size under it: shown maximised on a
// 2560 x 1440 screen, then restored.
TEST(LargeWindow, TheOutcomeWindowStaysOnThePictureAfterAResize) {
  const tarn::testing::ScopedSourceDir source_dir;
  Game game(2560, 1421);
  ASSERT_TRUE(tarn::testing::WindowShown("Success"));
  SDL_SetWindowSize(game.engine.graphics.window, kWidth, kHeight);
  for (int frame = 0; frame < 2; ++frame) StepFrame(game.engine, *game.app, 16);
  ASSERT_TRUE(tarn::testing::WindowShown("Success"));
  const ImGuiWindow* window = ImGui::FindWindowByName("Success");
  EXPECT_NEAR(window->Pos.x + window->Size.x * 0.5f, kWidth * 0.5f, 1.0f);
  EXPECT_NEAR(window->Pos.y + window->Size.y * 0.5f, kHeight * 0.5f, 1.0f);
  ASSERT_TRUE(tarn::testing::PressWindowButton(game.engine, *game.app, "Success"));
  EXPECT_EQ(game.app->level, 1u);
}

}  // namespace
