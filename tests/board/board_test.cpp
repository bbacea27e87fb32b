// Connect, Trace, TraceFrom and Solved over small hand-made boards.
#include "board/board.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tarn {
namespace {

using Cells = std::vector<std::uint8_t>;
using Path = std::vector<Pos>;

// Fields go in the order width, height, sources, sinks, cells, with cells row-major so (x, y) sits
// at index y × width + x. Sources and sinks default to empty for tests that never trace from a
// terminal.
Board MakeBoard(std::int32_t width, std::int32_t height, Cells cells,
                std::vector<Board::SourceSink> sources = {}, std::vector<Board::SourceSink> sinks = {}) {
  return Board{width, height, std::move(sources), std::move(sinks), std::move(cells)};
}

// Paths are compared as text such as "(-1,0)(0,0)", so a failing expectation prints both paths
// coordinate by coordinate.
std::string Show(const Path& path) {
  std::string text;
  for (Pos p : path) text += "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
  return text;
}

TEST(DirectionTest, OppositeOfEachSingleBitAndNoneForOthers) {
  EXPECT_EQ(Opposite(Direction::Up), Direction::Down);
  EXPECT_EQ(Opposite(Direction::Right), Direction::Left);
  EXPECT_EQ(Opposite(Direction::Down), Direction::Up);
  EXPECT_EQ(Opposite(Direction::Left), Direction::Right);
  // Zero, two-bit masks, all four bits and a value past them have no opposite and come back
  // unchanged.
  for (int v : {0, 3, 12, 15, 16}) {
    EXPECT_EQ(Opposite(static_cast<Direction>(v)), static_cast<Direction>(v));
  }
}

// Positions off the grid, in the source column at x = -1, the sink column at x = 3 or above row 0,
// have no cell of their own and leave the expected cells untouched.
struct ConnectCase {
  const char* name;
  Pos a, b;
  Cells expected;  // a 3 x 2 board that starts empty
};

// The masks read 1 up, 2 right, 4 down, 8 left. Joining (0,0) to its right neighbour sets 2 in the
// first cell and 8 in the second, and a pair that is not side by side changes nothing.
TEST(ConnectTest, OpensFacingSidesOfNeighboursOnly) {
  const ConnectCase cases[] = {
      {"right neighbour", {0, 0}, {1, 0}, {2, 8, 0, 0, 0, 0}},
      {"left neighbour", {1, 0}, {0, 0}, {2, 8, 0, 0, 0, 0}},
      {"below", {2, 0}, {2, 1}, {0, 0, 4, 0, 0, 1}},
      {"above", {1, 1}, {1, 0}, {0, 4, 0, 0, 1, 0}},
      {"source column", {-1, 1}, {0, 1}, {0, 0, 0, 8, 0, 0}},
      {"sink column", {2, 0}, {3, 0}, {0, 0, 2, 0, 0, 0}},
      {"above the grid", {1, -1}, {1, 0}, {0, 1, 0, 0, 0, 0}},
      {"both outside", {-1, 0}, {-1, 1}, {0, 0, 0, 0, 0, 0}},
      {"same position", {1, 1}, {1, 1}, {0, 0, 0, 0, 0, 0}},
      {"diagonal", {0, 0}, {1, 1}, {0, 0, 0, 0, 0, 0}},
      {"two apart", {0, 0}, {2, 0}, {0, 0, 0, 0, 0, 0}},
  };
  for (const ConnectCase& c : cases) {
    Board board = MakeBoard(3, 2, Cells(6, 0));
    board.Connect(c.a, c.b);
    EXPECT_EQ(board.cells, c.expected) << c.name;
    // Connecting the same pair again must leave the cells as they were, so opening a side only
    // sets bits and never toggles them.
    board.Connect(c.a, c.b);
    EXPECT_EQ(board.cells, c.expected) << c.name << ", connected twice";
  }
}

TEST(ConnectTest, NeverClearsABit) {
  Board board = MakeBoard(2, 1, {5, 5});
  board.Connect({0, 0}, {1, 0});
  // 5 | 2 = 7 and 5 | 8 = 13: the up and down sides already open stay open.
  EXPECT_EQ(board.cells, (Cells{7, 13}));
}

struct TraceCase {
  const char* name;
  std::int32_t width, height;
  Cells cells;
  Pos start;
  // A raw number, so that cases can pass values that are not one of the four directions.
  std::uint8_t direction;
  Path expected;
};

TEST(TraceTest, FollowsPiecesUntilTheSignalStops) {
  const TraceCase cases[] = {
      {"straights and out the right edge", 3, 1, {10, 10, 10}, {-1, 0}, 2, {{-1, 0}, {0, 0}, {1, 0}, {2, 0}}},
      {"first cell closed on the left", 3, 1, {5, 10, 10}, {-1, 0}, 2, {{-1, 0}}},
      {"corner turns down, then a vertical straight", 2, 2, {12, 0, 5, 0}, {-1, 0}, 2,
       {{-1, 0}, {0, 0}, {0, 1}}},
      {"corner turns up", 2, 2, {0, 0, 9, 0}, {-1, 1}, 2, {{-1, 1}, {0, 1}}},
      {"crossing passes straight on, horizontally", 3, 1, {10, 15, 10}, {-1, 0}, 2,
       {{-1, 0}, {0, 0}, {1, 0}, {2, 0}}},
      {"crossing passes straight on, vertically", 1, 3, {5, 15, 5}, {0, -1}, 4,
       {{0, -1}, {0, 0}, {0, 1}, {0, 2}}},
      {"horizontal straight entered from above stops before it", 1, 2, {5, 10}, {0, -1}, 4, {{0, -1}, {0, 0}}},
      {"dead end is not entered", 2, 1, {10, 8}, {-1, 0}, 2, {{-1, 0}, {0, 0}}},
      {"three-way 14 from the left goes down", 1, 2, {14, 5}, {-1, 0}, 2, {{-1, 0}, {0, 0}, {0, 1}}},
      {"three-way 7 from the top goes down, not right", 2, 2, {7, 10, 5, 0}, {0, -1}, 4,
       {{0, -1}, {0, 0}, {0, 1}}},
      {"direction 0 does not move", 2, 1, {10, 10}, {-1, 0}, 0, {{-1, 0}}},
      {"direction 3 does not move", 2, 1, {10, 10}, {-1, 0}, 3, {{-1, 0}}},
      {"direction 12 from inside the grid", 2, 1, {10, 10}, {0, 0}, 12, {{0, 0}}},
      {"start inside, the start is not examined", 2, 1, {0, 10}, {0, 0}, 2, {{0, 0}, {1, 0}}},
      {"leaves the top edge", 1, 2, {5, 5}, {0, 2}, 1, {{0, 2}, {0, 1}, {0, 0}}},
  };
  // The path begins with the start, whose own cell is never checked, and ends at the last cell the
  // signal enters. Leaving the grid adds no position beyond it, and a cell is entered only where
  // its facing side is open.
  for (const TraceCase& c : cases) {
    const Board board = MakeBoard(c.width, c.height, c.cells);
    EXPECT_EQ(Show(board.Trace(c.start, static_cast<Direction>(c.direction))), Show(c.expected)) << c.name;
  }
}

TEST(TraceTest, CycleGuardEndsTracesThatWouldCircleForever) {
  // A ring of corners started inside the grid.
  const Board ring = MakeBoard(2, 2, {6, 12, 3, 9});
  const Path around = ring.Trace({0, 0}, Direction::Right);
  // Seventeen positions is the most this 2 × 2 board may give. At least five means the trace went
  // round the ring and came back to a cell it had already visited.
  EXPECT_LE(around.size(), 4u * 4u + 1u);
  EXPECT_GE(around.size(), 5u) << "the ring is followed until the bound";
  // Three-way pieces trap a signal from a source: 14 sends it down, 9 up and
  // 3 right into the other 14, which sends it down again, and so on.
  const Board trap = MakeBoard(2, 2, {14, 14, 3, 9}, {{0, 0}}, {{0, 0}});
  const Board::TraceResult result = trap.TraceFrom({0, 0});
  EXPECT_LE(result.path.size(), 4u * 4u + 1u);
  // The one source never ends its trace in its sink's cell, so the board is unsolved as well.
  EXPECT_FALSE(result.connected);
  EXPECT_FALSE(trap.Solved());
}

TEST(TraceTest, ATraceMayPassACrossingTwice) {
  // Right along row 1, round through the corners and up through the same
  // crossing, out at row 0: the guard must not cut a trace like this.
  const Board board = MakeBoard(3, 3, {0, 6, 10, 10, 15, 12, 0, 3, 9}, {{1, 0}}, {{0, 0}});
  // The crossing at (1,1) appears twice, entered first from the left and then from below on the
  // way up to row 0.
  EXPECT_EQ(Show(board.Trace({-1, 1}, Direction::Right)),
            "(-1,1)(0,1)(1,1)(2,1)(2,2)(1,2)(1,1)(1,0)(2,0)");
  EXPECT_TRUE(board.Solved());
}

struct TraceFromCase {
  const char* name;
  std::int32_t width, height;
  Cells cells;
  std::vector<Board::SourceSink> sources, sinks;
  // The expected verdict of TraceFrom for the first source.
  bool connected;
};

TEST(TraceFromTest, JudgesArrivalAtTheSourcesOwnSink) {
  const TraceFromCase cases[] = {
      {"straight across", 2, 1, {10, 10}, {{0, 0}}, {{0, 0}}, true},
      {"first cell closed", 2, 1, {5, 10}, {{0, 0}}, {{0, 0}}, false},
      {"stops before the last column", 3, 1, {10, 10, 5}, {{0, 0}}, {{0, 0}}, false},
      {"last cell closed on the right", 2, 2, {10, 12, 0, 5}, {{0, 0}}, {{1, 0}}, false},
      {"arrives on the sink's row through a corner", 2, 2, {10, 12, 0, 3}, {{0, 0}}, {{1, 0}}, true},
      {"arrives on another pair's sink row", 2, 2, {10, 12, 0, 3}, {{0, 0}, {1, 1}}, {{0, 0}, {1, 1}}, false},
      {"source id without sink", 2, 1, {10, 10}, {{0, 3}}, {{0, 0}}, false},
      {"first sink with the id counts", 2, 1, {10, 10}, {{0, 0}}, {{1, 0}, {0, 0}}, false},
      {"crossing in the sink's cell, entered from above, ends at the grid edge", 2, 2, {10, 12, 0, 15},
       {{0, 0}}, {{1, 0}}, true},
      {"crossing in the sink's cell, entered from below, closed beyond", 2, 3, {0, 0, 0, 15, 10, 9},
       {{2, 0}}, {{1, 0}}, true},
      {"crossing in the sink's cell, entered from above, closed beyond", 2, 3, {10, 12, 0, 15, 0, 10},
       {{0, 0}}, {{1, 0}}, true},
      {"crossing in the sink's cell passed through", 2, 3, {10, 12, 0, 15, 0, 5}, {{0, 0}}, {{1, 0}}, false},
      {"board without columns", 0, 1, {}, {{0, 0}}, {{0, 0}}, false},
      {"source row outside the grid", 2, 1, {10, 10}, {{5, 0}}, {{5, 0}}, false},
  };
  for (const TraceFromCase& c : cases) {
    const Board board = MakeBoard(c.width, c.height, c.cells, c.sources, c.sinks);
    // A trace counts only when it ends in the last column on the row of the first sink with the
    // source's id. A crossing there counts when the signal stops in it, at the grid edge or
    // against a closed cell, but not when the signal goes on into another cell.
    const Board::TraceResult result = board.TraceFrom(c.sources.front());
    EXPECT_EQ(result.connected, c.connected) << c.name << " " << Show(result.path);
    // Even with no columns or a source row off the grid, the path starts in the source column at x
    // = -1 on the source's row.
    EXPECT_EQ(result.path.front(), (Pos{-1, c.sources.front().row})) << c.name;
  }
}

TEST(SolvedTest, EverySourceMustArrive) {
  // With no sources Solved holds whatever the cells are.
  EXPECT_TRUE(MakeBoard(2, 1, {0, 0}).Solved()) << "no sources";
  EXPECT_TRUE(MakeBoard(2, 2, {10, 10, 10, 10}, {{0, 0}, {1, 1}}, {{0, 0}, {1, 1}}).Solved());
  // A vertical straight at (1,1) cuts off the row-1 pair, and in the next case one at (1,0) cuts
  // off the row-0 pair.
  EXPECT_FALSE(MakeBoard(2, 2, {10, 10, 10, 5}, {{0, 0}, {1, 1}}, {{0, 0}, {1, 1}}).Solved());
  EXPECT_FALSE(MakeBoard(2, 2, {10, 5, 10, 10}, {{0, 0}, {1, 1}}, {{0, 0}, {1, 1}}).Solved());
  // Two pairs wired across to each other's rows through one crossing.
  Board crossed = MakeBoard(3, 3, {10, 12, 6, 10, 15, 9, 0, 3, 10}, {{0, 0}, {1, 1}}, {{0, 1}, {2, 0}});
  // Row 0's signal turns down through the crossing to its sink on row 2. Row 1's goes straight
  // through the crossing, then up into row 0.
  EXPECT_TRUE(crossed.Solved());
  // Index 4 is the crossing at (1,1). As a vertical straight it still passes row 0's signal down
  // but is closed to row 1's signal arriving from the left.
  crossed.cells[4] = 5;
  EXPECT_FALSE(crossed.Solved());
}

}  // namespace
}  // namespace tarn
