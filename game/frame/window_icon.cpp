#include "game/frame/window_icon.h"

namespace tarn {
namespace {

// kWindowIconWidth, kWindowIconHeight and kWindowIconPixels (red, green,
// blue, alpha bytes, row by row), written at build time from
// packaging/icons/tarn-64.png.
#include "window_icon_pixels.inc"

static_assert(sizeof(kWindowIconPixels) ==
              static_cast<unsigned>(kWindowIconWidth * kWindowIconHeight * 4));

}  // namespace

void SetWindowIcon(SDL_Window* window) {
  // The surface only wraps the pixels: SDL reads them while it sets the icon
  // (X11 copies them into the window's _NET_WM_ICON property) and never
  // writes them.
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<unsigned char*>(kWindowIconPixels), kWindowIconWidth, kWindowIconHeight, 32,
      kWindowIconWidth * 4, SDL_PIXELFORMAT_RGBA32);
  // The icon is a courtesy to the desktop: without it the game plays the same.
  if (icon == nullptr) return;
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

}  // namespace tarn
