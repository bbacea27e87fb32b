// The window follows the screen: the size a resizable window opens at on a
// display's usable area, and how the picture is scaled and placed in a window
// of any size.
#include "library/window_fit.h"

#include <gtest/gtest.h>

#include <string>

#include "library/graphics.h"

namespace {

using qor::Decorations;
using qor::Graphics;
using qor::Size;

constexpr Size kPicture{1280, 720};
constexpr Size kMinimum{320, 180};

TEST(WindowFit, OpensAtThePicturesSizeWhereItFitsAndNoLargerThanTheScreen) {
  const struct {
    std::string screen;
    Size area;                // the display's usable area
    Decorations decorations;  // what the window manager adds
    Size window;              // the client area the window opens with
  } kCases[] = {
      {"exactly the picture", {1280, 720}, {}, {1280, 720}},
      {"just too narrow", {1279, 720}, {}, {1279, 719}},
      {"just too short", {1280, 719}, {}, {1278, 719}},
      {"1366 x 768 with a title bar", {1366, 768}, {20, 1, 5, 1}, {1280, 720}},
      {"1366 x 768, panel and title bar", {1366, 740}, {24, 1, 4, 1}, {1265, 712}},
      {"1024 x 768", {1024, 768}, {}, {1024, 576}},
      {"1024 x 768 with a frame", {1024, 768}, {20, 1, 5, 1}, {1022, 574}},
      {"800 x 600", {800, 600}, {}, {800, 450}},
      {"a tall portrait screen", {768, 1366}, {}, {768, 432}},
      {"below the minimum", {200, 100}, {}, {320, 180}},
      {"3840 x 2160", {3840, 2160}, {}, {1280, 720}},
      {"no usable area reported", {0, 0}, {}, {1280, 720}},
  };
  for (const auto& row : kCases) {
    const qor::Placement placement =
        qor::PlaceWindow(0, 0, row.area, row.decorations, kPicture, 1, kMinimum);
    EXPECT_EQ(placement.size.width, row.window.width) << row.screen;
    EXPECT_EQ(placement.size.height, row.window.height) << row.screen;
    // Whatever fits at all lies wholly on the area, decorations included.
    if (row.window.width >= kMinimum.width && row.area.width > kMinimum.width &&
        row.area.height > kMinimum.height) {
      EXPECT_GE(placement.x - row.decorations.left, 0) << row.screen;
      EXPECT_GE(placement.y - row.decorations.top, 0) << row.screen;
      EXPECT_LE(placement.x + placement.size.width + row.decorations.right, row.area.width)
          << row.screen;
      EXPECT_LE(placement.y + placement.size.height + row.decorations.bottom, row.area.height)
          << row.screen;
    }
  }
}

TEST(WindowFit, TheFrameIsCentredOnTheUsableArea) {
  // A usable area that starts beside a 48-pixel panel on the left and below a
  // 32-pixel one at the top.
  const qor::Placement placement =
      qor::PlaceWindow(48, 32, Size{1024, 736}, Decorations{20, 2, 6, 2}, kPicture, 1, kMinimum);
  EXPECT_EQ(placement.size.width, 1020);
  EXPECT_EQ(placement.size.height, 573);
  EXPECT_EQ(placement.x, 48 + 2);
  EXPECT_EQ(placement.y, 32 + (736 - 573 - 26) / 2 + 20);
}

TEST(WindowFit, AScaledWindowOpensAtItsScaleWhereThatFits) {
  EXPECT_EQ(qor::FitWindow(Size{2560, 1440}, kPicture, 2, kMinimum).width, 2560);
  EXPECT_EQ(qor::FitWindow(Size{2000, 1440}, kPicture, 2, kMinimum).width, 2000);
  EXPECT_EQ(qor::FitWindow(Size{2000, 1440}, kPicture, 2, kMinimum).height, 1125);
}

// A resizable context under the dummy driver: the window is given each size
// as a window manager would, and the renderer's scale and the picture's
// top-left corner in the window are read back.
TEST(WindowFit, ThePictureIsWholeAndCentredInAWindowOfAnySize) {
  const struct {
    Size window;
    float scale;
    int left, top;  // the picture's corner in window pixels
  } kCases[] = {
      {{320, 180}, 0.25f, 0, 0},
      {{1024, 576}, 0.8f, 0, 0},
      {{1024, 768}, 0.8f, 0, 96},  // bars above and below
      {{1000, 800}, 0.78125f, 0, 119},
      {{1279, 720}, 1279.0f / 1280.0f, 0, 0},
      {{1280, 719}, 719.0f / 720.0f, 1, 0},  // bars a pixel wide at the sides
      {{1280, 720}, 1.0f, 0, 0},
      {{1281, 721}, 1.0f, 0, 0},
      {{1366, 768}, 1.0f, 43, 24},
      {{2560, 1421}, 1.0f, 640, 350},  // maximised on 2560 x 1440
      {{2560, 1440}, 2.0f, 0, 0},
      {{3000, 1700}, 2.0f, 220, 130},
      {{3840, 2160}, 3.0f, 0, 0},
  };
  Graphics graphics(Graphics::Config{.title = "test",
                                     .width = 1280,
                                     .height = 720,
                                     .resizable = true,
                                     .min_width = 320,
                                     .min_height = 180});
  for (const auto& row : kCases) {
    SDL_SetWindowSize(graphics.window, row.window.width, row.window.height);
    SDL_PumpEvents();
    float scale_x = 0.0f;
    float scale_y = 0.0f;
    SDL_RenderGetScale(graphics.renderer, &scale_x, &scale_y);
    int left = -1;
    int top = -1;
    SDL_RenderLogicalToWindow(graphics.renderer, 0.0f, 0.0f, &left, &top);
    const std::string size =
        std::to_string(row.window.width) + "x" + std::to_string(row.window.height);
    EXPECT_FLOAT_EQ(scale_x, row.scale) << size;
    EXPECT_FLOAT_EQ(scale_y, row.scale) << size;
    EXPECT_EQ(left, row.left) << size;
    EXPECT_EQ(top, row.top) << size;
  }
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

// The library's defaults keep a fixed window: not resizable, no smaller than
// the picture, and the picture at whole multiples whatever size the window is
// given, even below the picture's own (the minimum is lowered here so that
// the window really gets that size).
TEST(WindowFit, TheDefaultWindowKeepsItsSize) {
  Graphics graphics(Graphics::Config{.title = "test", .width = 1280, .height = 720});
  EXPECT_EQ(SDL_GetWindowFlags(graphics.window) & SDL_WINDOW_RESIZABLE, 0u);
  int width = 0;
  int height = 0;
  SDL_GetWindowMinimumSize(graphics.window, &width, &height);
  EXPECT_EQ(width, 1280);
  EXPECT_EQ(height, 720);
  SDL_SetWindowMinimumSize(graphics.window, 1, 1);
  const struct {
    Size window;
    float scale;
  } kCases[] = {{{1024, 576}, 1.0f}, {{2560, 1600}, 2.0f}};
  for (const auto& row : kCases) {
    SDL_SetWindowSize(graphics.window, row.window.width, row.window.height);
    SDL_PumpEvents();
    SDL_GetWindowSize(graphics.window, &width, &height);
    ASSERT_EQ(width, row.window.width);
    ASSERT_EQ(height, row.window.height);
    float scale = 0.0f;
    SDL_RenderGetScale(graphics.renderer, &scale, nullptr);
    EXPECT_EQ(scale, row.scale) << width << "x" << height;
    EXPECT_EQ(SDL_RenderGetIntegerScale(graphics.renderer), SDL_TRUE);
  }
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

}  // namespace
