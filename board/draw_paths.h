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


template <typename Engine>
[[gnu::flatten]] bool Board::DrawPaths(Engine& engine) {
  if (sources.empty()) return true;
  // One grid per thread, reused by every call: set-up calls the generator
  // thousands of times for one board.
  static thread_local PathGrid grid;
  grid.Load(*this);
  // A path holds at least this many positions, source and sink included.
  const std::size_t shortest = static_cast<std::size_t>(std::min(2 * width, width + 10));

  for (const SourceSink& source : sources) {
    const auto sink = std::find_if(sinks.begin(), sinks.end(),
                                   [&](const SourceSink& s) { return s.id == source.id; });
    if (sink == sinks.end()) return false;
    const std::int32_t r = source.row;
    const std::int32_t s = sink->row;
    const bool first_cell_open = width > 0 && r >= 0 && r < height && [&] {
      const std::uint8_t first = CellAt(Pos{0, r});
      return first == 0 || first == 5 || first == 10;
    }();
    const std::int32_t goal = width > 0 && s >= 0 && s < height ? grid.Slot(width - 1, s) : -1;
    // Slots before sink_row_begin lie above the sink's row, slots from
    // sink_row_end on below it.
    const std::int32_t sink_row_begin = (s + 1) * grid.stride;
    const std::int32_t sink_row_end = sink_row_begin + grid.stride;

    std::size_t taken = 0;  // cells of the running attempt
    bool complete = false;
    for (int attempts_left = 100;;) {
      taken = 0;
      if (first_cell_open) {
        std::int32_t slot = grid.Slot(0, r);
        std::uint8_t* enter = grid.enter.data();
        std::int32_t* path = grid.path.data();
        path[taken++] = slot;
        enter[slot] = 0;  // taken by this path
        for (;;) {
          // Each neighbour's enter mask holds the bit of the move into it.
          const int usable = (enter[slot - 1] & 8) | (enter[slot + 1] & 2) |
                             (enter[slot - grid.stride] & 1) | (enter[slot + grid.stride] & 4);
          if (usable == 0) break;
          const int side = (slot >= sink_row_begin) + (slot >= sink_row_end);
          const CandidateOrder& order =
              kCandidateOrders[static_cast<std::size_t>(side)][static_cast<std::size_t>(usable)];
          Direction move = order.moves[0];
          if (order.count > 1 && Canonical<double>(engine) >= 0.7)
            move = order.moves[static_cast<std::size_t>(UniformInt(engine, 1, order.count - 1))];
          slot += grid.offset[static_cast<std::size_t>(move)];
          path[taken++] = slot;
          enter[slot] = 0;
          if (slot == goal) {
            complete = true;
            break;
          }
        }
      }
      if (complete) break;
      // A failed attempt wrote nothing: reopen its cells and try again.
      grid.Reopen(taken);
      if (--attempts_left == 0) return false;
    }

    if (taken + 2 < shortest) return false;
    Pos previous{-1, r};
    for (std::size_t i = 0; i < taken; ++i) {
      const Pos next = grid.PosOf(grid.path[i]);
      Connect(previous, next);
      previous = next;
    }
    Connect(previous, Pos{width, s});
    grid.Reread(*this, taken);
  }
  return true;
}

}  // namespace tarn
