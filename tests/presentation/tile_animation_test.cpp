#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "presentation/board_renderer.h"

#include "tests/presentation/quarter_turns.h"

namespace {

using tarn::test::kTwoPi;
using tarn::test::kQuarter;
using tarn::test::kHalf;
using tarn::test::kThreeQuarters;

using tarn::Board;
using tarn::BoardRenderer;
using tarn::Pos;

constexpr double kFrame = 1.0 / 60.0;

// A board of the given cells with every tile at rest at `angle`.
struct Turning {
  Board board;
  BoardRenderer renderer{board, {"pcb.png", 5, 32, 32}, {}};

  Turning(std::int32_t width, std::int32_t height, std::vector<std::uint8_t> cells, float angle = 0.0f)
      : board{width, height, {}, {}, std::move(cells)} {
    for (std::int32_t y = 0; y < height; ++y)
      for (std::int32_t x = 0; x < width; ++x)
        renderer.tiles.push_back({32 * (x + 1), 32 * y, 10, angle, angle, true});
  }
  BoardRenderer::Tile& tile(std::size_t i = 0) { return renderer.tiles[i]; }
  bool AtRest(std::size_t i = 0) { return tile(i).angle == tile(i).target_angle; }
};

// How far `to` lies from `from` going clockwise, in [0, 2π).
double ClockwiseDistance(float from, float to) {
  return std::fmod(static_cast<double>(to) - from + 2 * M_PI, 2 * M_PI);
}

// How far apart two angles are, the short way round.
double Apart(float a, float b) {
  const double d = ClockwiseDistance(a, b);
  return std::min(d, 2 * M_PI - d);
}

// Every rest angle that quarter turns from the quarter values can reach: left
// turns, three quarters forward in single precision, round off by an ulp or so.
std::vector<float> ReachableRestAngles() {
  std::vector<float> angles{0.0f, kQuarter, kHalf, kThreeQuarters};
  for (std::size_t i = 0; i < angles.size(); ++i) {
    for (float next : {std::fmod(angles[i] + kQuarter, kTwoPi),
                       std::fmod(angles[i] + kThreeQuarters, kTwoPi)}) {
      if (std::find(angles.begin(), angles.end(), next) == angles.end()) angles.push_back(next);
    }
  }
  return angles;
}

TEST(TileTurning, MasksTurnSideBySide) {
  struct Row {
    std::uint8_t start;
    std::array<std::uint8_t, 4> after_right;  // after 1, 2, 3, 4 right turns
  };
  const Row rows[] = {
      {3, {6, 12, 9, 3}},   {5, {10, 5, 10, 5}}, {10, {5, 10, 5, 10}},
      {15, {15, 15, 15, 15}}, {1, {2, 4, 8, 1}}, {0, {0, 0, 0, 0}},
  };
  for (const Row& row : rows) {
    Turning t(1, 1, {row.start});
    for (std::uint8_t expected : row.after_right) {
      t.renderer.RotateRight(Pos{0, 0});
      EXPECT_EQ(t.board.cells[0], expected) << "from " << int(row.start);
    }
  }
  for (std::uint8_t mask = 0; mask < 16; ++mask) {
    Turning t(1, 1, {mask});
    for (int i = 0; i < 4; ++i) t.renderer.RotateLeft(Pos{0, 0});
    EXPECT_EQ(t.board.cells[0], mask);
    t.renderer.RotateRight(Pos{0, 0});
    t.renderer.RotateLeft(Pos{0, 0});
    EXPECT_EQ(t.board.cells[0], mask);
    t.renderer.RotateLeft(Pos{0, 0});
    EXPECT_EQ(t.board.cells[0], ((mask << 3) | (mask >> 1)) & 15) << int(mask);
  }
}

TEST(TileTurning, TurnsMoveOnlyTheTargetOfTheirOwnCell) {
  Turning t(3, 2, {3, 5, 6, 9, 10, 12}, kHalf);
  t.renderer.RotateRight(Pos{1, 1});  // index 4
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(t.tile(i).angle, kHalf);
    EXPECT_EQ(t.tile(i).target_angle, i == 4 ? kThreeQuarters : kHalf);
  }
  EXPECT_EQ(t.board.cells, (std::vector<std::uint8_t>{3, 5, 6, 9, 5, 12}));
  t.renderer.RotateLeft(Pos{2, 0});
  EXPECT_NEAR(t.tile(2).target_angle, kQuarter, 1e-6);
  EXPECT_FALSE(t.tile(2).clockwise);
  EXPECT_EQ(t.board.cells[2], 3);
}

TEST(TileTurning, TargetsStepThroughTheQuarterValues) {
  const std::array<float, 4> quarters{0.0f, kQuarter, kHalf, kThreeQuarters};
  for (std::size_t start = 0; start < 4; ++start) {
    Turning t(1, 1, {3}, quarters[start]);
    for (std::size_t k = 1; k <= 4; ++k) {
      t.renderer.RotateRight(Pos{0, 0});
      EXPECT_EQ(t.tile().target_angle, quarters[(start + k) % 4]);
    }
    // A quarter back is three quarters forward, which may round off by an ulp.
    for (std::size_t k = 1; k <= 4; ++k) {
      t.renderer.RotateLeft(Pos{0, 0});
      EXPECT_LT(Apart(t.tile().target_angle, quarters[(start + 4 - k) % 4]), 1e-6);
    }
  }
}

TEST(TileTurning, QuarterTurnCompletesOnTheSixteenthFrame) {
  const std::array<float, 4> quarters{0.0f, kQuarter, kHalf, kThreeQuarters};
  for (float start : quarters) {
    for (bool right : {true, false}) {
      SCOPED_TRACE(testing::Message() << start << (right ? " right" : " left"));
      Turning t(1, 1, {3}, start);
      if (right) {
        t.renderer.RotateRight(Pos{0, 0});
      } else {
        t.renderer.RotateLeft(Pos{0, 0});
      }
      for (int frame = 1; frame <= 15; ++frame) {
        t.renderer.Update(kFrame);
        ASSERT_FALSE(t.AtRest()) << "frame " << frame;
      }
      // Fifteen frames fall short of a quarter turn by a rounding residue only.
      const double left = right ? ClockwiseDistance(t.tile().angle, t.tile().target_angle)
                                : ClockwiseDistance(t.tile().target_angle, t.tile().angle);
      EXPECT_LT(left, 1e-5);
      t.renderer.Update(kFrame);
      EXPECT_TRUE(t.AtRest());
    }
  }
}

TEST(TileTurning, ALongFrameCompletesTheTurnAtOnce) {
  Turning t(1, 1, {3});
  t.renderer.RotateRight(Pos{0, 0});
  t.renderer.Update(0.3);
  EXPECT_EQ(t.tile().angle, kQuarter);
  t.renderer.RotateLeft(Pos{0, 0});
  t.renderer.Update(0.3);
  EXPECT_EQ(t.tile().angle, 0.0f);
}

// Runs frames until the tile rests and returns the signed angle travelled
// (positive clockwise), checking that it only moves in its direction.
double TravelUntilRest(Turning& t, int max_frames = 200) {
  double travelled = 0;
  for (int frame = 0; frame < max_frames && !t.AtRest(); ++frame) {
    const float before = t.tile().angle;
    const bool clockwise = t.tile().clockwise;
    t.renderer.Update(kFrame);
    const double forward = ClockwiseDistance(before, t.tile().angle);
    const double backward = ClockwiseDistance(t.tile().angle, before);
    EXPECT_LE(clockwise ? forward : backward, 2 * M_PI / 60 + 1e-5);
    travelled += clockwise ? forward : -backward;
  }
  EXPECT_TRUE(t.AtRest());
  return travelled;
}

TEST(TileTurning, TurnsGivenWhileMovingQueueUp) {
  {  // two right turns: half a turn clockwise
    Turning t(1, 1, {3});
    t.renderer.RotateRight(Pos{0, 0});
    t.renderer.RotateRight(Pos{0, 0});
    EXPECT_NEAR(TravelUntilRest(t), M_PI, 1e-5);
    EXPECT_EQ(t.tile().angle, kHalf);
    EXPECT_EQ(t.board.cells[0], 12);
  }
  {  // four right turns, the last three while it moves: one full turn
    Turning t(1, 1, {3});
    t.renderer.RotateRight(Pos{0, 0});
    t.renderer.Update(kFrame);
    for (int i = 0; i < 3; ++i) t.renderer.RotateRight(Pos{0, 0});
    EXPECT_NEAR(2 * M_PI / 60 + TravelUntilRest(t), 2 * M_PI, 1e-4);
    EXPECT_EQ(t.tile().angle, 0.0f);
    EXPECT_EQ(t.board.cells[0], 3);
  }
  {  // a left turn half way through a right one goes back the way it came
    Turning t(1, 1, {3}, kThreeQuarters);
    t.renderer.RotateRight(Pos{0, 0});
    for (int i = 0; i < 10; ++i) t.renderer.Update(kFrame);
    const float reached = t.tile().angle;
    EXPECT_NEAR(reached, kThreeQuarters + 10 * 2 * M_PI / 60, 1e-5);
    t.renderer.RotateLeft(Pos{0, 0});
    EXPECT_FALSE(t.tile().clockwise);
    EXPECT_NEAR(TravelUntilRest(t), -ClockwiseDistance(kThreeQuarters, reached), 1e-5);
    EXPECT_EQ(t.tile().angle, kThreeQuarters);
    EXPECT_EQ(t.board.cells[0], 3);
  }
}

TEST(TileTurning, AnglesStayInRangeUnderRandomPlay) {
  for (std::uint32_t seed = 0; seed < 50; ++seed) {
    std::mt19937 rng(seed);
    Turning t(3, 1, {3, 10, 15});
    for (int step = 0; step < 400; ++step) {
      const Pos pos{static_cast<std::int32_t>(rng() % 3), 0};
      switch (rng() % 4) {
        case 0: t.renderer.RotateRight(pos); break;
        case 1: t.renderer.RotateLeft(pos); break;
        default: t.renderer.Update(static_cast<double>(rng() % 40) / 1000.0); break;
      }
      for (const auto& tile : t.renderer.tiles) {
        ASSERT_GE(tile.angle, 0.0f);
        ASSERT_LT(tile.angle, kTwoPi);
        ASSERT_GE(tile.target_angle, 0.0f);
        ASSERT_LT(tile.target_angle, kTwoPi);
      }
    }
    // Whatever was queued, the tiles come to rest on their quarter targets.
    for (int frame = 0; frame < 60; ++frame) t.renderer.Update(kFrame);
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_TRUE(t.AtRest(i));
      const float a = t.tile(i).angle;
      const double off_quarter = std::fmod(static_cast<double>(a), M_PI / 2);
      EXPECT_LT(std::min(off_quarter, M_PI / 2 - off_quarter), 1e-5) << a;
    }
  }
}

// Turns that cancel out before the tile has moved must not set it spinning a
// whole turn round to a target that rounding put an ulp behind it.
TEST(TileTurning, TurnsThatCancelOutLeaveTheTileAtRest) {
  const std::vector<float> rest_angles = ReachableRestAngles();
  EXPECT_GT(rest_angles.size(), 4u);  // the rounding is real
  for (float start : rest_angles) {
    for (const char* turns : {"RL", "LR", "RRRR", "LLLL", "RLRL", "RRLL"}) {
      SCOPED_TRACE(testing::Message() << start << " " << turns);
      Turning t(1, 1, {3}, start);
      for (const char* c = turns; *c != 0; ++c) {
        if (*c == 'R') {
          t.renderer.RotateRight(Pos{0, 0});
        } else {
          t.renderer.RotateLeft(Pos{0, 0});
        }
      }
      EXPECT_EQ(t.board.cells[0], 3);
      t.renderer.Update(kFrame);
      EXPECT_TRUE(t.AtRest());
      EXPECT_LT(Apart(t.tile().angle, start), 1e-5);
    }
  }
}

TEST(TileTurning, TilesAtRestAreUntouched) {
  // Rest angles need not be quarter values: whatever a tile holds stays.
  Turning t(2, 1, {3, 5});
  t.tile(0) = {32, 0, 12, 0.7f, 0.7f, false};
  t.tile(1) = {64, 0, 7, 6.2f, 6.2f, true};
  const std::vector<BoardRenderer::Tile> before = t.renderer.tiles;
  for (double dt : {0.0, kFrame, 0.3, 5.0, 1e9}) {
    t.renderer.Update(dt);
    for (std::size_t i = 0; i < 2; ++i) {
      EXPECT_EQ(t.tile(i).angle, before[i].angle);
      EXPECT_EQ(t.tile(i).target_angle, before[i].target_angle);
      EXPECT_EQ(t.tile(i).clockwise, before[i].clockwise);
      EXPECT_EQ(t.tile(i).sprite, before[i].sprite);
    }
  }
}

}  // namespace
