// tarn_embed_icon ICON.png OUT.inc: decodes the icon and writes its pixels as
// C++ source, for the game to compile in: the constants kWindowIconWidth and
// kWindowIconHeight, and kWindowIconPixels, the pixels row by row from the
// top, four bytes each in the order red, green, blue, alpha (straight, not
// premultiplied, as the PNG holds them). Run at build time; the output is the
// same for the same PNG.

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstring>

namespace {

// Writes the decoded picture as source; false when the file cannot be written.
bool WriteSource(const SDL_Surface& rgba, const char* icon_name, const char* out_name) {
  std::FILE* out = std::fopen(out_name, "w");
  if (out == nullptr) return false;
  const char* slash = std::strrchr(icon_name, '/');
  std::fprintf(out, "// Generated at build time by tarn_embed_icon from %s.\n",
               slash == nullptr ? icon_name : slash + 1);
  std::fprintf(out, "constexpr int kWindowIconWidth = %d;\n", rgba.w);
  std::fprintf(out, "constexpr int kWindowIconHeight = %d;\n", rgba.h);
  std::fprintf(out, "constexpr unsigned char kWindowIconPixels[] = {\n");
  for (int y = 0; y < rgba.h; ++y) {
    const auto* row = static_cast<const unsigned char*>(rgba.pixels) + y * rgba.pitch;
    for (int x = 0; x < rgba.w * 4; ++x) {
      std::fprintf(out, "%s%d,", x % 16 == 0 ? (x == 0 ? "  " : "\n  ") : " ", row[x]);
    }
    std::fprintf(out, "\n");
  }
  std::fprintf(out, "};\n");
  const bool written = std::ferror(out) == 0;
  return std::fclose(out) == 0 && written;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s ICON.png OUT.inc\n", argv[0]);
    return 2;
  }
  SDL_Surface* decoded = IMG_Load(argv[1]);
  if (decoded == nullptr) {
    std::fprintf(stderr, "tarn_embed_icon: unable to load %s: %s\n", argv[1], IMG_GetError());
    return 1;
  }
  // RGBA32 is red, green, blue, alpha in memory order on any byte order.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(decoded);
  if (rgba == nullptr) {
    std::fprintf(stderr, "tarn_embed_icon: unable to convert %s: %s\n", argv[1], SDL_GetError());
    return 1;
  }
  const bool written = WriteSource(*rgba, argv[1], argv[2]);
  SDL_FreeSurface(rgba);
  if (!written) {
    std::fprintf(stderr, "tarn_embed_icon: unable to write %s\n", argv[2]);
    std::remove(argv[2]);
    return 1;
  }
  return 0;
}
