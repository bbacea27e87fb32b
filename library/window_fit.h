#pragma once
// Sizing a resizable window to the screen it opens on: the rules alone, free
// of SDL, so they can be checked against any screen.

#include <cstdint>
#include <span>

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

// A rectangle of the desktop in pixels, such as a display's usable area.
struct ScreenArea {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  bool operator==(const ScreenArea&) const = default;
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

// True when one display shows at least a quarter of the window's width and a
// quarter of its height: enough to see it and take hold of it. A window the
// player put half off the screen stays where it is.
bool WithinReach(const Placement& window, std::span<const ScreenArea> displays);

// The display the window lies mostly on: the one that shows the largest part
// of it or, when none shows any, the one nearest its centre; -1 when there
// is no display.
int DisplayUnder(const Placement& window, std::span<const ScreenArea> displays);

// A window brought back onto a display's usable area: at its own size when
// that fits there with its decorations, else at the size it would open at
// there; centred as it is at start.
Placement BringOnto(const ScreenArea& area, Decorations decorations, Size window, Size picture,
                    std::int32_t scale, Size minimum);

// True when one display holds the whole window.
bool WholeOnADisplay(const Placement& window, std::span<const ScreenArea> displays);

// A window that was whole on the screens before they changed, made whole on a
// display's usable area again: at its own size when that fits there with its
// decorations, else at the largest whole multiple of the picture that does,
// and scaled down below the picture's size only where not even that fits;
// moved the least distance that puts its frame on the area, so that it stays
// as near as it can to where the player put it.
Placement MakeWhole(const ScreenArea& area, Decorations decorations, const Placement& window,
                    Size picture, Size minimum);

// True when a window of `output` pixels shows the picture at whole multiples
// (it holds the picture at least once); smaller windows show it scaled down
// to fit, so that nothing is cut off.
bool ShowsWholeMultiples(Size output, Size picture);

}  // namespace qor
