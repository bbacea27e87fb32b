/*
 * Draws lines, pixels, circles and triangles through Graphics onto a 64 x 64 window cleared to
 * black and reads the pixels back. One test checks exact pixel sets for hand-worked shapes, one
 * checks which colour each primitive draws in, and two use seeded random shapes to check that a
 * line is the same either way round and that a filled triangle lights no pixel twice.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <random>
#include <set>
#include <utility>

#include "library/graphics.h"
#include "tests/support/pixels.h"

namespace qor {
namespace {

using Points = std::set<std::pair<int, int>>;
using P = Graphics::Point;

constexpr unsigned kWhite = 0xFFFFFFFF;

// Each test gets a fresh 64 x 64 Graphics; Lit gives the points test::LitPoints reports over the
// whole window.
class Primitives : public ::testing::Test {
 protected:
  // Lit compares positions only, so shapes are checked for where they land, not their colour.
  Points Lit() { return test::LitPoints(g.renderer, {0, 0, 64, 64}); }

  Graphics g{Graphics::Config{.title = "t", .width = 64, .height = 64}};
};

struct Shape {
  const char* what;
  std::function<void(Graphics&)> draw;
  Points expected;
};

// In the first line y at x = 2 is 0.5, which rounds to 1 and gives (2, 1). In the steep line x at
// y = 12 is 9.5, rounding to 10. In the line from (-1, 0) to (0, 4), x at y = 2 is -0.5, rounding
// to -1 and off the picture, while at y = 3 it is -0.25, rounding to 0.
TEST_F(Primitives, PlotExactlyThesePixels) {
  const Shape shapes[] = {
      {"line (0,0)-(4,1): 0.5 rounds up",
       [](Graphics& gfx) { gfx.DrawLine(P{0, 0}, P{4, 1}, kWhite); },
       {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}}},
      {"the same line reversed",
       [](Graphics& gfx) { gfx.DrawLine(P{4, 1}, P{0, 0}, kWhite); },
       {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}}},
      {"diagonal", [](Graphics& gfx) { gfx.DrawLine(P{0, 0}, P{2, 2}, kWhite); },
       {{0, 0}, {1, 1}, {2, 2}}},
      {"steep line, x rounds half away from zero",
       [](Graphics& gfx) { gfx.DrawLine(P{10, 10}, P{9, 14}, kWhite); },
       {{10, 10}, {10, 11}, {10, 12}, {9, 13}, {9, 14}}},
      {"line partly above the picture: -0.5 rounds to -1",
       [](Graphics& gfx) { gfx.DrawLine(P{-1, 0}, P{0, 4}, kWhite); },
       {{0, 3}, {0, 4}}},
      {"line of one point", [](Graphics& gfx) { gfx.DrawLine(P{3, 3}, P{3, 3}, kWhite); }, {{3, 3}}},
      {"pixel", [](Graphics& gfx) { gfx.DrawPixel(P{5, 6}, kWhite); }, {{5, 6}}},
      {"circle of radius 0", [](Graphics& gfx) { gfx.DrawCircle(P{8, 8}, 0, kWhite, false); },
       {{8, 8}}},
      {"disc of radius 0", [](Graphics& gfx) { gfx.DrawCircle(P{8, 8}, 0, kWhite, true); }, {{8, 8}}},
      {"circle of radius 1", [](Graphics& gfx) { gfx.DrawCircle(P{8, 8}, 1, kWhite, false); },
       {{7, 8}, {9, 8}, {8, 7}, {8, 9}}},
      {"circle of radius 2", [](Graphics& gfx) { gfx.DrawCircle(P{8, 8}, 2, kWhite, false); },
       {{6, 8}, {10, 8}, {8, 6}, {8, 10}, {7, 7}, {9, 7}, {7, 9}, {9, 9}}},
      {"circle of radius 4: the error is weighed against x",
       [](Graphics& gfx) { gfx.DrawCircle(P{8, 8}, 4, kWhite, false); },
       {{4, 8}, {12, 8}, {8, 4}, {8, 12},                                   //
        {4, 7}, {4, 9}, {12, 7}, {12, 9}, {7, 4}, {9, 4}, {7, 12}, {9, 12},  //
        {5, 6}, {5, 10}, {11, 6}, {11, 10}, {6, 5}, {10, 5}, {6, 11}, {10, 11}}},
      {"disc of radius 1", [](Graphics& gfx) { gfx.DrawCircle(P{8, 8}, 1, kWhite, true); },
       {{7, 8}, {8, 8}, {9, 8}, {8, 7}, {8, 9}}},
      {"disc of radius 2", [](Graphics& gfx) { gfx.DrawCircle(P{8, 8}, 2, kWhite, true); },
       {{6, 8}, {7, 8}, {8, 8}, {9, 8}, {10, 8}, {8, 6}, {8, 10},  //
        {7, 7}, {8, 7}, {9, 7}, {7, 9}, {8, 9}, {9, 9}}},
      {"negative radius", [](Graphics& gfx) { gfx.DrawCircle(P{8, 8}, -1, kWhite, true); }, {}},
      {"filled triangle with a flat top: its top row stays empty",
       [](Graphics& gfx) { gfx.DrawTriangle(P{0, 0}, P{4, 0}, P{2, 4}, kWhite, true); },
       {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {1, 2}, {2, 2}, {3, 2}, {2, 3}, {3, 3}, {2, 4}}},
      {"filled triangle with a flat bottom",
       [](Graphics& gfx) { gfx.DrawTriangle(P{2, 4}, P{0, 0}, P{4, 4}, kWhite, true); },
       {{0, 0}, {1, 1}, {1, 2}, {2, 2}, {2, 3}, {3, 3}, {2, 4}, {3, 4}, {4, 4}}},
      {"filled triangle split at its middle corner",
       [](Graphics& gfx) { gfx.DrawTriangle(P{4, 4}, P{0, 2}, P{2, 0}, kWhite, true); },
       {{2, 0}, {1, 1}, {2, 1}, {3, 1}, {0, 2}, {1, 2}, {2, 2}, {3, 2},
        {2, 3}, {3, 3}, {4, 3}, {4, 4}}},
      {"filled triangle on one row: the first corner only",
       [](Graphics& gfx) { gfx.DrawTriangle(P{1, 5}, P{6, 5}, P{3, 5}, kWhite, true); },
       {{1, 5}}},
      {"triangle outline",
       [](Graphics& gfx) { gfx.DrawTriangle(P{0, 0}, P{4, 0}, P{2, 4}, kWhite, false); },
       {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {4, 1}, {3, 2}, {3, 3}, {2, 4},
        {1, 1}, {1, 2}, {2, 3}}},
  };
  // Clearing before each shape leaves only that shape's pixels lit.
  for (const Shape& shape : shapes) {
    SCOPED_TRACE(shape.what);
    g.Clear(0x000000FF);
    shape.draw(g);
    EXPECT_EQ(Lit(), shape.expected);
  }
}

TEST_F(Primitives, DrawInTheColourTheyWereGivenOrTheCurrentOne) {
  g.Clear(0x000000FF);
  // A negative radius draws nothing, yet the renderer's draw colour is still set; 0x12345678 reads
  // back as red 0x12, green 0x34, blue 0x56, alpha 0x78.
  g.DrawCircle(P{8, 8}, -3, 0x12345678, false);
  Uint8 r = 0;
  Uint8 gr = 0;
  Uint8 b = 0;
  Uint8 a = 0;
  SDL_GetRenderDrawColor(g.renderer, &r, &gr, &b, &a);
  EXPECT_EQ((std::array<int, 4>{r, gr, b, a}), (std::array<int, 4>{0x12, 0x34, 0x56, 0x78}));

  // Each of these four takes its own colour, while the three calls after SetColor draw in the
  // current one.
  g.DrawPixel(P{0, 0}, 0xFF0000FF);
  g.DrawLine(P{0, 1}, P{1, 1}, 0x00FF00FF);
  g.DrawCircle(P{5, 5}, 1, 0x0000FFFF, true);
  g.DrawTriangle(P{10, 0}, P{12, 0}, P{10, 2}, 0xFFFF00FF, false);
  g.SetColor(0x00FFFFFF);
  g.DrawLinePrim(P{0, 3}, P{0, 3});
  g.DrawTriangleTop(P{20, 0}, P{19, 1}, P{21, 1});
  g.DrawTriangleBottom(P{30, 0}, P{32, 0}, P{31, 1});
  const test::Pixels p = test::ReadPixels(g.renderer, {0, 0, 64, 64});
  EXPECT_EQ(p.At(0, 0), 0xFF0000FFu);
  EXPECT_EQ(p.At(1, 1), 0x00FF00FFu);
  EXPECT_EQ(p.At(5, 5), 0x0000FFFFu);
  // (11, 0) lies on the outline's top edge between (10, 0) and (12, 0).
  EXPECT_EQ(p.At(11, 0), 0xFFFF00FFu);
  EXPECT_EQ(p.At(0, 3), 0x00FFFFFFu);
  EXPECT_EQ(p.At(20, 0), 0x00FFFFFFu);
  EXPECT_EQ(p.At(21, 1), 0x00FFFFFFu);
  EXPECT_EQ(p.At(31, 1), 0x00FFFFFFu);
  // The bottom half leaves the row of its first two corners empty.
  EXPECT_EQ(p.At(30, 0), 0x000000FFu);
}

TEST_F(Primitives, ALineHasOnePixelPerStepOfItsLongerSideEitherWayRound) {
  // A fixed seed gives the same 400 segments on each run.
  std::mt19937 rng(20240601);
  std::uniform_int_distribution<int> coordinate(0, 63);
  for (int trial = 0; trial < 400; ++trial) {
    const P a{coordinate(rng), coordinate(rng)};
    const P b{coordinate(rng), coordinate(rng)};
    SCOPED_TRACE(::testing::Message() << "(" << a.x << ", " << a.y << ")-(" << b.x << ", " << b.y
                                      << ")");
    g.Clear(0x000000FF);
    g.DrawLine(a, b, kWhite);
    const Points forward = Lit();
    g.Clear(0x000000FF);
    g.DrawLine(b, a, kWhite);
    const Points backward = Lit();

    // The line from (0, 0) to (4, 1) takes 4 steps, so 5 pixels, as in the hand-worked shapes.
    const int steps = std::max(std::abs(a.x - b.x), std::abs(a.y - b.y));
    EXPECT_EQ(forward.size(), static_cast<std::size_t>(steps + 1));
    EXPECT_EQ(forward, backward);
    EXPECT_EQ(forward.count({a.x, a.y}), 1u);
    EXPECT_EQ(forward.count({b.x, b.y}), 1u);
  }
}

TEST_F(Primitives, AFilledTriangleCoversEachPixelOnce) {
  // Half-transparent white over black: a pixel filled twice would come out
  // lighter than one filled once.
  std::mt19937 rng(77);
  std::uniform_int_distribution<int> coordinate(0, 63);
  for (int trial = 0; trial < 200; ++trial) {
    const P a{coordinate(rng), coordinate(rng)};
    const P b{coordinate(rng), coordinate(rng)};
    const P c{coordinate(rng), coordinate(rng)};
    SCOPED_TRACE(::testing::Message() << "(" << a.x << ", " << a.y << ") (" << b.x << ", " << b.y
                                      << ") (" << c.x << ", " << c.y << ")");
    g.Clear(0x000000FF);
    // The alpha of 0x80 makes a pixel drawn twice blend to a second, lighter colour.
    g.DrawTriangle(a, b, c, 0xFFFFFF80, true);
    const test::Pixels p = test::ReadPixels(g.renderer, {0, 0, 64, 64});
    std::set<std::uint32_t> colours(p.rgba.begin(), p.rgba.end());
    colours.erase(0x000000FF);
    // Black is taken out first, so at most one other colour may remain.
    EXPECT_LE(colours.size(), 1u);
    const int bottom = std::max({a.y, b.y, c.y});
    // The lowest row always holds at least one pixel.
    bool bottom_row_lit = false;
    for (int x = 0; x < 64; ++x) bottom_row_lit |= p.At(x, bottom) != 0x000000FF;
    EXPECT_TRUE(bottom_row_lit);
  }
}

}  // namespace
}  // namespace qor
