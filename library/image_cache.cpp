// The image cache: every image is decoded and uploaded once, then shared by
// all its users for the life of the graphics context.
#include "library/graphics.h"
#include "library/image_file.h"
#include "library/standard_streams.h"

namespace qor {
namespace {

// Renderers that state no limit of their own (SDL's software renderer) get
// the largest side that GPUs commonly take. What one image may cost in bytes
// is bounded apart from this (kLargestImageBytes).
constexpr std::uint32_t kLargestTextureSide = 16384;

ImageSize LargestTexture(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  ImageSize largest{kLargestTextureSide, kLargestTextureSide};
  if (SDL_GetRendererInfo(renderer, &info) == 0) {
    if (info.max_texture_width > 0) largest.width = static_cast<std::uint32_t>(info.max_texture_width);
    if (info.max_texture_height > 0) largest.height = static_cast<std::uint32_t>(info.max_texture_height);
  }
  return largest;
}

}  // namespace

SDL_Texture* Graphics::LoadImage(const std::string& name) {
  const std::string path = "content/" + name;
  if (const auto found = textures.find(path); found != textures.end()) return found->second;

  SDL_Texture* texture = nullptr;
  if (SDL_Surface* surface = DecodeImageFile(path, ImageLimits{LargestTexture(renderer)})) {
    texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
  }
  if (texture == nullptr) {
    // The caller's name, not the path, so the message reads as the game
    // refers to its artwork. A failure is cached below as a null texture, so
    // this is said once per name and the game goes on without the image.
    SayLine("Unable to load %s: %s\n", name.c_str(), SDL_GetError());
  }
  textures.emplace(path, texture);
  return texture;
}

}  // namespace qor
