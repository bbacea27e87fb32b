#pragma once
// Working state of the path generator: which moves may enter each cell, the
// order in which candidates are tried, and a reusable path buffer. Kept apart
// from the board so that a walk step is a handful of table look-ups.

#include <cstdint>
#include <vector>

#include "board/pos.h"

namespace tarn {

struct Board;

// The board's cells as the walk sees them, with a one-cell border that no
// move may enter, so that a step needs no bounds test.
struct PathGrid {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t stride = 0;           // width + 2
  std::vector<std::uint8_t> enter;   // per padded cell: the moves that may enter it
  std::vector<Pos> path;             // the attempt's positions, source first
  std::vector<std::int32_t> slots;   // padded index of each path position

  // Sizes the grid for the board and reads every cell.
  explicit PathGrid(const Board& board);
  // The moves that may enter a cell holding this value: any move into an
  // empty cell, a crossing move into a straight, none into anything else.
  static constexpr std::uint8_t EnterMask(std::uint8_t cell) {
    return cell == 0 ? 15 : cell == 10 ? 5 : cell == 5 ? 10 : 0;
  }
  // Padded index of an on-grid position.
  std::int32_t Slot(std::int32_t x, std::int32_t y) const { return (y + 1) * stride + (x + 1); }
  // Index step of one move.
  std::int32_t Offset(Direction move) const {
    switch (move) {
      case Direction::Up: return -stride;
      case Direction::Right: return 1;
      case Direction::Down: return stride;
      case Direction::Left: return -1;
    }
    return 0;
  }
  // Rereads the cells under the path positions [first, count) after an
  // attempt, which marked them as taken.
  void Release(const Board& board, std::size_t first, std::size_t count);
};

}  // namespace tarn
