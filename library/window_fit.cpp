#include "library/window_fit.h"

#include <algorithm>
#include <cstdint>

namespace qor {

Size FitWindow(Size available, Size picture, std::int32_t scale, Size minimum) {
  const std::int64_t wanted_width = std::int64_t{picture.width} * scale;
  const std::int64_t wanted_height = std::int64_t{picture.height} * scale;
  // A picture or a screen of no size says nothing to fit to.
  if (picture.width <= 0 || picture.height <= 0 || available.width <= 0 || available.height <= 0 ||
      (wanted_width <= available.width && wanted_height <= available.height)) {
    return Size{static_cast<std::int32_t>(wanted_width), static_cast<std::int32_t>(wanted_height)};
  }
  // The side that runs out first sets the size; the other follows the
  // picture's shape, rounded down so that it still fits. In 64 bits, since a
  // screen's side times a picture's side can pass 2^31.
  Size fitted;
  if (std::int64_t{available.width} * picture.height <=
      std::int64_t{available.height} * picture.width) {
    fitted.width = available.width;
    fitted.height =
        static_cast<std::int32_t>(std::int64_t{available.width} * picture.height / picture.width);
  } else {
    fitted.height = available.height;
    fitted.width =
        static_cast<std::int32_t>(std::int64_t{available.height} * picture.width / picture.height);
  }
  fitted.width = std::max(fitted.width, minimum.width);
  fitted.height = std::max(fitted.height, minimum.height);
  return fitted;
}

Placement PlaceWindow(std::int32_t area_x, std::int32_t area_y, Size area, Decorations decorations,
                      Size picture, std::int32_t scale, Size minimum) {
  const Size available{area.width - decorations.left - decorations.right,
                       area.height - decorations.top - decorations.bottom};
  Placement placement;
  placement.size = FitWindow(available, picture, scale, minimum);
  // The frame, decorations included, is centred; the client area sits inside
  // it. A frame larger than the area (below the minimum size) starts at the
  // area's corner, so that its title bar stays within reach.
  const std::int32_t frame_width = placement.size.width + decorations.left + decorations.right;
  const std::int32_t frame_height = placement.size.height + decorations.top + decorations.bottom;
  placement.x = area_x + std::max(0, (area.width - frame_width) / 2) + decorations.left;
  placement.y = area_y + std::max(0, (area.height - frame_height) / 2) + decorations.top;
  return placement;
}

bool ShowsWholeMultiples(Size output, Size picture) {
  return output.width >= picture.width && output.height >= picture.height;
}

}  // namespace qor
