// The image cache: every image is decoded and uploaded once, then shared by
// all its users for the life of the graphics context.
#include <SDL_image.h>

#include <cstdio>

#include "library/graphics.h"

namespace qor {

SDL_Texture* Graphics::LoadImage(const std::string& name) {
  const std::string path = "content/" + name;
  if (const auto found = textures.find(path); found != textures.end()) return found->second;

  SDL_Surface* surface = IMG_Load(path.c_str());
  SDL_Texture* texture = nullptr;
  if (surface == nullptr) {
    // The caller's name, not the path, so the message reads as the game
    // refers to its artwork. A failure is cached below as a null texture, so
    // this is said once per name and the game goes on without the image.
    std::fprintf(stderr, "Unable to load %s: %s\n", name.c_str(), SDL_GetError());
  } else {
    texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
  }
  textures.emplace(path, texture);
  return texture;
}

}  // namespace qor
