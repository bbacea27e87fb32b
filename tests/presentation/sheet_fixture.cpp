#include "tests/presentation/sheet_fixture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <stdlib.h>

#include <stdexcept>

namespace tarn::test {

ScopedContentDir::ScopedContentDir() : previous_(std::filesystem::current_path()) {
  std::string pattern = (std::filesystem::temp_directory_path() / "tarn_presentation_XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  root_ = pattern;
  std::filesystem::create_directory(root_ / "content");
  std::filesystem::current_path(root_);
}

ScopedContentDir::~ScopedContentDir() {
  std::error_code ignored;
  std::filesystem::current_path(previous_, ignored);
  std::filesystem::remove_all(root_, ignored);
}

void WriteSheet(const std::string& name, int width, int height,
                const std::function<std::uint32_t(int, int)>& paint) {
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA8888);
  if (surface == nullptr) throw std::runtime_error(SDL_GetError());
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<char*>(surface->pixels) +
                                                 y * surface->pitch);
    for (int x = 0; x < width; ++x) row[x] = paint(x, y);
  }
  const std::string path = "content/" + name;
  const int result = IMG_SavePNG(surface, path.c_str());
  SDL_FreeSurface(surface);
  if (result != 0) throw std::runtime_error(std::string("IMG_SavePNG: ") + SDL_GetError());
}

std::uint32_t PixelAt(qor::Graphics& graphics, int x, int y) {
  std::uint32_t pixel = 0;
  const SDL_Rect rect{x, y, 1, 1};
  SDL_RenderReadPixels(graphics.renderer, &rect, SDL_PIXELFORMAT_RGBA8888, &pixel, 4);
  return pixel;
}

}  // namespace tarn::test
