#pragma once
// Grid positions and directions, shared by the board and everything that
// reads it.

#include <cstdint>

namespace tarn {

// A grid position. Column -1 holds the sources, column `width` the sinks;
// rows grow downward.
struct Pos {
  std::int32_t x = 0;
  std::int32_t y = 0;
  friend bool operator==(Pos, Pos) = default;
};

// The four directions as single bits; the same bits name a tile's open sides.
// In increasing bit order the sides run clockwise from the top.
enum class Direction : std::uint8_t { Up = 1, Right = 2, Down = 4, Left = 8 };

// The direction facing the other way. Values that are not exactly one of the
// four bits have no opposite and come back unchanged.
Direction Opposite(Direction direction);

}  // namespace tarn
