// The path generator: exact draws, first-cell rules, minimum length, the
// wiring it leaves behind, and the same draws when a call is cut into runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "board/board.h"
#include "tests/board/reference_draw_paths.h"
#include "tests/board/test_engines.h"

namespace tarn {
namespace {

using testing::ConstantEngine;
using testing::CountingEngine;

// An empty board with `pairs` terminals on distinct rows spread over the
// height and ids dealt at random, as the level set-up places them.
Board TerminalBoard(std::int32_t width, std::int32_t height, std::int32_t pairs, std::mt19937& deal) {
  Board board{width, height, {}, {}, std::vector<std::uint8_t>(static_cast<std::size_t>(width * height), 0)};
  std::vector<std::int32_t> a(static_cast<std::size_t>(pairs)), b(a.size());
  std::iota(a.begin(), a.end(), 0);
  std::iota(b.begin(), b.end(), 0);
  std::shuffle(a.begin(), a.end(), deal);
  std::shuffle(b.begin(), b.end(), deal);
  const std::int32_t spacing = height / pairs;
  for (std::int32_t j = 0; j < pairs; ++j) {
    board.sources.push_back({j * spacing, a[static_cast<std::size_t>(j)]});
    board.sinks.push_back({j * spacing, b[static_cast<std::size_t>(j)]});
  }
  return board;
}

std::int32_t ShortestPath(std::int32_t width) { return std::min(2 * width, width + 10); }

TEST(DrawPathsTest, AgreesWithThePlainGeneratorOnEveryDraw) {
  struct Shape {
    std::int32_t width, height, pairs, boards;
  };
  // The level table's sizes, plus narrow and odd ones.
  const Shape shapes[] = {{5, 5, 1, 400}, {5, 5, 2, 400}, {8, 7, 3, 300}, {13, 11, 4, 100},
                          {17, 13, 5, 60}, {23, 15, 7, 30}, {1, 3, 1, 50},  {2, 6, 3, 200}};
  int succeeded = 0;
  for (const Shape& shape : shapes) {
    for (std::uint32_t seed = 0; seed < static_cast<std::uint32_t>(shape.boards); ++seed) {
      std::mt19937 deal(seed);
      Board fast = TerminalBoard(shape.width, shape.height, shape.pairs, deal);
      Board plain = fast;
      std::mt19937 fast_engine(seed * 7919u + 1u), plain_engine = fast_engine;
      const bool fast_result = fast.DrawPaths(fast_engine);
      ASSERT_EQ(fast_result, testing::ReferenceDrawPaths(plain, plain_engine))
          << shape.width << "x" << shape.height << " seed " << seed;
      ASSERT_EQ(fast.cells, plain.cells) << shape.width << "x" << shape.height << " seed " << seed;
      ASSERT_TRUE(fast_engine == plain_engine) << shape.width << "x" << shape.height << " seed " << seed;
      succeeded += fast_result;
    }
  }
  EXPECT_GT(succeeded, 100) << "successes must be among the compared calls";
}

// A small board of random size already holding pieces: straights to cross,
// corners and crossings to avoid, first cells of every kind, and for some
// seeds a sink missing for an id.
Board BoardHoldingPieces(std::uint32_t seed) {
  const std::uint8_t pieces[] = {0, 0, 0, 0, 0, 5, 10, 3, 6, 9, 12, 15};
  std::mt19937 deal(seed);
  const std::int32_t width = 2 + static_cast<std::int32_t>(deal() % 8);
  const std::int32_t height = 1 + static_cast<std::int32_t>(deal() % 7);
  const std::int32_t pairs = 1 + static_cast<std::int32_t>(deal() % static_cast<std::uint32_t>(height));
  Board board = TerminalBoard(width, height, pairs, deal);
  for (std::uint8_t& cell : board.cells) cell = pieces[deal() % std::size(pieces)];
  if (deal() % 8 == 0) board.sinks.back().id = 99;
  return board;
}

TEST(DrawPathsTest, AgreesWithThePlainGeneratorOnBoardsAlreadyHoldingPieces) {
  for (std::uint32_t seed = 0; seed < 3000; ++seed) {
    Board fast = BoardHoldingPieces(seed);
    Board plain = fast;
    std::mt19937 fast_engine(seed), plain_engine(seed);
    ASSERT_EQ(fast.DrawPaths(fast_engine), testing::ReferenceDrawPaths(plain, plain_engine)) << seed;
    ASSERT_EQ(fast.cells, plain.cells) << seed;
    ASSERT_TRUE(fast_engine == plain_engine) << seed;
  }
}

// Runs one generator call in runs of at most `steps` walk steps each, as a
// caller that cuts the work between frames does.
PathDrawing::Outcome RunInSlices(Board& board, std::mt19937& engine, std::uint64_t steps) {
  PathDrawing drawing;
  drawing.Start(board);
  for (;;) {
    std::uint64_t left = steps;
    const PathDrawing::Outcome outcome = drawing.Run(board, engine, left);
    if (outcome != PathDrawing::Outcome::Running) return outcome;
    EXPECT_EQ(left, 0u) << "a run stops only when its steps are used up";
  }
}

TEST(DrawPathsTest, ACallCutIntoRunsOfAnyLengthDrawsWhatOneCallDraws) {
  // Boards of the level table's sizes and small ones holding pieces; the
  // board and engine of each run must be those of DrawPaths after every cut.
  std::vector<Board> boards;
  const std::int32_t shapes[][4] = {{5, 5, 1, 60}, {8, 7, 3, 60}, {17, 13, 5, 30}, {23, 15, 7, 20},
                                    {1, 3, 1, 10}};
  for (const auto& shape : shapes) {
    for (std::uint32_t seed = 0; seed < static_cast<std::uint32_t>(shape[3]); ++seed) {
      std::mt19937 deal(seed);
      boards.push_back(TerminalBoard(shape[0], shape[1], shape[2], deal));
    }
  }
  for (std::uint32_t seed = 0; seed < 400; ++seed) boards.push_back(BoardHoldingPieces(seed));
  int wired = 0;
  for (std::size_t i = 0; i < boards.size(); ++i) {
    Board whole = boards[i];
    std::mt19937 whole_engine(static_cast<std::uint32_t>(i));
    const bool whole_result = whole.DrawPaths(whole_engine);
    wired += whole_result;
    for (const std::uint64_t steps : {1u, 2u, 7u, 1000u}) {
      SCOPED_TRACE("board " + std::to_string(i) + ", runs of " + std::to_string(steps) + " steps");
      Board cut = boards[i];
      std::mt19937 cut_engine(static_cast<std::uint32_t>(i));
      const PathDrawing::Outcome outcome = RunInSlices(cut, cut_engine, steps);
      ASSERT_EQ(outcome == PathDrawing::Outcome::Wired, whole_result);
      ASSERT_EQ(cut.cells, whole.cells);
      ASSERT_TRUE(cut_engine == whole_engine);
    }
  }
  EXPECT_GT(wired, 20) << "successes must be among the compared calls";
}

TEST(DrawPathsTest, DrawsARealOnlyWithTwoCandidatesAndAnIntegerOnlyFromPointSeven) {
  // 3 x 3, source and sink on row 1. With every real 0 the walk takes the best
  // candidate: (0,1) and (1,1) offer three each, so two reals of two outputs;
  // the path (-1,1)..(3,1) is 5 positions, under the 6 required, and the call
  // gives up at once instead of trying again.
  Board low{3, 3, {{1, 0}}, {{1, 0}}, std::vector<std::uint8_t>(9, 0)};
  ConstantEngine zeros{0};
  EXPECT_FALSE(low.DrawPaths(zeros));
  EXPECT_EQ(zeros.calls, 4u);
  EXPECT_EQ(low.cells, std::vector<std::uint8_t>(9, 0));

  // With every real just below 1 an integer follows each real and picks the
  // last candidate: (0,1) three candidates, real + integer, Down to (0,2);
  // one candidate there, no draw, Right to (1,2); Right and Up tie, Right
  // first, the integer picks Up to (1,1); then Right before Up, Up to (1,0);
  // then Right before Left, Left to (0,0), which is stuck. 12 outputs per
  // attempt, 100 attempts.
  Board high = low;
  ConstantEngine ones{0xFFFFFFFFu};
  EXPECT_FALSE(high.DrawPaths(ones));
  EXPECT_EQ(ones.calls, 1200u);
  EXPECT_EQ(high.cells, std::vector<std::uint8_t>(9, 0));
}

TEST(DrawPathsTest, ASingleRowHasOneCandidatePerStepAndDrawsNothing) {
  Board board{12, 1, {{0, 0}}, {{0, 0}}, std::vector<std::uint8_t>(12, 0)};
  CountingEngine engine;
  EXPECT_FALSE(board.DrawPaths(engine)) << "14 positions, 22 required";
  EXPECT_EQ(engine.calls, 0u);
  Board short_board{5, 1, {{0, 0}}, {{0, 0}}, std::vector<std::uint8_t>(5, 0)};
  EXPECT_FALSE(short_board.DrawPaths(engine));
  Board one{1, 1, {{0, 0}}, {{0, 0}}, {0}};
  EXPECT_FALSE(one.DrawPaths(engine)) << "the first cell is not checked as the last";
  EXPECT_EQ(engine.calls, 0u);
}

TEST(DrawPathsTest, EdgeCasesOfTheTerminals) {
  CountingEngine engine;
  Board none{3, 3, {}, {}, std::vector<std::uint8_t>(9, 7)};
  EXPECT_TRUE(none.DrawPaths(engine));
  EXPECT_EQ(none.cells, std::vector<std::uint8_t>(9, 7));
  Board orphan{3, 3, {{1, 4}}, {{1, 0}}, std::vector<std::uint8_t>(9, 0)};
  EXPECT_FALSE(orphan.DrawPaths(engine));
  EXPECT_EQ(engine.calls, 0u);
}

TEST(DrawPathsTest, FirstCellMustBeEmptyOrAStraight) {
  for (int blocked : {3, 6, 9, 12, 15}) {
    Board board{10, 7, {{3, 0}}, {{5, 0}}, std::vector<std::uint8_t>(70, 0)};
    board.cells[30] = static_cast<std::uint8_t>(blocked);
    const std::vector<std::uint8_t> before = board.cells;
    CountingEngine engine;
    EXPECT_FALSE(board.DrawPaths(engine)) << blocked;
    EXPECT_EQ(engine.calls, 0u) << "all 100 attempts fail before any draw";
    EXPECT_EQ(board.cells, before);
  }
  // A vertical straight in the first cell is crossed and becomes a crossing.
  int crossed = 0;
  for (std::uint32_t seed = 0; seed < 200 && crossed == 0; ++seed) {
    Board board{8, 7, {{3, 0}}, {{6, 0}}, std::vector<std::uint8_t>(56, 0)};
    board.cells[24] = 5;
    std::mt19937 engine(seed);
    if (board.DrawPaths(engine)) {
      EXPECT_EQ(board.cells[24], 15);
      ++crossed;
    }
  }
  EXPECT_EQ(crossed, 1);
}

// Checks the board left by a successful call: each path from its source is
// long enough, every cell on it holds exactly the sides toward its path
// neighbours (all four where two paths cross), and no other cell is touched.
void ExpectWiredExactly(const Board& board, std::uint32_t seed) {
  ASSERT_TRUE(board.Solved()) << seed;
  std::vector<std::uint8_t> expected(board.cells.size(), 0);
  std::vector<int> visits(board.cells.size(), 0);
  for (const Board::SourceSink& source : board.sources) {
    std::vector<Pos> path = board.TraceFrom(source).path;
    const auto sink = std::find_if(board.sinks.begin(), board.sinks.end(),
                                   [&](const Board::SourceSink& s) { return s.id == source.id; });
    path.push_back({board.width, sink->row});
    ASSERT_GE(static_cast<std::int32_t>(path.size()), ShortestPath(board.width)) << seed;
    for (std::size_t i = 1; i + 1 < path.size(); ++i) {
      const Pos p = path[i];
      const std::size_t index = static_cast<std::size_t>(p.y * board.width + p.x);
      ++visits[index];
      for (const Pos q : {path[i - 1], path[i + 1]}) {
        const std::uint8_t side = q.x < p.x ? 8 : q.x > p.x ? 2 : q.y < p.y ? 1 : 4;
        expected[index] = static_cast<std::uint8_t>(expected[index] | side);
      }
    }
  }
  for (std::size_t i = 0; i < expected.size(); ++i) {
    ASSERT_LE(visits[i], 2) << seed;
    if (visits[i] == 2) {
      ASSERT_EQ(expected[i], 15) << seed << " two paths meet only by crossing";
    }
    ASSERT_EQ(board.cells[i], expected[i]) << seed << " cell " << i;
  }
}

TEST(DrawPathsTest, ASuccessfulCallWiresEveryPairExactly) {
  // Width, height, pairs and how many wired boards to check: the wider
  // boards succeed rarely (about one call in a thousand for 23 x 15).
  const std::int32_t shapes[][4] = {{5, 5, 1, 40}, {5, 5, 2, 40}, {8, 7, 3, 40},
                                    {13, 11, 4, 20}, {17, 13, 5, 10}, {23, 15, 7, 6}};
  for (const auto& shape : shapes) {
    int wired = 0;
    for (std::uint32_t seed = 0; seed < 100000 && wired < shape[3]; ++seed) {
      std::mt19937 deal(seed);
      Board board = TerminalBoard(shape[0], shape[1], shape[2], deal);
      std::mt19937 engine(seed);
      if (!board.DrawPaths(engine)) continue;
      ++wired;
      ExpectWiredExactly(board, seed);
    }
    EXPECT_EQ(wired, shape[3]) << shape[0] << "x" << shape[1];
  }
}

}  // namespace
}  // namespace tarn
