#pragma once
// The random path generator, written once over the engine type.
//
// Every draw is fixed: one uniform real per step with two or more candidates,
// and an integer after it only when the real is 0.7 or more. Boards and
// engine states must follow from the seed alone, so speed comes only from
// doing less around the draws: a padded grid of the moves that may enter each
// cell (taken cells are closed while an attempt runs), a table for the
// candidate order, and buffers kept from call to call.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "board/board.h"
#include "board/draws.h"
#include "board/path_grid.h"

namespace tarn {

// The candidates of one walk step, nearest to the sink first.
struct CandidateOrder {
  std::int32_t count = 0;
  std::array<Direction, 4> moves{};
};

// Candidate order for every set of usable moves (indexed by its bits) and
// every side of the sink's row the walk is on: [0] above it, [1] on it,
// [2] below it. A move right always brings the path one step nearer to the
// sink; a vertical move toward the sink's row does too; every other move
// takes it one step farther. So scores differ from the current cell's only by
// -1 or +1, and the stable order by score is fixed by these two facts.
inline constexpr std::array<std::array<CandidateOrder, 16>, 3> kCandidateOrders = [] {
  std::array<std::array<CandidateOrder, 16>, 3> table{};
  constexpr std::array<Direction, 4> kBuildOrder{Direction::Left, Direction::Right, Direction::Up,
                                                Direction::Down};
  for (int side = 0; side < 3; ++side) {
    for (int usable = 0; usable < 16; ++usable) {
      std::array<Board::ScoredNeighbor, 4> scored{};
      std::int32_t count = 0;
      for (Direction move : kBuildOrder) {
        if ((usable & static_cast<int>(move)) == 0) continue;
        const bool nearer = move == Direction::Right || (move == Direction::Down && side == 0) ||
                            (move == Direction::Up && side == 2);
        // The direction rides in pos.x so the order can be read back.
        scored[static_cast<std::size_t>(count++)] = {Pos{static_cast<std::int32_t>(move), 0}, nearer ? 0 : 2};
      }
      // Insertion sort: stable, as equal scores keep their build order.
      for (std::int32_t i = 1; i < count; ++i)
        for (std::int32_t j = i; j > 0 && scored[static_cast<std::size_t>(j)] < scored[static_cast<std::size_t>(j - 1)]; --j) {
          const Board::ScoredNeighbor held = scored[static_cast<std::size_t>(j)];
          scored[static_cast<std::size_t>(j)] = scored[static_cast<std::size_t>(j - 1)];
          scored[static_cast<std::size_t>(j - 1)] = held;
        }
      CandidateOrder& order = table[static_cast<std::size_t>(side)][static_cast<std::size_t>(usable)];
      order.count = count;
      for (std::int32_t i = 0; i < count; ++i)
        order.moves[static_cast<std::size_t>(i)] = static_cast<Direction>(scored[static_cast<std::size_t>(i)].pos.x);
    }
  }
  return table;
}();


// One call of the path generator as a record that can stop after any number
// of walk steps and go on where it stopped, with the same draws: a game with
// no thread to prepare boards on runs it a few steps between frames. Board::
// DrawPaths is a run with no limit. The record owns its grid, so that another
// run on the same thread cannot disturb it while it waits.
struct PathDrawing {
  // Where a run stands when Run returns.
  enum class Outcome : std::uint8_t { Running, Wired, Failed };
  // Where the next step of Run begins.
  enum class Phase : std::uint8_t { NextSource, NewAttempt, Walking, Over };

  PathGrid grid;
  Phase phase = Phase::Over;
  Outcome outcome = Outcome::Failed;
  std::size_t source = 0;       // index of the source being wired
  int attempts_left = 0;        // of the source being wired
  std::size_t taken = 0;        // cells of the running attempt, in grid.path
  std::int32_t slot = 0;        // the running attempt's last cell
  // The source's values, fixed for all its attempts.
  std::int32_t source_row = 0;
  std::int32_t sink_row = 0;
  bool first_cell_open = false;
  std::int32_t goal = -1;       // slot of the last cell of the path, left of the sink
  std::int32_t sink_row_begin = 0;  // slots before it lie above the sink's row,
  std::int32_t sink_row_end = 0;    // slots from it on below it
  std::size_t shortest = 0;     // fewest positions of a path, source and sink included

  // Begins a call on `board`, whose cells and terminals are set.
  void Start(const Board& board) {
    grid.Load(board);
    phase = Phase::NextSource;
    outcome = Outcome::Running;
    source = 0;
    shortest = static_cast<std::size_t>(std::min(2 * board.width, board.width + 10));
  }

  // Goes on with the call begun by Start on the same board, for at most
  // `steps` walk steps (the start of each attempt counts as one), which it
  // takes off `steps`. Running: the steps ran out first.
  template <typename Engine>
  Outcome Run(Board& board, Engine& engine, std::uint64_t& steps);

 private:
  // Reads the sink and the fixed values of source `source`; false when its
  // id has no sink.
  bool BeginSource(const Board& board);
  // Wires the complete path of the running attempt; false when it is too short.
  bool Wire(Board& board);
  // How a walk stops.
  enum class WalkEnd : std::uint8_t { Paused, Stuck, Complete };
  // The walk of the running attempt, for at most `steps` steps.
  template <typename Engine>
  WalkEnd Walk(Engine& engine, std::uint64_t& steps);
};

inline bool PathDrawing::BeginSource(const Board& board) {
  const Board::SourceSink& from = board.sources[source];
  const auto sink = std::find_if(board.sinks.begin(), board.sinks.end(),
                                 [&](const Board::SourceSink& s) { return s.id == from.id; });
  if (sink == board.sinks.end()) return false;
  const std::int32_t width = board.width;
  source_row = from.row;
  sink_row = sink->row;
  first_cell_open = width > 0 && source_row >= 0 && source_row < board.height && [&] {
    const std::uint8_t first = board.CellAt(Pos{0, source_row});
    return first == 0 || first == 5 || first == 10;
  }();
  goal = width > 0 && sink_row >= 0 && sink_row < board.height ? grid.Slot(width - 1, sink_row) : -1;
  sink_row_begin = (sink_row + 1) * grid.stride;
  sink_row_end = sink_row_begin + grid.stride;
  attempts_left = 100;
  return true;
}

inline bool PathDrawing::Wire(Board& board) {
  if (taken + 2 < shortest) return false;
  Pos previous{-1, source_row};
  for (std::size_t i = 0; i < taken; ++i) {
    const Pos next = grid.PosOf(grid.path[i]);
    board.Connect(previous, next);
    previous = next;
  }
  board.Connect(previous, Pos{board.width, sink_row});
  grid.Reread(board, taken);
  return true;
}

template <typename Engine>
PathDrawing::WalkEnd PathDrawing::Walk(Engine& engine, std::uint64_t& steps) {
  // Locals, not fields, in the loop: the byte stores into the grid may alias
  // any field, which would make the compiler reload each one every step.
  std::uint8_t* const enter = grid.enter.data();
  std::int32_t* const path = grid.path.data();
  const std::int32_t stride = grid.stride;
  const std::array<std::int32_t, 9> offset = grid.offset;
  const std::int32_t end = goal, row_begin = sink_row_begin, row_end = sink_row_end;
  std::int32_t at = slot;
  std::size_t count = taken;
  // A step that moves adds one cell, so the steps are counted by the path's
  // length: the limit costs one comparison a step. The path cannot grow past
  // the grid's cells, so a limit beyond that is none.
  const std::size_t stop =
      steps < grid.path.size() ? count + static_cast<std::size_t>(steps) : std::numeric_limits<std::size_t>::max();
  WalkEnd end_of_walk = WalkEnd::Stuck;
  for (;;) {
    if (count == stop) {
      end_of_walk = WalkEnd::Paused;
      break;
    }
    // Each neighbour's enter mask holds the bit of the move into it.
    const int usable = (enter[at - 1] & 8) | (enter[at + 1] & 2) | (enter[at - stride] & 1) |
                       (enter[at + stride] & 4);
    if (usable == 0) break;
    const int side = (at >= row_begin) + (at >= row_end);
    const CandidateOrder& order =
        kCandidateOrders[static_cast<std::size_t>(side)][static_cast<std::size_t>(usable)];
    Direction move = order.moves[0];
    if (order.count > 1 && Canonical<double>(engine) >= 0.7)
      move = order.moves[static_cast<std::size_t>(UniformInt(engine, 1, order.count - 1))];
    at += offset[static_cast<std::size_t>(move)];
    path[count++] = at;
    enter[at] = 0;  // taken by this path
    if (at == end) {
      end_of_walk = WalkEnd::Complete;
      break;
    }
  }
  steps -= count - taken;
  slot = at;
  taken = count;
  return end_of_walk;
}

template <typename Engine>
PathDrawing::Outcome PathDrawing::Run(Board& board, Engine& engine, std::uint64_t& steps) {
  for (;;) {
    switch (phase) {
      case Phase::Over:
        return outcome;
      case Phase::NextSource:
        if (source == board.sources.size()) {
          phase = Phase::Over;
          return outcome = Outcome::Wired;
        }
        if (!BeginSource(board)) {
          phase = Phase::Over;
          return outcome = Outcome::Failed;
        }
        phase = Phase::NewAttempt;
        break;
      case Phase::NewAttempt:
        if (steps == 0) return Outcome::Running;
        --steps;
        taken = 0;
        if (first_cell_open) {
          slot = grid.Slot(0, source_row);
          grid.path[taken++] = slot;
          grid.enter[static_cast<std::size_t>(slot)] = 0;  // taken by this path
          phase = Phase::Walking;
        } else if (--attempts_left == 0) {
          phase = Phase::Over;
          return outcome = Outcome::Failed;
        }
        break;
      case Phase::Walking: {
        const WalkEnd walked = Walk(engine, steps);
        if (walked == WalkEnd::Paused) return Outcome::Running;
        if (walked == WalkEnd::Complete) {
          if (!Wire(board)) {
            phase = Phase::Over;
            return outcome = Outcome::Failed;
          }
          ++source;
          phase = Phase::NextSource;
          break;
        }
        // A failed attempt wrote nothing: reopen its cells and try again.
        grid.Reopen(taken);
        if (--attempts_left == 0) {
          phase = Phase::Over;
          return outcome = Outcome::Failed;
        }
        phase = Phase::NewAttempt;
        break;
      }
    }
  }
}

template <typename Engine>
[[gnu::flatten]] bool Board::DrawPaths(Engine& engine) {
  if (sources.empty()) return true;
  // One run per thread, reused by every call: set-up calls the generator
  // thousands of times for one board, and the grid keeps its storage.
  static thread_local PathDrawing drawing;
  drawing.Start(*this);
  std::uint64_t unlimited = std::numeric_limits<std::uint64_t>::max();
  return drawing.Run(*this, engine, unlimited) == PathDrawing::Outcome::Wired;
}

}  // namespace tarn
