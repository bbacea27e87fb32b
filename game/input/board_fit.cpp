/*
 * Computes one scale and the centring offsets that fit the board picture into the area above the
 * HUD.
 */
#include "game/input/board_fit.h"

#include <algorithm>

namespace tarn {

BoardFit FitBoard(int screen_width, int screen_height, std::int32_t board_width,
                  std::int32_t board_height) {
  const auto w = static_cast<float>(screen_width);
  const float area_h = static_cast<float>(screen_height) - static_cast<float>(kHudHeight);
  // Two extra 32-unit columns hold the terminals; the rows have none.
  const auto pw = static_cast<float>((board_width + 2) * 32);
  const auto ph = static_cast<float>(board_height * 32);
  BoardFit fit;
  fit.screen_width = screen_width;
  fit.screen_height = screen_height;
  // The tighter axis sets the scale, so the whole picture fits. For example, a 1280 × 720 picture
  // and a 10 × 5 board give min(592/160, 1280/384) = 3.33, then oyf 8.8 and oy 8.
  fit.scale = std::min(area_h / ph, w / pw);
  fit.oxf = ((w - pw * fit.scale) * 0.5f) / fit.scale;
  fit.oyf = ((area_h - ph * fit.scale) * 0.5f) / fit.scale;
  fit.ox = static_cast<int>(fit.oxf);
  fit.oy = static_cast<int>(fit.oyf);
  return fit;
}

}  // namespace tarn
