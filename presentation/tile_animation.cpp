// Turning cells: the mask changes in the board at once, the picture follows
// at 2π radians per second.
#include <cmath>
#include <cstddef>

#include "presentation/angles.h"
#include "presentation/board_renderer.h"

namespace tarn {
namespace {

std::size_t CellIndex(const Board& board, Pos pos) {
  return static_cast<std::size_t>(pos.y) * static_cast<std::size_t>(board.width) +
         static_cast<std::size_t>(pos.x);
}

// Quarter turns in single precision do not always add up exactly: a right
// turn and a left one given before the tile has moved can leave the target a
// rounding error off the angle shown. Measured in the direction of travel,
// that error reads as almost a whole turn, and the tile would spin once round
// for no turn at all. A target that comes back onto the angle shown, up to
// rounding, leaves the tile at rest there instead. While a tile is moving its
// angle lies between quarter values, so real turns never come this close.
void RestIfBackWhereItIs(BoardRenderer::Tile& tile) {
  constexpr float kRounding = 1e-5f;
  const float apart = std::fabs(tile.target_angle - tile.angle);
  if (apart < kRounding || apart > kTwoPi - kRounding) tile.target_angle = tile.angle;
}

}  // namespace

void BoardRenderer::Update(double dt) {
  const auto step = static_cast<float>(dt * 6.2831854820251465);
  for (Tile& tile : tiles) {
    if (tile.angle == tile.target_angle) continue;
    // The distance left is measured in the direction of travel, so queued
    // turns may take the long way round. Adding 2π before the remainder keeps
    // every operand positive and every result in [0, 2π).
    if (tile.clockwise) {
      const float remaining = std::fmod(tile.target_angle - tile.angle + kTwoPi, kTwoPi);
      tile.angle = step >= remaining ? tile.target_angle
                                     : std::fmod(tile.angle + step + kTwoPi, kTwoPi);
    } else {
      const float remaining = std::fmod(tile.angle - tile.target_angle + kTwoPi, kTwoPi);
      tile.angle = step >= remaining ? tile.target_angle
                                     : std::fmod(tile.angle - step + kTwoPi, kTwoPi);
    }
  }
}

// The target moves on from the previous target, not from the angle shown, so
// turns given while the tile still moves queue up.
void BoardRenderer::RotateRight(Pos pos) {
  const std::size_t index = CellIndex(board, pos);
  std::uint8_t& mask = board.cells[index];
  mask = static_cast<std::uint8_t>(((mask << 1) | (mask >> 3)) & 15);
  Tile& tile = tiles[index];
  tile.target_angle = std::fmod(tile.target_angle + kHalfPi, kTwoPi);
  tile.clockwise = true;
  RestIfBackWhereItIs(tile);
}

void BoardRenderer::RotateLeft(Pos pos) {
  const std::size_t index = CellIndex(board, pos);
  std::uint8_t& mask = board.cells[index];
  mask = static_cast<std::uint8_t>(((mask << 3) | (mask >> 1)) & 15);
  Tile& tile = tiles[index];
  // Three quarters forward rather than one back keeps the target non-negative.
  tile.target_angle = std::fmod(tile.target_angle + kThreeHalfPi, kTwoPi);
  tile.clockwise = false;
  RestIfBackWhereItIs(tile);
}

}  // namespace tarn
