// Layout checks of the committed HUD font content/hugefont.png and panel
// content/ui.png, against the places where the HUD draws its texts and trace.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "tests/tools/sheet_fixture.h"

namespace tarn::test {
namespace {

TEST(ArtSheets, HaveTheirSizes) {
  struct Row {
    const char* name;
    int width, height;
  };
  for (const Row& row : {Row{"pcb.png", 160, 160}, Row{"ui.png", 1280, 256}, Row{"hugefont.png", 512, 384}}) {
    const Sheet sheet = LoadContent(row.name);
    EXPECT_EQ(sheet.width, row.width) << row.name;
    EXPECT_EQ(sheet.height, row.height) << row.name;
  }
}

TEST(HugeFont, EveryCharacterHasALightCrispGlyphOnTransparency) {
  const Sheet font = LoadContent("hugefont.png");
  ASSERT_EQ(font.width, 512);
  std::set<std::vector<bool>> shapes;
  for (int code = 32; code <= 126; ++code) {
    const int left = (code - 32) % 16 * 32;
    const int top = (code - 32) / 16 * 64;
    std::vector<bool> shape;
    int lit = 0;
    for (int y = 0; y < 64; ++y) {
      for (int x = 0; x < 32; ++x) {
        const Px& p = font.At(left + x, top + y);
        // Glyphs are blended twice on their way to the screen (into the
        // text's texture, then onto the screen), so partial alpha would
        // darken their edges: every pixel is either empty or solid.
        EXPECT_TRUE(p.a == 0 || p.a == 255) << "'" << static_cast<char>(code) << "' at " << x << "," << y;
        if (p.a == 0) {
          shape.push_back(false);
          continue;
        }
        // Light, so that the HUD's tint sets the colour.
        EXPECT_GE(std::min({p.r, p.g, p.b}), 150) << "'" << static_cast<char>(code) << "'";
        // A transparent frame keeps neighbouring glyphs apart.
        EXPECT_TRUE(x >= 2 && x < 30 && y >= 2 && y < 62) << "'" << static_cast<char>(code) << "' touches its cell edge";
        shape.push_back(true);
        ++lit;
      }
    }
    if (code == ' ') {
      EXPECT_EQ(lit, 0);
    } else {
      EXPECT_GT(lit, 20) << "'" << static_cast<char>(code) << "'";
      EXPECT_TRUE(shapes.insert(shape).second) << "'" << static_cast<char>(code) << "' repeats another glyph";
    }
  }
  // The unused last cell of the sheet stays empty.
  for (int y = 320; y < 384; ++y) {
    for (int x = 480; x < 512; ++x) EXPECT_EQ(font.At(x, y).a, 0);
  }
}

// Rectangles in panel coordinates (screen y − 592), [x0, x1) × [y0, y1).
struct Box {
  const char* what;
  int x0, y0, x1, y1;
};
// Where the HUD draws: the trace dots (x 129-448, one by two pixels around
// y 664 ± 24), the battery text (5 glyphs from x 800, y 640) and the clock
// (6 glyphs from x 1024); the glyph strokes fill rows 5-47 of their cells.
constexpr Box kTrace = {"trace", 129, 48, 449, 98};
constexpr Box kBattery = {"battery", 800, 53, 960, 95};
constexpr Box kClock = {"clock", 1024, 53, 1216, 95};

TEST(Panel, BackLayerIsOpaqueAndDarkBehindTheInstruments) {
  const Sheet ui = LoadContent("ui.png");
  ASSERT_EQ(ui.width, 1280);
  for (int y = 0; y < 128; ++y) {
    for (int x = 0; x < 1280; ++x) ASSERT_EQ(ui.At(x, y).a, 255) << x << "," << y;
  }
  // Dark under every window, so that the tinted trace and texts read; only
  // the faint graticule and unlit segments stand out a little.
  for (const Box& box : {kTrace, kBattery, kClock}) {
    int dark = 0;
    for (int y = box.y0; y < box.y1; ++y) {
      for (int x = box.x0; x < box.x1; ++x) {
        const int level = std::max({ui.At(x, y).r, ui.At(x, y).g, ui.At(x, y).b});
        EXPECT_LT(level, 100) << box.what << " at " << x << "," << y;
        dark += level < 48;
      }
    }
    EXPECT_GE(dark * 100, 95 * (box.x1 - box.x0) * (box.y1 - box.y0)) << box.what;
  }
}

TEST(Panel, FrontLayerLeavesTheWindowsClearAndFramesThem) {
  const Sheet ui = LoadContent("ui.png");
  ASSERT_EQ(ui.width, 1280);
  for (const Box& box : {kTrace, kBattery, kClock}) {
    for (int y = box.y0; y < box.y1; ++y) {
      for (int x = box.x0; x < box.x1; ++x) {
        // At most a faint glass glare over what the HUD draws.
        EXPECT_LE(ui.At(x, y + 128).a, 24) << box.what << " at " << x << "," << y;
      }
    }
    // A solid bezel just outside the window on the left, right and top.
    const int mid_x = (box.x0 + box.x1) / 2;
    const int mid_y = (box.y0 + box.y1) / 2;
    bool left = false, right = false, top = false;
    for (int d = 1; d <= 40; ++d) {
      left = left || ui.At(box.x0 - d, mid_y + 128).a == 255;
      right = right || ui.At(box.x1 - 1 + d, mid_y + 128).a == 255;
      top = top || ui.At(mid_x, box.y0 - d + 128).a == 255;
    }
    EXPECT_TRUE(left) << box.what;
    EXPECT_TRUE(right) << box.what;
    EXPECT_TRUE(top) << box.what;
  }
}

}  // namespace
}  // namespace tarn::test
