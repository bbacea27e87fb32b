/*
 * Checks text drawn from a fixed-cell glyph sheet. BoundingBox and LineExtent place lines by
 * alignment around an anchor x, and DrawLine puts one cell per byte. Draw renders each
 * newline-separated line as DrawLine would and returns a DrawCommand that tints the whole text.
 * The drawing tests generate a tiny sheet whose glyph top rows encode their own index, so one
 * pixel per cell tells which glyph landed there. Draw is also checked for restoring the render
 * target, freeing its off-screen texture, and drawing nothing when that texture cannot be made.
 */
#include "library/text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/content_dir.h"
#include "tests/support/pixels.h"

namespace qor {
namespace {

using Alignment = Text::Alignment;

struct Box {
  const char* text;
  int x;
  Alignment alignment;
  Graphics::Rect box;
};

TEST(Text, BoundingBoxes) {
  const Text font("font.png", 32, 64);
  // With 32 x 64 cells, every byte, whether tab or unprintable, widens a line by 32. The box is as
  // wide as the widest line and 64 tall per line, and a trailing newline adds an empty line.
  // "A\nBCD" right-aligned at 200 spans 96, so x = 104; centred, it starts at 200 - 48 = 152.
  const Box cases[] = {
      {"AB", 100, Alignment::Left, {100, 7, 64, 64}},
      {"AB", 100, Alignment::Center, {68, 7, 64, 64}},
      {"AB", 100, Alignment::Right, {36, 7, 64, 64}},
      {"A\nBCD", 200, Alignment::Right, {104, 7, 96, 128}},
      {"A\nBCD", 200, Alignment::Center, {152, 7, 96, 128}},
      {"12\n", 10, Alignment::Left, {10, 7, 64, 128}},
      {"\n", 10, Alignment::Right, {10, 7, 0, 128}},
      {"", 10, Alignment::Center, {10, 7, 0, 0}},
      {"a\tb", 0, Alignment::Left, {0, 7, 96, 64}},  // a tab takes a cell
      {"\x01\xff", 0, Alignment::Right, {-64, 7, 64, 64}},
  };
  for (const Box& c : cases) {
    SCOPED_TRACE(::testing::Message() << '"' << c.text << "\" alignment "
                                      << static_cast<int>(c.alignment));
    const Graphics::Rect box = font.BoundingBox(c.text, c.x, 7, c.alignment);
    EXPECT_EQ(box.x, c.box.x);
    EXPECT_EQ(box.y, c.box.y);
    EXPECT_EQ(box.w, c.box.w);
    EXPECT_EQ(box.h, c.box.h);
  }
  // LineExtent gives one line's left and right edges: "A" right-aligned at 200 is 32 wide, so it
  // spans 168 to 200.
  EXPECT_EQ(font.LineExtent("A", 200, Alignment::Right), std::make_pair(168, 200));
  EXPECT_EQ(font.LineExtent("BCD", 200, Alignment::Right), std::make_pair(104, 200));
  // Half an odd width is truncated on both sides.
  const Text narrow("font.png", 5, 8);
  // "abc" in 5-pixel cells is 15 wide; 15 / 2 = 7, so the span is 20 - 7 = 13 to 20 + 7 = 27, only
  // 14 wide.
  EXPECT_EQ(narrow.LineExtent("abc", 20, Alignment::Center), std::make_pair(13, 27));
}

// A glyph sheet of 2 × 3 glyphs: each glyph's top row is red with a red byte
// of (glyph index + 1), its two lower rows white.
constexpr int kGlyphW = 2;
constexpr int kGlyphH = 3;

// Glyph 33 gives 0x220000FF: read back, the top byte 0x22 minus one recovers 33, and full alpha
// keeps it from blending away.
std::uint32_t Marker(int glyph) { return (static_cast<std::uint32_t>(glyph + 1) << 24) | 0xFF; }

// Lays out 96 glyphs as 16 columns by 6 rows on a 32 x 18 white sheet and marks only each cell's
// top two pixels.
void WriteFont(const std::filesystem::path& path) {
  const int width = 16 * kGlyphW;
  const int height = 6 * kGlyphH;
  std::vector<std::uint32_t> rgba(static_cast<std::size_t>(width * height), 0xFFFFFFFF);
  for (int glyph = 0; glyph < 96; ++glyph) {
    const int x = (glyph % 16) * kGlyphW;
    const int y = (glyph / 16) * kGlyphH;
    for (int i = 0; i < kGlyphW; ++i) rgba[static_cast<std::size_t>(y * width + x + i)] = Marker(glyph);
  }
  test::WritePng(path, width, height, rgba);
}

class TextDrawing : public ::testing::Test {
 protected:
  TextDrawing() {
    WriteFont(dir.Content("font.png"));
    g.Clear(0x000000FF);
  }

  test::Pixels Screen() { return test::ReadPixels(g.renderer, {0, 0, 64, 32}); }

  // The glyph drawn in each of `cells` cells from (x, y), −1 for none.
  std::vector<int> GlyphsAt(const test::Pixels& p, int x, int y, int cells) {
    std::vector<int> glyphs;
    for (int i = 0; i < cells; ++i) {
      const std::uint32_t top = p.At(x + i * kGlyphW, y);
      // An opaque black pixel means the cell was left empty; otherwise the top byte is the glyph
      // index plus one, as Marker set it.
      glyphs.push_back(top == 0x000000FF ? -1 : static_cast<int>(top >> 24) - 1);
    }
    return glyphs;
  }

  test::ScopedContentDir dir;
  Graphics g{Graphics::Config{.title = "t", .width = 64, .height = 32}};
  const Text font{"font.png", kGlyphW, kGlyphH};
};

TEST_F(TextDrawing, DrawLinePutsEachPrintableByteInItsCell) {
  struct Row {
    std::string_view line;
    int x;
    Alignment alignment;
    int first_cell_x;
    std::vector<int> glyphs;
  };
  // The glyph index is the byte minus 32, so space is 0, 'A' 33 and '~' 94. A tab, and every byte
  // outside space to '~' (including 0x7F and the NUL kept by the explicit length), leaves its cell
  // empty but still advances. Centring "ABC", 6 wide, at 20 starts at 17.
  const Row rows[] = {
      {"A\tB", 10, Alignment::Left, 10, {33, -1, 34}},
      {" ~", 0, Alignment::Left, 0, {0, 94}},  // the space is glyph 0
      {std::string_view("a\x01\n\x7f\x80\xff\0", 7), 0, Alignment::Left, 0,
       {65, -1, -1, -1, -1, -1, -1}},
      {"AB", 20, Alignment::Center, 18, {33, 34}},
      {"ABC", 20, Alignment::Center, 17, {33, 34, 35}},
      {"AB", 20, Alignment::Right, 16, {33, 34}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << '"' << row.line << '"');
    g.Clear(0x000000FF);
    font.DrawLine(g, row.line, row.x, 5, row.alignment);
    const test::Pixels p = Screen();
    EXPECT_EQ(GlyphsAt(p, row.first_cell_x, 5, static_cast<int>(row.glyphs.size())), row.glyphs);
    std::size_t drawn = 0;
    for (const int glyph : row.glyphs) drawn += glyph >= 0 ? 1 : 0;
    // Each drawn glyph lights its whole 2 x 3 cell, white rows included, and empty cells light
    // nothing, so any stray pixel changes the count.
    EXPECT_EQ(test::LitPoints(g.renderer, {0, 0, 64, 32}).size(),
              drawn * kGlyphW * kGlyphH);
  }
}

TEST_F(TextDrawing, DrawPutsEveryLineWhereDrawLineWould) {
  struct Row {
    std::string_view text;
    Alignment alignment;
  };
  const Row rows[] = {{"A\nBCD", Alignment::Right},
                      {"A\nBCD", Alignment::Center},
                      {"12\n\n x", Alignment::Left}};
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << '"' << row.text << '"');
    // Not black, so that an unblended copy of the box's empty parts shows.
    g.Clear(0x405060FF);
    font.Draw(g, row.text, 40, 2, row.alignment);
    const test::Pixels drawn = Screen();

    g.Clear(0x405060FF);
    int y = 2;
    std::size_t start = 0;
    // Splits at each newline and at the end, so "12\n\n x" yields "12", "" and " x"; the empty
    // line still takes a row of kGlyphH.
    for (std::size_t end = 0; end <= row.text.size(); ++end) {
      if (end == row.text.size() || row.text[end] == '\n') {
        font.DrawLine(g, row.text.substr(start, end - start), 40, y, row.alignment);
        y += kGlyphH;
        start = end + 1;
      }
    }
    EXPECT_EQ(drawn.rgba, Screen().rgba);
    // Ensures something was drawn, so the equal pictures are not both just background.
    EXPECT_FALSE(test::LitPoints(g.renderer, {0, 0, 64, 32}, 0x405060FF).empty());
  }
  g.Clear(0x000000FF);
  font.Draw(g, "A\nBCD", 40, 2, Alignment::Right);
  const test::Pixels p = Screen();
  // Right-aligned at 40, "A" fills the cell at 38, and "BCD" fills the three cells from 34 on the
  // next row, at y 2 + 3 = 5.
  EXPECT_EQ(GlyphsAt(p, 38, 2, 1), std::vector<int>{33});
  EXPECT_EQ(GlyphsAt(p, 34, 5, 3), (std::vector<int>{34, 35, 36}));
}

TEST_F(TextDrawing, TextPartlyOffThePictureIsClippedNotMoved) {
  // Only the part inside the picture is drawn, each glyph pixel exactly where
  // DrawLine puts it: nothing is shifted or stretched into the visible part.
  const Graphics::Point anchors[] = {{-3, 2}, {61, 2}, {20, -2}, {20, 29}, {-1, -4}, {61, 30}};
  // The anchors push the two-line text past each edge and two corners of the 64 x 32 picture.
  for (const Graphics::Point at : anchors) {
    SCOPED_TRACE(::testing::Message() << at.x << ", " << at.y);
    g.Clear(0x405060FF);
    font.Draw(g, "AB\nCDE", at.x, at.y, Alignment::Left);
    const test::Pixels drawn = Screen();

    g.Clear(0x405060FF);
    font.DrawLine(g, "AB", at.x, at.y, Alignment::Left);
    font.DrawLine(g, "CDE", at.x, at.y + kGlyphH, Alignment::Left);
    EXPECT_EQ(drawn.rgba, Screen().rgba);
    EXPECT_FALSE(test::LitPoints(g.renderer, {0, 0, 64, 32}, 0x405060FF).empty());
  }
}

TEST_F(TextDrawing, TheTintOfDrawAppliesToTheWholeText) {
  font.Draw(g, "A\nBC", 0, 0, Alignment::Left).SetColor(0xc2d368ff);
  font.DrawLine(g, "D", 30, 0, Alignment::Left);
  const test::Pixels p = Screen();
  // These pixels lie in white glyph rows of both lines (rows 1-2 and 4-5), so white multiplied by
  // the tint gives exactly the tint.
  for (const auto& [x, y] : {std::pair{0, 1}, {1, 2}, {0, 4}, {3, 5}}) {
    EXPECT_EQ(p.At(x, y), 0xC2D368FFu) << x << ", " << y;
  }
  // The later DrawLine keeps its own white, so the tint belongs only to that one command.
  EXPECT_EQ(p.At(30, 1), 0xFFFFFFFFu);
}

TEST_F(TextDrawing, HalfOpacityActsOnTheTextAsOneImage) {
  font.Draw(g, "A", 0, 0, Alignment::Left).SetColor(0xffffff80);
  // White at alpha 0x80 over black gives 0x80 per channel, as if the text were one image blended
  // once.
  EXPECT_EQ(Screen().At(0, 1), 0x808080FFu);
}

TEST_F(TextDrawing, ThePreviousRenderTargetIsRestored) {
  SDL_Texture* canvas = SDL_CreateTexture(g.renderer, SDL_PIXELFORMAT_RGBA8888,
                                          SDL_TEXTUREACCESS_TARGET, 64, 32);
  ASSERT_NE(canvas, nullptr);
  // Runs once with the screen as the current target and once with the texture; both start black so
  // either can be counted afterwards.
  for (SDL_Texture* target : {static_cast<SDL_Texture*>(nullptr), canvas}) {
    SCOPED_TRACE(target == nullptr ? "screen" : "texture");
    SDL_SetRenderTarget(g.renderer, nullptr);
    g.Clear(0x000000FF);
    SDL_SetRenderTarget(g.renderer, canvas);
    g.Clear(0x000000FF);
    SDL_SetRenderTarget(g.renderer, target);

    font.Draw(g, "AB", 4, 4, Alignment::Left);
    EXPECT_EQ(SDL_GetRenderTarget(g.renderer), target);
    // The text lands on the target that was current, and only there.
    EXPECT_EQ(test::LitPoints(g.renderer, {0, 0, 64, 32}).size(), 12u);
    // Switches to the other target to show that it stayed black.
    SDL_SetRenderTarget(g.renderer, target == nullptr ? canvas : nullptr);
    EXPECT_TRUE(test::LitPoints(g.renderer, {0, 0, 64, 32}).empty());
  }
  SDL_SetRenderTarget(g.renderer, nullptr);
  SDL_DestroyTexture(canvas);
}

TEST_F(TextDrawing, EveryOffScreenTextureIsDestroyed) {
  // Any one-time allocations happen in this first draw, so the count taken afterwards reflects
  // only what a single Draw keeps.
  font.Draw(g, "warm up", 0, 0, Alignment::Left);
  g.Clear(0x000000FF);
  // SDL_GetNumAllocations counts live SDL allocations, so an unchanged count means Draw released
  // everything it created.
  const int before = SDL_GetNumAllocations();
  font.Draw(g, "", 10, 10, Alignment::Left);
  EXPECT_EQ(SDL_GetNumAllocations(), before);
  EXPECT_TRUE(test::LitPoints(g.renderer, {0, 0, 64, 32}).empty());
  font.Draw(g, "AB\nC", 10, 10, Alignment::Left);
  EXPECT_EQ(SDL_GetNumAllocations(), before);
  // Three glyphs of 6 pixels each.
  EXPECT_EQ(test::LitPoints(g.renderer, {0, 0, 64, 32}).size(), 18u);
}

TEST_F(TextDrawing, WithoutAnOffScreenTextureNothingIsDrawn) {
  // A picture of no size: the off-screen texture cannot be created.
  g.config.width = 0;
  SDL_Texture* canvas = SDL_CreateTexture(g.renderer, SDL_PIXELFORMAT_RGBA8888,
                                          SDL_TEXTUREACCESS_TARGET, 64, 32);
  ASSERT_NE(canvas, nullptr);
  for (SDL_Texture* target : {static_cast<SDL_Texture*>(nullptr), canvas}) {
    SCOPED_TRACE(target == nullptr ? "screen" : "texture");
    SDL_SetRenderTarget(g.renderer, canvas);
    g.Clear(0x000000FF);
    SDL_SetRenderTarget(g.renderer, target);
    {
      Graphics::DrawCommand command = font.Draw(g, "AB", 4, 4, Alignment::Left);
      // Draw still returns a command, holding a null texture; setting its colour and dropping it
      // at the end of the block draws nothing.
      EXPECT_EQ(std::get<SDL_Texture*>(command.image), nullptr);
      std::move(command).SetColor(0xc2d368ff);
    }
    // The target is restored even though no off-screen texture was made.
    EXPECT_EQ(SDL_GetRenderTarget(g.renderer), target);
    SDL_SetRenderTarget(g.renderer, canvas);
    EXPECT_TRUE(test::LitPoints(g.renderer, {0, 0, 64, 32}).empty());
    SDL_SetRenderTarget(g.renderer, nullptr);
    EXPECT_TRUE(test::LitPoints(g.renderer, {0, 0, 64, 32}).empty());
  }
  SDL_DestroyTexture(canvas);
  // Puts the width back to 64 before the fixture's Graphics is destroyed.
  g.config.width = 64;
}

}  // namespace
}  // namespace qor
