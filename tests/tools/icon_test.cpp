// Checks of the committed desktop icons packaging/icons/tarn-<size>.png: one
// for every size the icon themes ask for, the same picture in each, and the
// small ones sharp, as a picture drawn on whole pixels is and one scaled down
// from a larger picture is not.

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "tests/tools/sheet_fixture.h"

namespace tarn::test {
namespace {

constexpr std::array<int, 8> kSizes = {16, 22, 24, 32, 48, 64, 128, 256};

Sheet LoadIcon(int size) { return LoadRepoImage("packaging/icons/tarn-" + std::to_string(size) + ".png"); }

bool IsBlue(const Px& p) { return p.a == 255 && p.b > p.r + 60 && p.b > p.g + 20; }

// Dark and opaque: the bare board, or the marker's plate.
bool IsDark(const Px& p) { return p.a == 255 && p.r < 60 && p.g < 70 && p.b < 60; }

TEST(Icons, EverySizeShowsTheLoopAroundTheBlueMarkerOnARoundedBoard) {
  for (const int size : kSizes) {
    SCOPED_TRACE("size " + std::to_string(size));
    const Sheet icon = LoadIcon(size);
    ASSERT_EQ(icon.width, size);
    ASSERT_EQ(icon.height, size);
    const int last = size - 1;
    const int c = size / 2;
    // Rounded corners (mostly clear even where the radius is two pixels),
    // and the board reaching the middle of every edge.
    for (const auto& [x, y] : {std::pair{0, 0}, {last, 0}, {0, last}, {last, last}}) {
      EXPECT_LT(icon.At(x, y).a, 128) << "corner " << x << "," << y;
    }
    for (const auto& [x, y] : {std::pair{c, 0}, {last, c}, {c, last}, {0, c}}) {
      EXPECT_TRUE(IsDark(icon.At(x, y))) << "edge " << x << "," << y;
    }
    // The gold loop crosses the middle row and column a quarter of the size
    // from the centre, on both sides, with dark board outside it and the blue
    // marker in the centre.
    const int loop = size / 4;
    const int outside = loop * 3 / 2 + 1;
    for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
      // Pixel x covers [x, x + 1), so the mirror of c + k is c - 1 - k.
      const auto at = [&](int k) { return icon.At(dx < 0 ? c - 1 - k : c + dx * k, dy < 0 ? c - 1 - k : c + dy * k); };
      EXPECT_TRUE(IsCopper(at(loop))) << "loop, direction " << dx << "," << dy;
      EXPECT_TRUE(IsDark(at(outside))) << "outside the loop, direction " << dx << "," << dy;
    }
    EXPECT_TRUE(IsBlue(icon.At(c, c))) << "centre";
  }
}

// Below 48 pixels the icon is drawn on whole pixels: across the middle every
// pixel is one of the picture's few flat colours (board, gold, bright gold,
// blue), none a blend of two at an edge.
TEST(Icons, SmallSizesHaveNoBlendedPixelsAcrossTheMiddle) {
  for (const int size : {16, 22, 24, 32}) {
    SCOPED_TRACE("size " + std::to_string(size));
    const Sheet icon = LoadIcon(size);
    ASSERT_EQ(icon.width, size);
    const int c = size / 2;
    std::set<std::tuple<int, int, int, int>> colours;
    for (int i = 0; i < size; ++i) {
      for (const Px& p : {icon.At(i, c), icon.At(i, c - 1), icon.At(c, i), icon.At(c - 1, i)}) {
        colours.insert({p.r, p.g, p.b, p.a});
      }
    }
    EXPECT_LE(colours.size(), 4u);
  }
}

}  // namespace
}  // namespace tarn::test
