#pragma once

#include <cstdint>

namespace tarn {

// Height of the HUD strip along the bottom of the logical picture.
inline constexpr int kHudHeight = 128;

// How the board picture (the grid plus a 32-pixel terminal column on each
// side) is scaled and centred in the area above the HUD strip.
struct BoardFit {
  float scale = 1.0f;
  float oxf = 0.0f;  // picture origin in board units, as computed
  float oyf = 0.0f;
  // The same, truncated toward zero: where the board is drawn, and so where
  // the pointer finds it.
  int ox = 0;
  int oy = 0;
  int screen_width = 0;  // the logical picture the board is fitted into
  int screen_height = 0;
};

// The fit of a board of the given grid size into a logical picture of
// screen_width × screen_height.
BoardFit FitBoard(int screen_width, int screen_height, std::int32_t board_width,
                  std::int32_t board_height);

}  // namespace tarn
