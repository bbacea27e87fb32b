#include "board/path_grid.h"

#include "board/board.h"

#include <cstddef>

namespace tarn {

PathGrid::PathGrid(const Board& board)
    : width(board.width),
      height(board.height),
      stride(board.width + 2),
      enter(static_cast<std::size_t>(board.width + 2) * static_cast<std::size_t>(board.height + 2), 0) {
  for (std::int32_t y = 0; y < height; ++y)
    for (std::int32_t x = 0; x < width; ++x)
      enter[static_cast<std::size_t>(Slot(x, y))] = EnterMask(board.CellAt(Pos{x, y}));
  // A path visits each cell at most once, plus the source and sink positions.
  const std::size_t longest = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) + 2;
  path.resize(longest);
  slots.resize(longest);
}

void PathGrid::Release(const Board& board, std::size_t first, std::size_t count) {
  for (std::size_t i = first; i < count; ++i)
    enter[static_cast<std::size_t>(slots[i])] = EnterMask(board.CellAt(path[i]));
}

}  // namespace tarn
