#pragma once
// Writing the picture a renderer presented as a PNG, for the tools that show
// the real game's frames.

#include <SDL.h>

namespace tarn {

// Reads the renderer's whole 1280 x 720 picture back and writes it to `path`;
// false, with one line on standard error, when either fails.
bool SavePicture(SDL_Renderer* renderer, const char* path);

}  // namespace tarn
