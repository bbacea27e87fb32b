/*
 * Checks Graphics::Blit against pixels read back from a 16×16 window. It covers how colour and
 * opacity factors become modulation bytes, which texture state a blit resets or leaves alone, how
 * source rectangles and flip flags map to destination pixels, and that a null texture draws
 * nothing. Each test draws onto opaque black and reads single pixels or lit points through the
 * test helpers.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "library/graphics.h"
#include "tests/support/pixels.h"

namespace qor {
namespace {

class BlitTest : public ::testing::Test {
 protected:
  BlitTest() { g.Clear(0x000000FF); }
  ~BlitTest() override {
    for (SDL_Texture* t : made) SDL_DestroyTexture(t);
  }

  // Each texture is recorded in `made`, so the destructor frees it even when an ASSERT ends a test
  // early.
  SDL_Texture* Texture(int w, int h, const std::vector<std::uint32_t>& rgba) {
    made.push_back(test::MakeTexture(g.renderer, w, h, rgba));
    return made.back();
  }
  SDL_Texture* White(int w, int h) {
    return Texture(w, h, std::vector<std::uint32_t>(static_cast<std::size_t>(w * h), 0xFFFFFFFF));
  }
  // Reads one pixel as RGBA; opaque black reads as 0x000000FF.
  std::uint32_t PixelAt(int x, int y) { return test::ReadPixels(g.renderer, {x, y, 1, 1}).rgba[0]; }

  Graphics g{Graphics::Config{.title = "t", .width = 16, .height = 16}};
  std::vector<SDL_Texture*> made;
};

struct Modulation {
  Graphics::DrawParams params;
  std::uint32_t pixel;  // a white texture over opaque black
};

TEST_F(BlitTest, ModulationBytesAreRoundedAndClamped) {
  const auto with = [](double alpha, double red, double green, double blue) {
    Graphics::DrawParams p;
    p.alpha = alpha;
    p.red = red;
    p.green = green;
    p.blue = blue;
    return p;
  };
  // Each factor is scaled by 255, rounded half up and clamped to 0–255. Alpha 0.5 gives 128, so
  // white over black becomes 0x80 in every channel. Green 1.5 clamps to 0xFF and blue −2.0 to 0.
  const Modulation cases[] = {
      {with(1.0, 1.0, 1.0, 1.0), 0xFFFFFFFF},
      {with(0.5, 1.0, 1.0, 1.0), 0x808080FF},  // 127.5 rounds up to 128
      {with(1.2, 1.0, 1.0, 1.0), 0xFFFFFFFF},
      {with(-0.1, 1.0, 1.0, 1.0), 0x000000FF},
      {with(1.0, 138 / 255.0, 176 / 255.0, 96 / 255.0), 0x8AB060FF},
      {with(1.0, 0.5, 1.5, -2.0), 0x80FF00FF},
      {with(1.0, 0.002, 0.001, 0.998), 0x0100FEFF},  // 0.51 → 1, 0.255 → 0, 254.49 → 254
  };
  for (const Modulation& c : cases) {
    SCOPED_TRACE(::testing::Message() << "alpha " << c.params.alpha << " rgb " << c.params.red
                                      << " " << c.params.green << " " << c.params.blue);
    g.Clear(0x000000FF);
    SDL_Texture* t = White(2, 2);
    // Each texture starts with blending off, so the mode check below shows whether the blit itself
    // switched it on.
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    g.Blit(t, {0, 0, 2, 2}, {4, 4, 2, 2}, c.params);
    EXPECT_EQ(PixelAt(4, 4), c.pixel);
    // A pixel just outside the destination must stay black.
    EXPECT_EQ(PixelAt(3, 3), 0x000000FFu);

    // The texture is handed back unmodulated for its next user; only a
    // translucent blit switches it to blending, and that stays.
    Uint8 a = 0;
    Uint8 r = 0;
    Uint8 gr = 0;
    Uint8 b = 0;
    SDL_GetTextureAlphaMod(t, &a);
    SDL_GetTextureColorMod(t, &r, &gr, &b);
    EXPECT_EQ(a, 255);
    EXPECT_EQ(r, 255);
    EXPECT_EQ(gr, 255);
    EXPECT_EQ(b, 255);
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    SDL_GetTextureBlendMode(t, &mode);
    // Only alpha exactly 1.0 keeps NONE. Both 1.2 and −0.1 switch the texture to blending, even
    // though they clamp to 255 and 0.
    EXPECT_EQ(mode, c.params.alpha != 1.0 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  }
}

TEST_F(BlitTest, DefaultParametersResetTheTintAndLeaveOpacityAlone) {
  SDL_Texture* t = White(2, 2);
  // Left over by somebody else: the tint is reset before the copy, while the
  // opacity and blend mode are not the blit's business.
  SDL_SetTextureColorMod(t, 10, 20, 30);
  SDL_SetTextureAlphaMod(t, 77);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_ADD);
  g.Blit(t, {0, 0, 2, 2}, {0, 0, 2, 2}, Graphics::DrawParams{});
  Uint8 a = 0;
  SDL_GetTextureAlphaMod(t, &a);
  SDL_BlendMode mode = SDL_BLENDMODE_NONE;
  SDL_GetTextureBlendMode(t, &mode);
  EXPECT_EQ(a, 77);
  EXPECT_EQ(mode, SDL_BLENDMODE_ADD);
  Uint8 r = 0;
  Uint8 gr = 0;
  Uint8 b = 0;
  SDL_GetTextureColorMod(t, &r, &gr, &b);
  EXPECT_EQ(r, 255);
  EXPECT_EQ(gr, 255);
  EXPECT_EQ(b, 255);
}

TEST_F(BlitTest, CopiesTheSourceRectangleIntoTheDestination) {
  SDL_Texture* t = Texture(2, 2, {0xFF0000FF, 0x00FF00FF, 0x0000FFFF, 0xFFFFFFFF});
  // Source column x = 1 (green above white) is stretched into 2×4 at (3, 5). That gives two green
  // rows over two white ones, eight lit pixels in all.
  g.Blit(t, {1, 0, 1, 2}, {3, 5, 2, 4}, Graphics::DrawParams{});
  const auto lit = test::LitPoints(g.renderer, {0, 0, 16, 16});
  EXPECT_EQ(lit.size(), 8u);
  EXPECT_EQ(PixelAt(3, 5), 0x00FF00FFu);
  EXPECT_EQ(PixelAt(4, 6), 0x00FF00FFu);
  EXPECT_EQ(PixelAt(3, 7), 0xFFFFFFFFu);
  EXPECT_EQ(PixelAt(4, 8), 0xFFFFFFFFu);
}

TEST_F(BlitTest, MirroringFollowsTheFlags) {
  struct Row {
    bool horizontal;
    bool vertical;
    std::uint32_t top_left;
  };
  // The texture is red and green on top, blue and white below. A horizontal flip brings green to
  // the top-left, a vertical flip blue, and both flips white.
  const Row rows[] = {{false, false, 0xFF0000FF},
                      {true, false, 0x00FF00FF},
                      {false, true, 0x0000FFFF},
                      {true, true, 0xFFFFFFFF}};
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << "h " << row.horizontal << " v " << row.vertical);
    SDL_Texture* t = Texture(2, 2, {0xFF0000FF, 0x00FF00FF, 0x0000FFFF, 0xFFFFFFFF});
    Graphics::DrawParams p;
    p.flip_horizontal = row.horizontal;
    p.flip_vertical = row.vertical;
    g.Blit(t, {0, 0, 2, 2}, {6, 6, 2, 2}, p);
    EXPECT_EQ(PixelAt(6, 6), row.top_left);
  }
}

TEST_F(BlitTest, NullTextureDrawsNothing) {
  // The destination covers the whole window, so LitPoints would catch any pixel drawn from the
  // null texture.
  g.Blit(static_cast<SDL_Texture*>(nullptr), {0, 0, 2, 2}, {0, 0, 16, 16}, Graphics::DrawParams{});
  EXPECT_TRUE(test::LitPoints(g.renderer, {0, 0, 16, 16}).empty());
}

}  // namespace
}  // namespace qor
