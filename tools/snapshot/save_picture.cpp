#include "tools/snapshot/save_picture.h"

#include <SDL_image.h>

#include <cstdio>

namespace tarn {

bool SavePicture(SDL_Renderer* renderer, const char* path) {
  // The software renderer keeps the presented picture in the window
  // surface, which is what reading the render target returns.
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_RGBA32);
  if (shot == nullptr || SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32,
                                              shot->pixels, shot->pitch) != 0) {
    std::fprintf(stderr, "Unable to read the picture: %s\n", SDL_GetError());
    SDL_FreeSurface(shot);
    return false;
  }
  const int result = IMG_SavePNG(shot, path);
  SDL_FreeSurface(shot);
  if (result != 0) {
    std::fprintf(stderr, "Unable to write %s: %s\n", path, IMG_GetError());
    return false;
  }
  return true;
}

}  // namespace tarn
