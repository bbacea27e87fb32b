#include "tools/icon_art.h"

#include <algorithm>
#include <cmath>

#include "tools/pcb_art.h"

namespace tarn::art {
namespace {

// The small icon's geometry in whole pixels, measured inward from the edge
// of the board: where the gold loop starts, how wide it is, the gap of bare
// board inside it, and the corner radii of the board and the loop.
struct SmallLayout {
  int margin, loop, gap, board_radius, loop_radius;
};

SmallLayout LayoutFor(int size) {
  switch (size) {
    case 16: return {2, 2, 2, 2, 4};
    case 22: return {3, 3, 2, 3, 5};
    case 24: return {3, 3, 3, 3, 6};
    default: return {4, 4, 3, 5, 7};  // 32
  }
}

// Signed distance from p to the outline of a square of the given half side
// with rounded corners, centred at c; negative inside.
float RoundSquareDistance(Pt p, float c, float half, float radius) {
  const float qx = std::fabs(p.x - c) - (half - radius);
  const float qy = std::fabs(p.y - c) - (half - radius);
  const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
  return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

// The plain icon: the same dark board, gold loop and blue centre as the
// detailed one, in flat colours and with straight sides on pixel edges. The
// loop is a rounded square rather than a circle and the star a rounded
// square too: at these sizes a circle's or a star's edge would blur every
// pixel it crosses.
Canvas DrawSmallIcon(int size) {
  const SmallLayout l = LayoutFor(size);
  const float c = static_cast<float>(size) / 2.0f;
  const float half = c;
  const float loop_half = half - static_cast<float>(l.margin);
  const float marker_half = loop_half - static_cast<float>(l.loop + l.gap);
  const Rgba board = Hex(0x123222);
  const Rgba gold = Hex(0xc8912e);
  const Rgba bright = Hex(0xf2cf6e);
  const Rgba blue = Hex(0x3d8ee0);
  Canvas icon(size, size);
  Render(icon, 0, 0, size, size, 1.0f, 8, [&](Pt p) {
    if (RoundSquareDistance(p, c, half, static_cast<float>(l.board_radius)) > 0) return Rgba{};
    if (RoundSquareDistance(p, c, marker_half, marker_half / 2.0f) < 0) return blue;
    // Depth inside the loop's outer edge, in pixels: the outermost and
    // innermost pixel of the loop are gold, any between them bright, as the
    // trace's profile is in the tiles.
    const float depth = -RoundSquareDistance(p, c, loop_half, static_cast<float>(l.loop_radius));
    if (depth < 0 || depth >= static_cast<float>(l.loop)) return board;
    return depth < 1 || depth >= static_cast<float>(l.loop - 1) ? gold : bright;
  });
  return icon;
}

}  // namespace

Canvas DrawIcon(int size) {
  if (size < 48) return DrawSmallIcon(size);
  Canvas icon(size, size);
  Render(icon, 0, 0, size, size, static_cast<float>(size) / 64.0f, 6, IconColour);
  return icon;
}

}  // namespace tarn::art
