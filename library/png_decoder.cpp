#include "library/png_decoder.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <vector>

namespace qor {
namespace {

// libpng reads the compressed rows in pieces of this size. Small, because
// the piece in hand when the last row is done is inflated whole.
constexpr std::size_t kCompressedPiece = 4096;

// After the image's last row a well-made stream needs only its end code, its
// checksum and the chunk's CRC, a few bytes. libpng would inflate whatever
// follows to its end, and a megabyte of compressed zeros inflates to a
// gigabyte in seconds; so no more than this is read after the last row.
constexpr std::uint64_t kBytesAfterTheRows = 4096;

// Ancillary chunks (texts, colour profiles) are skipped unread; the chunks
// kept besides the pixels (PLTE, tRNS) are a few hundred bytes.
constexpr png_alloc_size_t kLargestChunk = png_alloc_size_t{1} << 20;

// Everything the decode changes. It lives in DecodePng's frame, outside the
// frames that libpng's jump back on an error leaves, so all of it is still
// valid afterwards and the surface can be freed.
struct PngDecoding {
  std::FILE* file = nullptr;
  std::uint64_t file_bytes_left = 0;
  std::uint64_t bytes_after_rows_left = kBytesAfterTheRows;
  bool reading_rows = false;
  png_uint_32 height = 0;
  bool interlaced = false;
  std::vector<png_bytep> rows;
  SDL_Surface* surface = nullptr;
  char too_large[64] = "";  // the message for the file bound, with its number
  char reason[256] = "";    // why the decode failed
};

// Keeps libpng's complaint for the caller's one line, then leaves through the
// jump that Decode set. libpng's own handler would print it first.
[[noreturn]] void KeepError(png_structp png, png_const_charp message) {
  auto& decoding = *static_cast<PngDecoding*>(png_get_error_ptr(png));
  std::snprintf(decoding.reason, sizeof decoding.reason, "%s", message);
  png_longjmp(png, 1);
}

// Warnings (an ancillary chunk's bad CRC, a few bytes of extra data) do not
// stop the decode; libpng's own handler would print each of them.
void IgnoreWarning(png_structp, png_const_charp) {}

// True once every row of the image has been decoded: libpng then only looks
// for the end of the compressed stream.
bool PastTheLastRow(png_structp png, const PngDecoding& decoding) {
  if (!decoding.reading_rows) return false;
  return decoding.interlaced ? png_get_current_pass_number(png) > 6
                             : png_get_current_row_number(png) >= decoding.height;
}

void ReadFromFile(png_structp png, png_bytep data, std::size_t length) {
  auto& decoding = *static_cast<PngDecoding*>(png_get_io_ptr(png));
  if (PastTheLastRow(png, decoding)) {
    if (length > decoding.bytes_after_rows_left) {
      png_error(png, "the compressed data goes on past the last row");
    }
    decoding.bytes_after_rows_left -= length;
  }
  if (length > decoding.file_bytes_left) png_error(png, decoding.too_large);
  decoding.file_bytes_left -= length;
  if (std::fread(data, 1, length, decoding.file) != length) {
    png_error(png, std::ferror(decoding.file) != 0 ? std::strerror(errno) : "the file ends early");
  }
}

// Decodes with the steps of SDL2_image's IMG_LoadPNG_RW, one for one, so that
// every kind of PNG gives the surface it gave there: 16-bit channels cut to
// 8, interlacing undone, small depths widened to a byte, grey expanded, a
// palette with one fully transparent entry kept as a palette with a colour
// key, other transparency expanded to alpha, grey with alpha made RGBA.
void ReadImage(png_structp png, png_infop info, PngDecoding& decoding, const ImageLimits& limits) {
  png_set_user_limits(png, limits.largest.width, limits.largest.height);
  png_set_chunk_malloc_max(png, kLargestChunk);
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
  png_set_compression_buffer_size(png, kCompressedPiece);
  png_set_read_fn(png, &decoding, ReadFromFile);

  png_read_info(png, info);
  png_uint_32 width = 0;
  png_uint_32 height = 0;
  int bit_depth = 0;
  int color_type = 0;
  int interlace_type = 0;
  png_get_IHDR(png, info, &width, &height, &bit_depth, &color_type, &interlace_type, nullptr,
               nullptr);
  png_set_strip_16(png);
  png_set_interlace_handling(png);
  png_set_packing(png);
  if (color_type == PNG_COLOR_TYPE_GRAY) png_set_expand(png);

  int color_key = -1;
  png_color_16p transparent = nullptr;
  if (png_get_valid(png, info, PNG_INFO_tRNS) != 0) {
    png_bytep alphas = nullptr;
    int count = 0;
    png_get_tRNS(png, info, &alphas, &count, &transparent);
    if (color_type == PNG_COLOR_TYPE_PALETTE) {
      // Every entry opaque but at most one fully transparent: a colour key.
      int j = 0;
      int key = -1;
      for (; j < count; ++j) {
        if (alphas[j] == 0) {
          if (key >= 0) break;
          key = j;
        } else if (alphas[j] != 255) {
          break;
        }
      }
      if (j == count) {
        color_key = key;
      } else {
        png_set_expand(png);
      }
    } else {
      color_key = 0;  // the transparent colour is mapped once the surface exists
    }
  }
  if (color_type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);

  png_read_update_info(png, info);
  png_get_IHDR(png, info, &width, &height, &bit_depth, &color_type, &interlace_type, nullptr,
               nullptr);
  const int channels = png_get_channels(png, info);
  Uint32 red = 0;
  Uint32 green = 0;
  Uint32 blue = 0;
  Uint32 alpha = 0;
  if (channels >= 3) {
#if SDL_BYTEORDER == SDL_LIL_ENDIAN
    red = 0x000000FF;
    green = 0x0000FF00;
    blue = 0x00FF0000;
    alpha = channels == 4 ? 0xFF000000 : 0;
#else
    const int shift = channels == 4 ? 0 : 8;
    red = 0xFF000000 >> shift;
    green = 0x00FF0000 >> shift;
    blue = 0x0000FF00 >> shift;
    alpha = 0x000000FF >> shift;
#endif
  }
  decoding.surface =
      SDL_CreateRGBSurface(SDL_SWSURFACE, static_cast<int>(width), static_cast<int>(height),
                           bit_depth * channels, red, green, blue, alpha);
  if (decoding.surface == nullptr) png_error(png, SDL_GetError());
  if (color_key != -1) {
    if (color_type != PNG_COLOR_TYPE_PALETTE) {
      color_key = static_cast<int>(SDL_MapRGB(
          decoding.surface->format, static_cast<Uint8>(transparent->red),
          static_cast<Uint8>(transparent->green), static_cast<Uint8>(transparent->blue)));
    }
    SDL_SetColorKey(decoding.surface, SDL_TRUE, static_cast<Uint32>(color_key));
  }

  decoding.rows.resize(height);
  for (png_uint_32 y = 0; y < height; ++y) {
    decoding.rows[y] =
        static_cast<png_bytep>(decoding.surface->pixels) +
        static_cast<std::size_t>(y) * static_cast<std::size_t>(decoding.surface->pitch);
  }
  decoding.height = height;
  decoding.interlaced = interlace_type != PNG_INTERLACE_NONE;
  decoding.reading_rows = true;
  // Like SDL2_image, no png_read_end: what follows the pixels (texts, time
  // stamps) is not wanted.
  png_read_image(png, decoding.rows.data());

  if (SDL_Palette* palette = decoding.surface->format->palette) {
    png_colorp colors = nullptr;
    int count = 0;
    png_get_PLTE(png, info, &colors, &count);
    if (color_type == PNG_COLOR_TYPE_GRAY) {
      palette->ncolors = 256;
      for (int i = 0; i < 256; ++i) {
        palette->colors[i].r = static_cast<Uint8>(i);
        palette->colors[i].g = static_cast<Uint8>(i);
        palette->colors[i].b = static_cast<Uint8>(i);
      }
    } else if (count > 0) {
      palette->ncolors = count;
      for (int i = 0; i < count; ++i) {
        palette->colors[i].b = colors[i].blue;
        palette->colors[i].g = colors[i].green;
        palette->colors[i].r = colors[i].red;
      }
    }
  }
}

// Runs ReadImage and lands libpng's jump back on an error. Its own frame
// holds nothing that the jump could leave undefined, and the frames the jump
// leaves (ReadImage's, libpng's, the callbacks') own nothing to destroy.
bool Decode(png_structp png, png_infop info, PngDecoding& decoding, const ImageLimits& limits) {
  if (setjmp(png_jmpbuf(png)) != 0) return false;
  ReadImage(png, info, decoding, limits);
  return true;
}

}  // namespace

SDL_Surface* DecodePng(std::FILE* file, const ImageLimits& limits) {
  PngDecoding decoding;
  decoding.file = file;
  decoding.file_bytes_left = limits.largest_bytes;
  std::snprintf(decoding.too_large, sizeof decoding.too_large, "a file of more than %s",
                DescribeBytes(limits.largest_bytes).c_str());
  png_structp png =
      png_create_read_struct(PNG_LIBPNG_VER_STRING, &decoding, KeepError, IgnoreWarning);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  if (info == nullptr) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    SDL_SetError("libpng could not start");
    return nullptr;
  }
  const bool decoded = Decode(png, info, decoding, limits);
  png_destroy_read_struct(&png, &info, nullptr);
  if (!decoded) {
    SDL_FreeSurface(decoding.surface);
    SDL_SetError("%s", decoding.reason);
    return nullptr;
  }
  return decoding.surface;
}

}  // namespace qor
