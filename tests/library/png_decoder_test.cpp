/*
 * Writes PNG files of many colour types, bit depths, interlacings, transparency chunks and sizes
 * with libpng, then checks that DecodePng reads each one into the same SDL surface that
 * SDL2_image's IMG_Load makes of it. WriteKind turns a PngKind into a file of seeded random
 * samples, using Channels to size each row, and the test compares format, size, pitch, row bytes,
 * colour key, blend mode and palette. Every kind goes to the same path in one content directory,
 * so both readers load each file before the next kind overwrites it.
 */
#include "library/png_decoder.h"

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "tests/support/content_dir.h"

namespace qor {
namespace {

// One kind of PNG file: what libpng is asked to write.
struct PngKind {
  // The kinds list below fills these fields by position, in this order, so a new field must go
  // after ancillary or every row that sets later fields shifts.
  const char* what;
  int color_type;
  int bit_depth;
  bool interlaced = false;
  png_uint_32 width = 13;
  png_uint_32 height = 7;
  std::vector<png_byte> alphas{};   // a tRNS chunk's entries, for a palette
  bool transparent_colour = false;  // a tRNS chunk's colour, for grey or RGB
  bool ancillary = false;           // gAMA, sBIT and text chunks, which change no pixel
};

// Samples per pixel: a palette pixel is a single index, and the default case covers RGB with
// alpha.
int Channels(int color_type) {
  switch (color_type) {
    case PNG_COLOR_TYPE_GRAY:
    case PNG_COLOR_TYPE_PALETTE:
      return 1;
    case PNG_COLOR_TYPE_GRAY_ALPHA:
      return 2;
    case PNG_COLOR_TYPE_RGB:
      return 3;
    default:
      return 4;
  }
}

// Writes a PNG of the kind, its samples drawn from a seeded engine (palette
// indices within the palette).
void WriteKind(const std::string& path, const PngKind& kind) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_init_io(png, file);
  png_set_IHDR(png, info, kind.width, kind.height, kind.bit_depth, kind.color_type,
               kind.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // The seed mixes width, colour type and bit depth, so kinds differ from one another yet each run
  // writes the same bytes; for 13 x 7 RGB at 8 bits (colour type 2) it is 13 * 31 + 2 * 7 + 8 =
  // 425.
  std::mt19937 rng(kind.width * 31 + static_cast<unsigned>(kind.color_type * 7 + kind.bit_depth));
  // A palette gets all 1 << bit_depth entries, 16 at 4 bits, so any packed index the random rows
  // hold names a real entry; other kinds get none and write no PLTE chunk.
  const int entries = kind.color_type == PNG_COLOR_TYPE_PALETTE ? 1 << kind.bit_depth : 0;
  std::vector<png_color> palette(static_cast<std::size_t>(entries));
  for (png_color& c : palette) {
    c = {static_cast<png_byte>(rng()), static_cast<png_byte>(rng()), static_cast<png_byte>(rng())};
  }
  if (entries > 0) png_set_PLTE(png, info, palette.data(), entries);
  png_color_16 colour{};
  // The 16-bit values need the wide samples, while the 8-bit ones fit an 8-bit sample; the colour
  // is used only when a kind asks for a transparent colour.
  colour.gray = kind.bit_depth == 16 ? 0x1234 : 1;
  colour.red = kind.bit_depth == 16 ? 0xABCD : 200;
  colour.green = 17;
  colour.blue = kind.bit_depth == 16 ? 0x0102 : 99;
  // Palette alphas take precedence; a list shorter than the palette, such as {255, 0, 255}, leaves
  // the entries past it opaque under the PNG rules, so only entry 1 turns transparent.
  if (!kind.alphas.empty()) {
    png_set_tRNS(png, info, kind.alphas.data(), static_cast<int>(kind.alphas.size()), nullptr);
  } else if (kind.transparent_colour) {
    png_set_tRNS(png, info, nullptr, 0, &colour);
  }
  // These chunks leave the stored samples alone, so the decoder must give the same surface with
  // them present as without.
  if (kind.ancillary) {
    png_set_gAMA(png, info, 0.5);
    png_color_8 bits{.red = 5, .green = 6, .blue = 5, .gray = 0, .alpha = 4};
    png_set_sBIT(png, info, &bits);
    png_text text{};
    text.compression = PNG_TEXT_COMPRESSION_zTXt;
    text.key = const_cast<char*>("Comment");
    text.text = const_cast<char*>("a compressed comment that nothing reads");
    png_set_text(png, info, &text, 1);
  }
  png_write_info(png, info);

  // Bits per row rounded up to whole bytes: 13 grey pixels at 1 bit are 13 bits, (13 + 7) / 8 = 2
  // bytes; 13 RGBA pixels at 16 bits are 832 bits, 104 bytes.
  const std::size_t row_bytes =
      (static_cast<std::size_t>(kind.width) * Channels(kind.color_type) * kind.bit_depth + 7) / 8;
  std::vector<std::vector<png_byte>> rows(kind.height, std::vector<png_byte>(row_bytes));
  for (auto& row : rows) {
    for (png_byte& b : row) b = static_cast<png_byte>(rng());
    if (entries > 0 && kind.bit_depth == 8) {
      for (png_byte& b : row) b = static_cast<png_byte>(b % entries);
    }
  }
  std::vector<png_bytep> pointers;
  for (auto& row : rows) pointers.push_back(row.data());
  // The row pointers must stay alive until this call, which writes every row of the image.
  png_write_image(png, pointers.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  std::fclose(file);
}

// Every kind of PNG gives the surface SDL2_image's own decoder gave: the same
// pixel format, size, bytes, colour key and palette. The decoder replaced
// IMG_LoadPNG_RW, and what the textures show must not change.
TEST(DecodePng, GivesTheSurfaceOfSdlImage) {
  const png_byte opaque = 255;
  // Positional rows: what, colour type, bit depth, then interlaced, width, height, alphas,
  // transparent colour and ancillary.
  const std::vector<PngKind> kinds = {
      {"RGBA", PNG_COLOR_TYPE_RGB_ALPHA, 8},
      {"RGBA, 16 bits", PNG_COLOR_TYPE_RGB_ALPHA, 16},
      {"RGB", PNG_COLOR_TYPE_RGB, 8},
      {"RGB, 16 bits", PNG_COLOR_TYPE_RGB, 16},
      {"RGB with a transparent colour", PNG_COLOR_TYPE_RGB, 8, false, 13, 7, {}, true},
      {"RGB, 16 bits, with a transparent colour", PNG_COLOR_TYPE_RGB, 16, false, 13, 7, {}, true},
      {"grey, 1 bit", PNG_COLOR_TYPE_GRAY, 1},
      {"grey, 2 bits", PNG_COLOR_TYPE_GRAY, 2},
      {"grey, 4 bits", PNG_COLOR_TYPE_GRAY, 4},
      {"grey", PNG_COLOR_TYPE_GRAY, 8},
      {"grey, 16 bits", PNG_COLOR_TYPE_GRAY, 16},
      {"grey with a transparent value", PNG_COLOR_TYPE_GRAY, 8, false, 13, 7, {}, true},
      {"grey and alpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8},
      {"grey and alpha, 16 bits", PNG_COLOR_TYPE_GRAY_ALPHA, 16},
      {"palette, 1 bit", PNG_COLOR_TYPE_PALETTE, 1},
      {"palette, 2 bits", PNG_COLOR_TYPE_PALETTE, 2},
      {"palette, 4 bits", PNG_COLOR_TYPE_PALETTE, 4},
      {"palette", PNG_COLOR_TYPE_PALETTE, 8},
      {"palette, one transparent entry",
       PNG_COLOR_TYPE_PALETTE,
       8,
       false,
       13,
       7,
       {opaque, 0, opaque}},
      {"palette, translucent entries", PNG_COLOR_TYPE_PALETTE, 8, false, 13, 7, {opaque, 128, 0}},
      {"palette, two transparent entries", PNG_COLOR_TYPE_PALETTE, 4, false, 13, 7, {0, 0}},
      {"palette, every tRNS entry opaque",
       PNG_COLOR_TYPE_PALETTE,
       4,
       false,
       13,
       7,
       {opaque, opaque}},
      {"RGBA, interlaced", PNG_COLOR_TYPE_RGB_ALPHA, 8, true},
      {"RGBA, interlaced, 1 x 1", PNG_COLOR_TYPE_RGB_ALPHA, 8, true, 1, 1},
      {"RGBA, interlaced, 3 x 2", PNG_COLOR_TYPE_RGB_ALPHA, 8, true, 3, 2},
      {"RGBA, interlaced, 9 x 17", PNG_COLOR_TYPE_RGB_ALPHA, 8, true, 9, 17},
      {"palette, 2 bits, interlaced", PNG_COLOR_TYPE_PALETTE, 2, true, 11, 10},
      {"grey, 1 bit, interlaced", PNG_COLOR_TYPE_GRAY, 1, true, 17, 9},
      {"grey and alpha, 16 bits, interlaced", PNG_COLOR_TYPE_GRAY_ALPHA, 16, true},
      {"RGBA with gamma, significant bits and text",
       PNG_COLOR_TYPE_RGB_ALPHA,
       8,
       false,
       13,
       7,
       {},
       false,
       true},
      {"palette with gamma and text", PNG_COLOR_TYPE_PALETTE, 8, false, 13, 7, {}, false, true},
      {"RGBA, one row", PNG_COLOR_TYPE_RGB_ALPHA, 8, false, 300, 1},
      {"RGBA, one column", PNG_COLOR_TYPE_RGB_ALPHA, 8, false, 1, 300},
  };
  test::ScopedContentDir dir;
  for (const PngKind& kind : kinds) {
    SCOPED_TRACE(kind.what);
    const std::string path = dir.Content("kind.png").string();
    WriteKind(path, kind);
    SDL_Surface* expected = IMG_Load(path.c_str());
    ASSERT_NE(expected, nullptr) << IMG_GetError();
    std::FILE* file = std::fopen(path.c_str(), "rb");
    // The limits are far above the largest kind here (300 pixels long), so no kind is refused for
    // its size.
    SDL_Surface* decoded = DecodePng(file, ImageLimits{{16384, 16384}});
    std::fclose(file);
    ASSERT_NE(decoded, nullptr) << SDL_GetError();

    EXPECT_STREQ(SDL_GetPixelFormatName(decoded->format->format),
                 SDL_GetPixelFormatName(expected->format->format));
    ASSERT_EQ(decoded->w, expected->w);
    ASSERT_EQ(decoded->h, expected->h);
    // Equal pitch keeps the row offsets below the same in both surfaces.
    ASSERT_EQ(decoded->pitch, expected->pitch);
    // Only the pixel bytes of each row are compared, not any padding between w times BytesPerPixel
    // and the pitch.
    const std::size_t row_bytes =
        static_cast<std::size_t>(decoded->w) * decoded->format->BytesPerPixel;
    for (int y = 0; y < decoded->h; ++y) {
      EXPECT_EQ(std::memcmp(static_cast<char*>(decoded->pixels) + y * decoded->pitch,
                            static_cast<char*>(expected->pixels) + y * expected->pitch, row_bytes),
                0)
          << "row " << y;
    }
    Uint32 decoded_key = 0;
    Uint32 expected_key = 0;
    // Both the result, which tells whether a key is set, and the key itself must match.
    EXPECT_EQ(SDL_GetColorKey(decoded, &decoded_key), SDL_GetColorKey(expected, &expected_key));
    EXPECT_EQ(decoded_key, expected_key);
    SDL_BlendMode decoded_blend{};
    SDL_BlendMode expected_blend{};
    SDL_GetSurfaceBlendMode(decoded, &decoded_blend);
    SDL_GetSurfaceBlendMode(expected, &expected_blend);
    EXPECT_EQ(decoded_blend, expected_blend);
    // A paletted surface on one side needs one on the other before their entries can be compared.
    ASSERT_EQ(decoded->format->palette != nullptr, expected->format->palette != nullptr);
    if (const SDL_Palette* palette = decoded->format->palette) {
      ASSERT_EQ(palette->ncolors, expected->format->palette->ncolors);
      for (int i = 0; i < palette->ncolors; ++i) {
        const SDL_Color a = palette->colors[i];
        const SDL_Color b = expected->format->palette->colors[i];
        EXPECT_TRUE(a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a) << "entry " << i;
      }
    }
    SDL_FreeSurface(decoded);
    SDL_FreeSurface(expected);
  }
}

}  // namespace
}  // namespace qor
