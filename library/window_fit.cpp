#include "library/window_fit.h"

#include <algorithm>
#include <cstddef>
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

namespace {

// The frame of a client area of `size` centred on the area; a frame larger
// than the area (below the minimum size) starts at the area's corner, so that
// its title bar stays within reach.
Placement CentreOn(std::int32_t area_x, std::int32_t area_y, Size area, Decorations decorations,
                   Size size) {
  const std::int32_t frame_width = size.width + decorations.left + decorations.right;
  const std::int32_t frame_height = size.height + decorations.top + decorations.bottom;
  return Placement{area_x + std::max(0, (area.width - frame_width) / 2) + decorations.left,
                   area_y + std::max(0, (area.height - frame_height) / 2) + decorations.top, size};
}

// The part of the window that a display shows, as a width and a height
// (zero or less when it shows none).
Size Overlap(const Placement& window, const ScreenArea& display) {
  const std::int64_t left = std::max<std::int64_t>(window.x, display.x);
  const std::int64_t top = std::max<std::int64_t>(window.y, display.y);
  const std::int64_t right =
      std::min(std::int64_t{window.x} + window.size.width, std::int64_t{display.x} + display.width);
  const std::int64_t bottom = std::min(std::int64_t{window.y} + window.size.height,
                                       std::int64_t{display.y} + display.height);
  return Size{static_cast<std::int32_t>(std::clamp<std::int64_t>(right - left, -1, INT32_MAX)),
              static_cast<std::int32_t>(std::clamp<std::int64_t>(bottom - top, -1, INT32_MAX))};
}

// How far a point lies from a display, squared; 0 inside it.
std::int64_t SquaredDistance(std::int64_t x, std::int64_t y, const ScreenArea& display) {
  const std::int64_t dx = std::max<std::int64_t>(
      {std::int64_t{display.x} - x, 0, x - (std::int64_t{display.x} + display.width - 1)});
  const std::int64_t dy = std::max<std::int64_t>(
      {std::int64_t{display.y} - y, 0, y - (std::int64_t{display.y} + display.height - 1)});
  return dx * dx + dy * dy;
}

}  // namespace

Placement PlaceWindow(std::int32_t area_x, std::int32_t area_y, Size area, Decorations decorations,
                      Size picture, std::int32_t scale, Size minimum) {
  const Size available{area.width - decorations.left - decorations.right,
                       area.height - decorations.top - decorations.bottom};
  return CentreOn(area_x, area_y, area, decorations, FitWindow(available, picture, scale, minimum));
}

bool WithinReach(const Placement& window, std::span<const ScreenArea> displays) {
  for (const ScreenArea& display : displays) {
    const Size shown = Overlap(window, display);
    if (std::int64_t{shown.width} * 4 >= window.size.width &&
        std::int64_t{shown.height} * 4 >= window.size.height && shown.width > 0 &&
        shown.height > 0) {
      return true;
    }
  }
  return false;
}

int DisplayUnder(const Placement& window, std::span<const ScreenArea> displays) {
  int best = -1;
  std::int64_t best_shown = 0;
  for (std::size_t i = 0; i < displays.size(); ++i) {
    const Size shown = Overlap(window, displays[i]);
    if (shown.width <= 0 || shown.height <= 0) continue;
    const std::int64_t area = std::int64_t{shown.width} * shown.height;
    if (area > best_shown) {
      best = static_cast<int>(i);
      best_shown = area;
    }
  }
  if (best >= 0) return best;
  // Shown nowhere (its display was taken away, or the screen shrank from
  // under it): the display nearest its centre.
  const std::int64_t centre_x = std::int64_t{window.x} + window.size.width / 2;
  const std::int64_t centre_y = std::int64_t{window.y} + window.size.height / 2;
  std::int64_t nearest = 0;
  for (std::size_t i = 0; i < displays.size(); ++i) {
    const std::int64_t distance = SquaredDistance(centre_x, centre_y, displays[i]);
    if (best < 0 || distance < nearest) {
      best = static_cast<int>(i);
      nearest = distance;
    }
  }
  return best;
}

Placement BringOnto(const ScreenArea& area, Decorations decorations, Size window, Size picture,
                    std::int32_t scale, Size minimum) {
  const Size room{area.width, area.height};
  const Size available{area.width - decorations.left - decorations.right,
                       area.height - decorations.top - decorations.bottom};
  const bool fits = window.width > 0 && window.height > 0 && window.width <= available.width &&
                    window.height <= available.height;
  const Size size = fits ? window : FitWindow(available, picture, scale, minimum);
  return CentreOn(area.x, area.y, room, decorations, size);
}

bool WholeOnADisplay(const Placement& window, std::span<const ScreenArea> displays) {
  for (const ScreenArea& display : displays) {
    const Size shown = Overlap(window, display);
    if (shown.width == window.size.width && shown.height == window.size.height) return true;
  }
  return false;
}

Placement MakeWhole(const ScreenArea& area, Decorations decorations, const Placement& window,
                    Size picture, Size minimum) {
  const Size available{area.width - decorations.left - decorations.right,
                       area.height - decorations.top - decorations.bottom};
  Size size = window.size;
  if (size.width > available.width || size.height > available.height) {
    const std::int32_t multiple =
        picture.width > 0 && picture.height > 0
            ? std::min(available.width / picture.width, available.height / picture.height)
            : 0;
    size = multiple >= 1 ? Size{picture.width * multiple, picture.height * multiple}
                         : FitWindow(available, picture, 1, minimum);
  }
  // The frame's corner, moved only as far as it must: onto the area, and
  // back from its far edges; a frame larger than the area (held at the
  // minimum size) keeps its title bar at the area's corner.
  const std::int64_t frame_width = std::int64_t{size.width} + decorations.left + decorations.right;
  const std::int64_t frame_height =
      std::int64_t{size.height} + decorations.top + decorations.bottom;
  std::int64_t frame_x = std::int64_t{window.x} - decorations.left;
  std::int64_t frame_y = std::int64_t{window.y} - decorations.top;
  frame_x = std::max<std::int64_t>(std::min(frame_x, std::int64_t{area.x} + area.width - frame_width),
                                   area.x);
  frame_y = std::max<std::int64_t>(
      std::min(frame_y, std::int64_t{area.y} + area.height - frame_height), area.y);
  return Placement{static_cast<std::int32_t>(frame_x + decorations.left),
                   static_cast<std::int32_t>(frame_y + decorations.top), size};
}

bool ShowsWholeMultiples(Size output, Size picture) {
  return output.width >= picture.width && output.height >= picture.height;
}

}  // namespace qor
