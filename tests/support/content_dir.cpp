/*
 * Sets up a throw-away working directory holding a "content" folder and writes PNG fixtures
 * through SDL_image. The constructor records the old directory before creating and entering the
 * new one, and the destructor goes back before deleting the tree, so the tree is never removed
 * while it is the working directory. WriteSolidPng fills a vector with one colour and hands it to
 * WritePng.
 */
#include "tests/support/content_dir.h"

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace qor::test {

ScopedContentDir::ScopedContentDir() : previous_(std::filesystem::current_path()) {
  std::string pattern = (std::filesystem::temp_directory_path() / "qor_test_XXXXXX").string();
  // mkdtemp replaces the trailing XXXXXX in place, so afterwards pattern holds the created
  // folder's name; on failure it throws before anything is created.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  root_ = pattern;
  std::filesystem::create_directory(root_ / "content");
  std::filesystem::current_path(root_);
}

ScopedContentDir::~ScopedContentDir() {
  std::error_code ignored;
  // The error_code overloads keep the destructor from throwing.
  std::filesystem::current_path(previous_, ignored);
  std::filesystem::remove_all(root_, ignored);
}

std::filesystem::path ScopedContentDir::Content(const std::string& name) const {
  return root_ / "content" / name;
}

void WritePng(const std::filesystem::path& path, int width, int height,
              const std::vector<std::uint32_t>& rgba) {
  // For 3 × 2 pixels exactly six words are needed.
  if (rgba.size() != static_cast<std::size_t>(width * height)) {
    throw std::invalid_argument("WritePng: pixel count does not match the size");
  }
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA8888);
  if (surface == nullptr) throw std::runtime_error(SDL_GetError());
  for (int y = 0; y < height; ++y) {
    // Each row goes to its own pitch offset, since a surface row can be longer than width × 4
    // bytes.
    std::memcpy(static_cast<char*>(surface->pixels) + y * surface->pitch,
                rgba.data() + y * width, static_cast<std::size_t>(width) * 4);
  }
  const int result = IMG_SavePNG(surface, path.c_str());
  // The surface is freed before the result is checked, so a failed save does not leak it.
  SDL_FreeSurface(surface);
  if (result != 0) throw std::runtime_error(std::string("IMG_SavePNG: ") + SDL_GetError());
}

void WriteSolidPng(const std::filesystem::path& path, int width, int height, std::uint32_t rgba) {
  WritePng(path, width, height,
           std::vector<std::uint32_t>(static_cast<std::size_t>(width * height), rgba));
}

}  // namespace qor::test
