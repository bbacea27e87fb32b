#pragma once
// Sizing a resizable window to the screen it opens on: the rules alone, free
// of SDL, so they can be checked against any screen.

#include <cstdint>

namespace qor {

// A width and a height in pixels.
struct Size {
  std::int32_t width = 0;
  std::int32_t height = 0;
};

// What the window manager adds around a window's client area (title bar,
// borders), in pixels; all zero where nothing is known.
struct Decorations {
  std::int32_t top = 0;
  std::int32_t left = 0;
  std::int32_t bottom = 0;
  std::int32_t right = 0;
};

// A window's client area on the desktop: its top-left corner and its size.
struct Placement {
  std::int32_t x = 0;
  std::int32_t y = 0;
  Size size;
};

// The client size of a window that shows `picture` enlarged `scale` times
// when that fits in `available`; otherwise the largest size of the picture's
// shape that does, but never below `minimum`.
Size FitWindow(Size available, Size picture, std::int32_t scale, Size minimum);

// The window placed on the usable area of a display (x, y, w, h): the largest
// size FitWindow allows once the decorations are taken off, and the whole
// frame centred on the area.
Placement PlaceWindow(std::int32_t area_x, std::int32_t area_y, Size area, Decorations decorations,
                      Size picture, std::int32_t scale, Size minimum);

// True when a window of `output` pixels shows the picture at whole multiples
// (it holds the picture at least once); smaller windows show it scaled down
// to fit, so that nothing is cut off.
bool ShowsWholeMultiples(Size output, Size picture);

}  // namespace qor
