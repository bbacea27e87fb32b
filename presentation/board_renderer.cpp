// Tile appearance: which sheet cell, variant and rotation shows each cell.
#include "presentation/board_renderer.h"

#include <array>
#include <cstddef>

#include "board/draws.h"
#include "presentation/angles.h"

namespace tarn {
namespace {

// First cell of each shape's five variants in "pcb.png".
constexpr std::int32_t kCrossingSprites = 0;
constexpr std::int32_t kStraightSprites = 5;
constexpr std::int32_t kCornerSprites = 10;

// Variant 0 is the common artwork, 4 the rare one.
constexpr std::array<double, 5> kVariantOdds = CumulativeProbabilities(std::array{13.0, 10.0, 7.0, 4.0, 1.0});

}  // namespace

BoardRenderer::Tile BoardRenderer::PickTileFor(Pos pos, std::mt19937& rng) const {
  // The variant is drawn for every cell before its mask is read, so the
  // engine's outputs map to tiles the same way whatever the board holds.
  const auto variant = static_cast<std::int32_t>(DiscreteChoice(rng, kVariantOdds));

  const auto index = static_cast<std::size_t>(pos.y) * static_cast<std::size_t>(board.width) +
                     static_cast<std::size_t>(pos.x);
  std::int32_t sprite = kCornerSprites + variant;
  float rotation = 0.0f;
  switch (board.cells[index]) {
    case 15: {
      // A crossing looks the same turned by half a turn, so a quarter turn or
      // none are the only distinct pictures.
      sprite = kCrossingSprites + variant;
      rotation = static_cast<float>(UniformInt(rng, 0, 1)) * (kTwoPi * 0.25f);
      break;
    }
    case 10: sprite = kStraightSprites + variant; break;
    case 5: sprite = kStraightSprites + variant; rotation = kHalfPi; break;
    case 3: break;
    case 6: rotation = kHalfPi; break;
    case 12: rotation = kPi; break;
    case 9: rotation = kThreeHalfPi; break;
    default: break;  // not a shape of a set-up level (the start-up placeholder's 0)
  }
  return Tile{(pos.x + 1) * 32, pos.y * 32, sprite, rotation, rotation, true};
}

void BoardRenderer::Regenerate(std::mt19937& rng) {
  tiles.clear();
  tiles.reserve(static_cast<std::size_t>(board.width) * static_cast<std::size_t>(board.height));
  // Row by row, left to right: the order in which the engine is consumed.
  for (std::int32_t y = 0; y < board.height; ++y)
    for (std::int32_t x = 0; x < board.width; ++x) tiles.push_back(PickTileFor(Pos{x, y}, rng));
}

}  // namespace tarn
