#pragma once
// The window's icon, the desktop icon's 64 × 64 picture compiled into the
// game, so that window managers and task switchers that read the window's
// own icon show the game's picture without opening a file.

#include <SDL.h>

namespace tarn {

// Gives the window the game's icon; does nothing when SDL cannot make it.
void SetWindowIcon(SDL_Window* window);

}  // namespace tarn
