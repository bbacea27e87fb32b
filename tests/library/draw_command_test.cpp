/*
 * Tests Graphics::DrawCommand, built from a named image or an owned texture, a source and a
 * destination rectangle and draw parameters, whose chained rvalue setters only change its params;
 * the tests expect it to draw when it is destroyed. Each test gets a 32 × 32 picture cleared to
 * opaque black and a content folder holding a 4 × 2 white PNG, then reads pixels back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <utility>

#include "library/graphics.h"
#include "tests/support/content_dir.h"
#include "tests/support/pixels.h"

namespace qor {
namespace {

using Points = std::set<std::pair<int, int>>;

class DrawCommandTest : public ::testing::Test {
 protected:
  // Members are built before this body runs, so g already exists when white.png is written; the
  // image is only named later, when a command is made.
  DrawCommandTest() {
    test::WriteSolidPng(dir.Content("white.png"), 4, 2, 0xFFFFFFFF);
    g.Clear(0x000000FF);
  }

  Graphics::DrawCommand White(Graphics::Rect dst) {
    return Graphics::DrawCommand(g, std::string("white.png"), {0, 0, dst.w, dst.h}, dst,
                                 Graphics::DrawParams{});
  }
  Points Lit() { return test::LitPoints(g.renderer, {0, 0, 32, 32}); }
  // Half-open on both axes: Box(8, 10, 2, 4) holds x 8..9 and y 10..13, eight points in all.
  static Points Box(int x, int y, int w, int h) {
    Points points;
    for (int j = y; j < y + h; ++j) {
      for (int i = x; i < x + w; ++i) points.emplace(i, j);
    }
    return points;
  }

  test::ScopedContentDir dir;
  Graphics g{Graphics::Config{.title = "t", .width = 32, .height = 32}};
};

TEST_F(DrawCommandTest, SettersOnlyChangeTheParameters) {
  {
    Graphics::DrawCommand c = White({10, 10, 4, 2});
    // pi/2 radians is stored as 90 degrees, and 0x8ab060ff splits into the bytes 138, 176, 96 and
    // an alpha of 255.
    std::move(c).SetColor(0x8ab060ff).Rotate(std::numbers::pi / 2).SetCenter({2, 1});
    EXPECT_DOUBLE_EQ(c.params.red, 138 / 255.0);
    EXPECT_DOUBLE_EQ(c.params.green, 176 / 255.0);
    EXPECT_DOUBLE_EQ(c.params.blue, 96 / 255.0);
    EXPECT_EQ(c.params.alpha, 1.0);  // exactly: no alpha modulation happens
    EXPECT_DOUBLE_EQ(c.params.angle, 90.0);
    EXPECT_EQ(c.params.center.x, 2);
    EXPECT_EQ(c.params.center.y, 1);
    std::move(c).FlipHorizontal();
    EXPECT_TRUE(c.params.flip_horizontal);
    std::move(c).FlipHorizontal();
    EXPECT_FALSE(c.params.flip_horizontal);
    // Nothing is drawn before the command is destroyed.
    EXPECT_TRUE(Lit().empty());
  }
  // Leaving the block destroys c, and only then does the white image appear.
  EXPECT_FALSE(Lit().empty());
}

TEST_F(DrawCommandTest, RotatesAboutTheGivenCentre) {
  struct Row {
    const char* what;
    bool set_centre;
    Graphics::Point centre;
    Points expected;
  };
  // A 4 × 2 image at (10, 10) turned a quarter turn clockwise.
  const Row rows[] = {
      {"about the destination's corner by default", false, {}, Box(8, 10, 2, 4)},
      {"about its middle", true, {2, 1}, Box(11, 9, 2, 4)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    g.Clear(0x000000FF);
    if (row.set_centre) {
      // About (2, 1), the image's middle, the turn centre is (12, 11): offsets x −2..2 and y −1..1
      // become x 11..13 and y 9..13, which is Box(11, 9, 2, 4). About the default corner (10, 10)
      // the same turn gives x 8..10 and y 10..14.
      White({10, 10, 4, 2}).Rotate(std::numbers::pi / 2).SetCenter(row.centre);
    } else {
      White({10, 10, 4, 2}).Rotate(std::numbers::pi / 2);
    }
    EXPECT_EQ(Lit(), row.expected);
  }
}

TEST_F(DrawCommandTest, TintsWithTheColourWord) {
  // The unnamed command draws at the end of this statement; white tinted by the colour comes out
  // as that colour.
  White({0, 0, 1, 1}).SetColor(0x8ab060ff);
  EXPECT_EQ(test::ReadPixels(g.renderer, {0, 0, 1, 1}).rgba[0], 0x8AB060FFu);
}

TEST_F(DrawCommandTest, EachFlipTogglesTheMirroring) {
  test::WritePng(dir.Content("pair.png"), 2, 1, {0xFF0000FF, 0x00FF00FF});
  const auto pair = [&] {
    return Graphics::DrawCommand(g, std::string("pair.png"), {0, 0, 2, 1}, {0, 0, 2, 1},
                                 Graphics::DrawParams{});
  };
  // Odd counts mirror the red-then-green pair and even counts restore it, so each call toggles
  // rather than sets.
  for (int flips = 0; flips <= 3; ++flips) {
    SCOPED_TRACE(::testing::Message() << flips << " flips");
    {
      Graphics::DrawCommand command = pair();
      for (int i = 0; i < flips; ++i) std::move(command).FlipHorizontal();
    }
    const test::Pixels p = test::ReadPixels(g.renderer, {0, 0, 2, 1});
    const bool mirrored = flips % 2 == 1;
    EXPECT_EQ(p.At(0, 0), mirrored ? 0x00FF00FFu : 0xFF0000FFu);
    EXPECT_EQ(p.At(1, 0), mirrored ? 0xFF0000FFu : 0x00FF00FFu);
  }
}

TEST_F(DrawCommandTest, AMovedFromCommandDrawsNothing) {
  ::testing::internal::CaptureStderr();
  {
    Graphics::DrawCommand first = White({0, 0, 1, 1});
    first.params.alpha = 0.5;
    // Only second draws when the block ends. The empty stderr and the single cache entry show that
    // first, emptied by the move, neither draws nor looks up an image.
    Graphics::DrawCommand second(std::move(first));
  }
  // Nor does it look up an image under whatever its old name became.
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(g.textures.size(), 1u);
  // Drawn twice, half-transparent white over black would come out lighter.
  EXPECT_EQ(test::ReadPixels(g.renderer, {0, 0, 1, 1}).rgba[0], 0x808080FFu);
}

TEST_F(DrawCommandTest, ANamedImageStaysInTheCache) {
  SDL_Texture* cached = g.LoadImage("white.png");
  ASSERT_NE(cached, nullptr);
  White({0, 0, 4, 2});
  // Drawing by name leaves the cached texture in place, so a second lookup returns the same
  // pointer with its 4-pixel width.
  EXPECT_EQ(g.LoadImage("white.png"), cached);
  int w = 0;
  EXPECT_EQ(SDL_QueryTexture(cached, nullptr, nullptr, &w, nullptr), 0);
  EXPECT_EQ(w, 4);
  EXPECT_EQ(Lit(), Box(0, 0, 4, 2));
}

TEST_F(DrawCommandTest, AnOwnedTextureIsDrawnThenDestroyed) {
  const auto owned = [&] {
    return Graphics::DrawCommand(g, test::MakeTexture(g.renderer, 2, 2, {0xFFFFFFFF, 0xFFFFFFFF,
                                                                        0xFFFFFFFF, 0xFFFFFFFF}),
                                 {0, 0, 2, 2}, {5, 5, 2, 2}, Graphics::DrawParams{});
  };
  owned();  // warms up whatever the renderer keeps between draws
  g.Clear(0x000000FF);
  // SDL counts its live allocations: a texture left behind would keep its
  // own (the texture, its surface, its pixels) alive.
  const int before = SDL_GetNumAllocations();
  { const Graphics::DrawCommand command = owned(); }
  // Equal counts mean the owned texture was freed when the command was destroyed, after drawing
  // the 2 × 2 square.
  EXPECT_EQ(SDL_GetNumAllocations(), before);
  EXPECT_EQ(Lit(), Box(5, 5, 2, 2));
}

}  // namespace
}  // namespace qor
