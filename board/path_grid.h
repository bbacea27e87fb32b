#pragma once
// Working state of the path generator: which moves may enter each cell, the
// order in which candidates are tried, and a reusable path buffer. Kept apart
// from the board so that a walk step is a handful of table look-ups.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "board/pos.h"

namespace tarn {

struct Board;

// The board's cells as the walk sees them, with a one-cell border that no
// move may enter, so that a step needs no bounds test. Cells are named by
// their index in this padded grid ("slots").
struct PathGrid {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t stride = 0;             // width + 2
  std::vector<std::uint8_t> open;      // per slot: the moves that may enter its cell now
  std::vector<std::uint8_t> enter;     // as open, with the running attempt's cells closed
  std::vector<std::int32_t> path;      // the running attempt's cells, first cell first
  std::array<std::int32_t, 9> offset{};  // slot step of each move, by its Direction bit

  // Sizes the grid for the board and reads every cell; the buffers keep
  // their storage from one board to the next.
  void Load(const Board& board);
  // The moves that may enter a cell holding this value: any move into an
  // empty cell, a crossing move into a straight, none into anything else.
  static constexpr std::uint8_t EnterMask(std::uint8_t cell) {
    return cell == 0 ? 15 : cell == 10 ? 5 : cell == 5 ? 10 : 0;
  }
  // Slot of an on-grid position.
  std::int32_t Slot(std::int32_t x, std::int32_t y) const { return (y + 1) * stride + (x + 1); }
  // Position of a slot.
  Pos PosOf(std::int32_t slot) const { return Pos{slot % stride - 1, slot / stride - 1}; }
  // Reopens the first `count` cells of a failed attempt, which wrote nothing.
  void Reopen(std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
      const auto slot = static_cast<std::size_t>(path[i]);
      enter[slot] = open[slot];
    }
  }
  // Rereads the first `count` path cells after they were wired.
  void Reread(const Board& board, std::size_t count);
};

}  // namespace tarn
