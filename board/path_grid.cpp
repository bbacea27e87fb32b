/*
 * Builds the walk's padded tables from a board: Load fills open and enter from every cell, and
 * Reread refreshes both for the first path cells after an attempt has wired them.
 */
#include "board/path_grid.h"

#include "board/board.h"

namespace tarn {

void PathGrid::Load(const Board& board) {
  width = board.width;
  height = board.height;
  stride = width + 2;
  // Border slots stay 0, so no move enters them; a 4×3 board gives stride 6 and 30 slots.
  open.assign(static_cast<std::size_t>(width + 2) * static_cast<std::size_t>(height + 2), 0);
  // A path visits each cell at most once.
  path.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (std::int32_t y = 0; y < height; ++y)
    for (std::int32_t x = 0; x < width; ++x)
      open[static_cast<std::size_t>(Slot(x, y))] = EnterMask(board.CellAt(Pos{x, y}));
  enter = open;
  offset[static_cast<std::size_t>(Direction::Up)] = -stride;
  offset[static_cast<std::size_t>(Direction::Right)] = 1;
  offset[static_cast<std::size_t>(Direction::Down)] = stride;
  offset[static_cast<std::size_t>(Direction::Left)] = -1;
}

void PathGrid::Reread(const Board& board, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    const auto slot = static_cast<std::size_t>(path[i]);
    open[slot] = enter[slot] = EnterMask(board.CellAt(PosOf(path[i])));
  }
}

}  // namespace tarn
