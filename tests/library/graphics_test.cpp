/*
 * Tests the Graphics context on its own: window and renderer setup under a scale, clearing, filled
 * and outlined rectangles, the colour left set on the renderer, alpha blending, clipping and the
 * full-screen toggle. Each test builds its own context and reads the picture back in RGBA8888,
 * where the word's top byte is red and its bottom byte alpha. Expected colours are therefore the
 * same words the code passes in.
 */
#include "library/graphics.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using qor::Graphics;

// A small headless context: under SDL's dummy driver it runs on the software
// renderer, whose pixels read back exactly.
Graphics::Config SmallConfig() { return Graphics::Config{.title = "test", .width = 32, .height = 24}; }

// Reads a single pixel, so a pitch of 4 bytes covers its one-pixel row.
std::uint32_t PixelAt(Graphics& g, int x, int y) {
  std::uint32_t pixel = 0;
  const SDL_Rect rect{x, y, 1, 1};
  SDL_RenderReadPixels(g.renderer, &rect, SDL_PIXELFORMAT_RGBA8888, &pixel, 4);
  return pixel;
}

// Every pixel whose colour is `colour`, as (x, y) pairs in row order.
std::vector<std::pair<int, int>> PixelsOf(Graphics& g, std::uint32_t colour) {
  const int w = g.config.width;
  const int h = g.config.height;
  // One 32-bit word per pixel and w × 4 bytes per row, top row first. Matches are collected in
  // that row order, so a result compares with RectOutline's list using ==.
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w * h));
  SDL_RenderReadPixels(g.renderer, nullptr, SDL_PIXELFORMAT_RGBA8888, pixels.data(), w * 4);
  std::vector<std::pair<int, int>> found;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (pixels[static_cast<std::size_t>(y * w + x)] == colour) found.emplace_back(x, y);
  return found;
}

// Border points of the w × h box in row order; for (2, 3, 4, 5) that is 4 × 5 − 2 × 3 = 14 points.
std::vector<std::pair<int, int>> RectOutline(int x, int y, int w, int h) {
  std::vector<std::pair<int, int>> points;
  for (int py = y; py < y + h; ++py)
    for (int px = x; px < x + w; ++px)
      if (py == y || py == y + h - 1 || px == x || px == x + w - 1) points.emplace_back(px, py);
  return points;
}

TEST(GraphicsContext, FallsBackToTheSoftwareRendererWithoutAcceleration) {
  Graphics g(SmallConfig());
  ASSERT_NE(g.window, nullptr);
  ASSERT_NE(g.renderer, nullptr);
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(g.renderer, &info);
  EXPECT_EQ(std::string(info.name), "software");
  int w = 0, h = 0;
  SDL_RenderGetLogicalSize(g.renderer, &w, &h);
  EXPECT_EQ(w, 32);
  EXPECT_EQ(h, 24);
  // Integer scaling keeps the 32 × 24 logical picture at whole multiples inside the window.
  EXPECT_EQ(SDL_RenderGetIntegerScale(g.renderer), SDL_TRUE);
  SDL_GetWindowSize(g.window, &w, &h);
  EXPECT_EQ(w, 32);
  EXPECT_EQ(h, 24);
}

TEST(GraphicsContext, WindowSizeFollowsTheScale) {
  Graphics g(Graphics::Config{.title = "test", .width = 32, .height = 24, .scale = 3});
  int w = 0, h = 0;
  SDL_GetWindowSize(g.window, &w, &h);
  // The window is the configured size times the scale, 32 × 3 by 24 × 3, while its minimum stays
  // the logical 32 × 24.
  EXPECT_EQ(w, 96);
  EXPECT_EQ(h, 72);
  SDL_GetWindowMinimumSize(g.window, &w, &h);
  EXPECT_EQ(w, 32);
  EXPECT_EQ(h, 24);
}

TEST(GraphicsContext, ClearFillsWithTheColourWord) {
  Graphics g(SmallConfig());
  g.Clear(0x000000FF);
  EXPECT_EQ(PixelsOf(g, 0x000000FF).size(), 32u * 24u);
  g.Clear(0xFFFFFFFF);
  EXPECT_EQ(PixelsOf(g, 0xFFFFFFFF).size(), 32u * 24u);
  g.Clear(0x123456FF);  // red in the top byte, alpha in the bottom one
  EXPECT_EQ(PixelAt(g, 5, 5), 0x123456FFu);
}

TEST(GraphicsContext, DrawRectFillsOrOutlines) {
  Graphics g(SmallConfig());
  g.Clear(0x000000FF);
  g.DrawRect(Graphics::Rect{2, 3, 4, 5}, 0xFF0000FF, true);
  // 4 × 5 = 20 pixels. (5, 7) is the last inside pixel, at x 2 + 4 − 1 and y 3 + 5 − 1, and (6, 7)
  // is just past it.
  EXPECT_EQ(PixelsOf(g, 0xFF0000FF).size(), 20u);
  EXPECT_EQ(PixelAt(g, 2, 3), 0xFF0000FFu);
  EXPECT_EQ(PixelAt(g, 5, 7), 0xFF0000FFu);
  EXPECT_EQ(PixelAt(g, 6, 7), 0x000000FFu);

  g.Clear(0x000000FF);
  g.DrawRect(Graphics::Rect{2, 3, 4, 5}, 0x00FF00FF, false);
  EXPECT_EQ(PixelsOf(g, 0x00FF00FF), RectOutline(2, 3, 4, 5));
}

TEST(GraphicsContext, DrawRectByCornersTakesTheSecondCornerAsJustOutside) {
  Graphics g(SmallConfig());
  g.Clear(0x000000FF);
  g.DrawRect(Graphics::Point{10, 10}, Graphics::Point{20, 15}, 0x0000FFFF, false);
  // From (10, 10) to (20, 15) the box is 10 wide and 5 high, so column 20 and row 15 stay black.
  EXPECT_EQ(PixelsOf(g, 0x0000FFFF), RectOutline(10, 10, 10, 5));
}

TEST(GraphicsContext, ColourStaysSetForDrawsWithoutAColourOfTheirOwn) {
  Graphics g(SmallConfig());
  g.Clear(0x000000FF);
  g.SetColor(0xFF00FFFF);
  EXPECT_EQ(PixelsOf(g, 0xFF00FFFF).size(), 0u);  // setting a colour draws nothing
  // A raw SDL point takes whatever colour is set on the renderer, so it shows SetColor's effect.
  SDL_RenderDrawPoint(g.renderer, 1, 1);
  EXPECT_EQ(PixelAt(g, 1, 1), 0xFF00FFFFu);
  g.DrawRect(Graphics::Rect{4, 4, 1, 1}, 0x00FFFFFF, true);
  SDL_RenderDrawPoint(g.renderer, 2, 2);  // the rectangle's colour is left set
  EXPECT_EQ(PixelAt(g, 2, 2), 0x00FFFFFFu);
}

TEST(GraphicsContext, ColoursBlendByTheirAlphaByte) {
  Graphics g(SmallConfig());
  g.Clear(0x000000FF);
  g.DrawRect(Graphics::Rect{0, 0, 1, 1}, 0xFFFFFF80, true);
  const std::uint32_t pixel = PixelAt(g, 0, 0);
  // White at alpha 0x80 over black gives about 255 × 128 / 255 = 128 in the red byte; one step of
  // rounding either way is allowed.
  EXPECT_NEAR(static_cast<int>(pixel >> 24), 128, 1);
}

TEST(GraphicsContext, ClippingLimitsDrawingUntilDisabled) {
  Graphics g(SmallConfig());
  g.Clear(0x000000FF);
  EXPECT_FALSE(g.ClippingEnabled());
  g.EnableClipping(Graphics::Point{4, 4}, Graphics::Point{8, 6});
  EXPECT_TRUE(g.ClippingEnabled());
  g.DrawRect(Graphics::Rect{0, 0, 32, 24}, 0xFF0000FF, true);
  EXPECT_EQ(PixelsOf(g, 0xFF0000FF).size(), 8u);  // the 4 × 2 clip rectangle
  EXPECT_EQ(PixelAt(g, 4, 4), 0xFF0000FFu);
  // The second corner is exclusive here too, so (8, 6) stays black.
  EXPECT_EQ(PixelAt(g, 8, 6), 0x000000FFu);

  g.DisableClipping();
  EXPECT_FALSE(g.ClippingEnabled());
  g.DrawRect(Graphics::Rect{0, 0, 32, 24}, 0x00FF00FF, true);
  EXPECT_EQ(PixelsOf(g, 0x00FF00FF).size(), 32u * 24u);

  // The rectangle form is checked only for turning clipping on.
  g.EnableClipping(Graphics::Rect{1, 1, 2, 2});
  EXPECT_TRUE(g.ClippingEnabled());
}

TEST(GraphicsContext, FullScreenToggledTwiceRestoresTheWindow) {
  Graphics g(Graphics::Config{.title = "test", .width = 32, .height = 24, .scale = 2});
  g.ToggleFullScreen();
  EXPECT_TRUE(g.config.fullscreen);
  g.ToggleFullScreen();
  EXPECT_FALSE(g.config.fullscreen);
  int w = 0, h = 0;
  SDL_GetWindowSize(g.window, &w, &h);
  // The window is back to 2 × 32 by 2 × 24, and the fullscreen-desktop flag must also be gone.
  EXPECT_EQ(w, 64);
  EXPECT_EQ(h, 48);
  SDL_GetWindowMinimumSize(g.window, &w, &h);
  EXPECT_EQ(w, 32);
  EXPECT_EQ(h, 24);
  EXPECT_EQ(SDL_GetWindowFlags(g.window) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
}

}  // namespace
