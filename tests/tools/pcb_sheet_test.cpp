// Layout checks of the committed tile sheet content/pcb.png: the grid, which
// cells are drawn, that traces cross every open side at the same place with
// the same look (so neighbouring tiles join at any rotation), that
// decorations stay off the trace, and that the pair markers differ.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "tests/tools/sheet_fixture.h"

namespace tarn::test {
namespace {

constexpr int kCell = 32;

class PcbSheet : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { sheet_ = new Sheet(LoadContent("pcb.png")); }
  static void TearDownTestSuite() { delete sheet_; }
  void SetUp() override { ASSERT_EQ(sheet_->width, 160) << "content/pcb.png missing or wrong size"; }

  static const Px& Cell(int cell, int x, int y) { return sheet_->At(cell % 5 * kCell + x, cell / 5 * kCell + y); }

  // The 32 pixels along one side, read clockwise round the tile (top left to
  // right, right top to bottom, bottom right to left, left bottom to top), so
  // a side reads the same after the tile is turned onto another side.
  static std::vector<Px> Side(int cell, int side) {
    std::vector<Px> out;
    for (int i = 0; i < kCell; ++i) {
      const int j = kCell - 1 - i;
      switch (side) {
        case 0: out.push_back(Cell(cell, i, 0)); break;
        case 1: out.push_back(Cell(cell, kCell - 1, i)); break;
        case 2: out.push_back(Cell(cell, j, kCell - 1)); break;
        default: out.push_back(Cell(cell, 0, j)); break;
      }
    }
    return out;
  }

  static Sheet* sheet_;
};

Sheet* PcbSheet::sheet_ = nullptr;

bool Close(const Px& a, const Px& b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance &&
         std::abs(a.a - b.a) <= tolerance;
}

TEST_F(PcbSheet, UsedCellsAreDrawnAndTheRestIsTransparent) {
  for (int cell = 0; cell < 25; ++cell) {
    int opaque = 0;
    int visible = 0;
    for (int y = 0; y < kCell; ++y) {
      for (int x = 0; x < kCell; ++x) {
        opaque += Cell(cell, x, y).a == 255;
        visible += Cell(cell, x, y).a != 0;
      }
    }
    if (cell < 15 || cell == 24) {
      // Tiles and the edge columns are laid edge to edge over a black
      // screen: any hole would show as a black speck between them.
      EXPECT_EQ(opaque, kCell * kCell) << "cell " << cell;
    } else if (cell < 22) {
      EXPECT_GT(visible, 150) << "marker cell " << cell;
      EXPECT_LT(visible, kCell * kCell) << "marker cell " << cell << " must let the edge background show";
    } else {
      EXPECT_EQ(visible, 0) << "unused cell " << cell;
    }
  }
}

// Open sides of each drawn cell at angle 0 (top, right, bottom, left).
struct Sides {
  int first_cell, last_cell;
  std::array<bool, 4> open;
};
constexpr std::array<Sides, 4> kSides = {{
    {0, 4, {true, true, true, true}},       // crossings
    {5, 9, {false, true, false, true}},     // straights, left to right
    {10, 14, {true, true, false, false}},   // corners, top to right
    {15, 21, {false, true, false, false}},  // markers face right
}};

TEST_F(PcbSheet, TracesCrossEveryOpenSideAtTheMiddleWithOneLook) {
  const std::vector<Px> reference = Side(5, 3);
  for (const Sides& row : kSides) {
    for (int cell = row.first_cell; cell <= row.last_cell; ++cell) {
      for (int side = 0; side < 4; ++side) {
        const std::vector<Px> along = Side(cell, side);
        for (int i = 0; i < kCell; ++i) {
          const bool trace = row.open[static_cast<std::size_t>(side)] && i >= 12 && i <= 19;
          const Px& p = along[static_cast<std::size_t>(i)];
          EXPECT_EQ(IsCopper(p), trace) << "cell " << cell << " side " << side << " pixel " << i;
          // Not even a partly covered pixel of copper beside the trace.
          if (!trace) {
            EXPECT_LT(p.r - p.b, 10) << "cell " << cell << " side " << side << " pixel " << i;
          }
          if (!trace) continue;
          // Same colours as the straight's trace, read either way round, so
          // the join is invisible whichever way each tile is turned.
          const auto k = static_cast<std::size_t>(i);
          EXPECT_TRUE(Close(along[k], reference[k], 24)) << "cell " << cell << " side " << side << " pixel " << i;
          EXPECT_TRUE(Close(along[k], reference[static_cast<std::size_t>(kCell - 1 - i)], 24))
              << "cell " << cell << " side " << side << " pixel " << i;
        }
      }
    }
  }
}

TEST_F(PcbSheet, DecorationsLeaveTheTraceAndItsMarginAlone) {
  // Pixels whose centre lies within 6 of a trace's centre line (the trace is
  // 4 either side) must be those of the plain variant.
  const auto near_trace = [](int row, float x, float y) {
    switch (row) {
      case 0: return std::fabs(y - 16) <= 6 || std::fabs(x - 16) <= 6;
      case 1: return std::fabs(y - 16) <= 6;
      default: return std::fabs(std::hypot(x - 32, y) - 16) <= 6;
    }
  };
  for (int row = 0; row < 3; ++row) {
    for (int variant = 1; variant < 5; ++variant) {
      int differing_elsewhere = 0;
      for (int y = 0; y < kCell; ++y) {
        for (int x = 0; x < kCell; ++x) {
          const Px& plain = Cell(row * 5, x, y);
          const Px& decorated = Cell(row * 5 + variant, x, y);
          if (near_trace(row, static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f)) {
            EXPECT_EQ(decorated, plain) << "cell " << row * 5 + variant << " at " << x << "," << y;
          } else {
            differing_elsewhere += !(decorated == plain);
          }
        }
      }
      EXPECT_GT(differing_elsewhere, 12) << "cell " << row * 5 + variant << " shows no decoration";
    }
  }
}

TEST_F(PcbSheet, PairMarkersDifferInShapeAndInColour) {
  // The symbol: bright pixels on the dark badge plate.
  constexpr float kBadgeX = 13.0f;
  constexpr float kBadgeY = 16.0f;
  struct Symbol {
    std::vector<bool> mask;
    double r = 0, g = 0, b = 0;
  };
  std::vector<Symbol> symbols;
  for (int id = 0; id < 7; ++id) {
    Symbol s;
    int n = 0;
    for (int y = 0; y < kCell; ++y) {
      for (int x = 0; x < kCell; ++x) {
        const Px& p = Cell(15 + id, x, y);
        const bool on_plate = std::hypot(static_cast<float>(x) + 0.5f - kBadgeX, static_cast<float>(y) + 0.5f - kBadgeY) < 8.5f;
        const bool lit = on_plate && std::max({p.r, p.g, p.b}) > 100;
        s.mask.push_back(lit);
        if (lit) {
          s.r += p.r;
          s.g += p.g;
          s.b += p.b;
          ++n;
        }
      }
    }
    ASSERT_GT(n, 40) << "marker " << id << " has no symbol";
    s.r /= n;
    s.g /= n;
    s.b /= n;
    symbols.push_back(s);
  }
  for (std::size_t i = 0; i < symbols.size(); ++i) {
    for (std::size_t j = i + 1; j < symbols.size(); ++j) {
      int shape_difference = 0;
      for (std::size_t k = 0; k < symbols[i].mask.size(); ++k) shape_difference += symbols[i].mask[k] != symbols[j].mask[k];
      EXPECT_GE(shape_difference, 20) << "markers " << i << " and " << j << " have nearly the same shape";
      const double colour_distance = std::hypot(symbols[i].r - symbols[j].r, symbols[i].g - symbols[j].g, symbols[i].b - symbols[j].b);
      EXPECT_GE(colour_distance, 40.0) << "markers " << i << " and " << j << " have nearly the same colour";
    }
  }
}

TEST_F(PcbSheet, MarkerSymbolsLookTheSameMirrored) {
  // Sinks are the markers mirrored left to right: the symbol must survive
  // that, so it is symmetric about the badge's vertical axis (x = 13).
  for (int id = 0; id < 7; ++id) {
    int asymmetric = 0;
    for (int y = 4; y < 28; ++y) {
      for (int x = 3; x < 13; ++x) {
        asymmetric += !Close(Cell(15 + id, x, y), Cell(15 + id, 25 - x, y), 40);
      }
    }
    EXPECT_LE(asymmetric, 8) << "marker " << id;
  }
}

}  // namespace
}  // namespace tarn::test
