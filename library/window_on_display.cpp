// Bringing the window back onto a display when the displays change under it
// (a mode change, a monitor added or taken away, a new work area). Where the
// player puts the window, even mostly off the screen, it stays.
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "library/graphics.h"
#include "library/window_fit.h"

namespace qor {
namespace {

// How often the displays are looked at for changes SDL does not report.
constexpr std::uint64_t kDisplayLookMilliseconds = 1000;

// True when the point lies on one of the displays as SDL knows them. SDL
// under X11 keeps each display's size from when it started, so after a
// larger mode the pointer can be where no display is said to be: the list is
// then out of date, and a window there may well be in plain sight.
bool OnAKnownDisplay(int x, int y) {
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect bounds{};
    if (SDL_GetDisplayBounds(i, &bounds) != 0) continue;
    if (x >= bounds.x && y >= bounds.y && x < bounds.x + bounds.w && y < bounds.y + bounds.h) {
      return true;
    }
  }
  return false;
}

// The window's client area on the desktop.
Placement ClientArea(SDL_Window* window) {
  Placement client;
  SDL_GetWindowPosition(window, &client.x, &client.y);
  SDL_GetWindowSize(window, &client.size.width, &client.size.height);
  return client;
}

// The size of the window's decorations, or none where they are not known.
Decorations DecorationsOf(SDL_Window* window) {
  Decorations decorations;
  if (SDL_GetWindowBordersSize(window, &decorations.top, &decorations.left, &decorations.bottom,
                               &decorations.right) != 0) {
    return Decorations{};
  }
  return decorations;
}

}  // namespace

std::vector<ScreenArea> UsableDisplayAreas() {
  std::vector<ScreenArea> areas;
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect usable{};
    // A display that the window manager's work area no longer reaches (one
    // switched off while SDL still lists it) has no usable area.
    if (SDL_GetDisplayUsableBounds(i, &usable) != 0 || usable.w <= 0 || usable.h <= 0) continue;
    areas.push_back(ScreenArea{usable.x, usable.y, usable.w, usable.h});
  }
  return areas;
}

void Graphics::KeepWindowOnADisplay() {
  if (!config.resizable) return;
  const std::uint64_t now = SDL_GetTicks64();
  if (now >= next_display_look) {
    next_display_look = now + kDisplayLookMilliseconds;
    std::vector<ScreenArea> areas = UsableDisplayAreas();
    if (areas != display_areas) {
      display_areas = std::move(areas);
      screens_changed = true;
    }
  }
  // A full-screen or maximised window is the window manager's to place.
  const Uint32 flags = SDL_GetWindowFlags(window);
  const bool placed_by_player =
      WindowShown() && (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED)) == 0;
  if (!screens_changed) {
    // Where the window is, while the screens stay as they are, is the
    // player's: followed only to know, once they change, whether it was
    // whole on them.
    if (placed_by_player) window_was_whole = WholeOnADisplay(ClientArea(window), display_areas);
    return;
  }
  // A held button may be the player dragging the window, perhaps off the
  // screen on purpose: look again once it is let go. A minimised or hidden
  // window is looked at when it comes back.
  int pointer_x = 0;
  int pointer_y = 0;
  if (desktop_pointer(&pointer_x, &pointer_y) != 0 || !WindowShown()) return;
  screens_changed = false;
  if (!placed_by_player) return;
  display_areas = UsableDisplayAreas();
  if (display_areas.empty() || !OnAKnownDisplay(pointer_x, pointer_y)) return;
  const Placement client = ClientArea(window);
  const int display = DisplayUnder(client, display_areas);
  if (display < 0) return;
  const ScreenArea& area = display_areas[static_cast<std::size_t>(display)];
  const Size picture{config.width, config.height};
  const Size minimum{config.min_width > 0 ? config.min_width : config.width,
                     config.min_height > 0 ? config.min_height : config.height};
  Placement placement;
  if (window_was_whole) {
    // Whole before the change, whole after it.
    if (WholeOnADisplay(client, display_areas)) return;
    placement = MakeWhole(area, DecorationsOf(window), client, picture, minimum);
  } else {
    // Put partly off the screen by the player: left alone while it can be
    // seen and taken hold of.
    if (WithinReach(client, display_areas)) return;
    placement = BringOnto(area, DecorationsOf(window), client.size, picture, config.scale, minimum);
  }
  if (placement.size.width != client.size.width || placement.size.height != client.size.height) {
    SDL_SetWindowSize(window, placement.size.width, placement.size.height);
  }
  SDL_SetWindowPosition(window, placement.x, placement.y);
  window_was_whole = true;
}

}  // namespace qor
