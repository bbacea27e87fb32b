#include "library/image_file.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <fstream>
#include <string>

#include "tests/support/content_dir.h"

namespace qor {
namespace {

// The first 24 bytes of a PNG of the given size: signature, then the IHDR
// chunk's length, type, width and height.
std::string Header(std::uint32_t width, std::uint32_t height) {
  std::string bytes = "\x89PNG\r\n\x1a\n";
  for (std::uint32_t value : {std::uint32_t{13}, std::uint32_t{0}, width, height}) {
    for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((value >> shift) & 255);
  }
  bytes.replace(12, 4, "IHDR");
  return bytes;
}

std::optional<ImageSize> SizeOf(const std::string& bytes) {
  return PngSize(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

TEST(PngSize, ReadsTheHeaderAndNothingElse) {
  const std::optional<ImageSize> huge = SizeOf(Header(30000, 70000));
  ASSERT_TRUE(huge.has_value());
  EXPECT_EQ(huge->width, 30000u);
  EXPECT_EQ(huge->height, 70000u);
  EXPECT_EQ(SizeOf(Header(0xFFFFFFFF, 1))->width, 0xFFFFFFFFu) << "read as unsigned";

  std::string other_first_chunk = Header(4, 4);
  other_first_chunk.replace(12, 4, "IDAT");
  std::string wrong_length = Header(4, 4);
  wrong_length[11] = 14;
  std::string damaged_signature = Header(4, 4);
  damaged_signature[1] = 'p';
  for (const std::string& bytes :
       {Header(4, 4).substr(0, 23), other_first_chunk, wrong_length, damaged_signature,
        std::string("BM\x46\0\0\0", 6) + std::string(18, '\0')}) {
    EXPECT_FALSE(SizeOf(bytes).has_value()) << bytes;
  }
}

// The size limit holds for each side alone, and a side equal to the limit is
// taken.
TEST(DecodeImageFile, RefusesASideLongerThanTheLargestTexture) {
  test::ScopedContentDir dir;
  test::WriteSolidPng(dir.Content("wide.png"), 6, 3, 0x336699FF);
  const std::string path = dir.Content("wide.png").string();
  struct Row {
    ImageSize largest;
    bool decoded;
  };
  for (const Row row : {Row{{6, 3}, true}, Row{{100, 100}, true}, Row{{5, 100}, false},
                        Row{{100, 2}, false}}) {
    SDL_ClearError();
    SDL_Surface* surface = DecodeImageFile(path, ImageLimits{row.largest});
    EXPECT_EQ(surface != nullptr, row.decoded) << row.largest.width << "x" << row.largest.height;
    if (surface != nullptr) {
      EXPECT_EQ(surface->w, 6);
      EXPECT_EQ(surface->h, 3);
      SDL_FreeSurface(surface);
    } else {
      EXPECT_EQ(std::string(SDL_GetError()).rfind("6x3 pixels, larger than the largest texture", 0), 0u)
          << SDL_GetError();
    }
  }
}

// A PNG of width x height RGBA pixels in a pattern, built byte for byte so
// that a test can make it hostile: `zeros_after` more zero bytes in the same
// compressed stream after the last row, and a tEXt chunk of `text_bytes`
// before the pixels.
struct HostilePng {
  std::uint32_t width = 16;
  std::uint32_t height = 16;
  std::size_t zeros_after = 0;
  std::size_t text_bytes = 0;
};

void PutBigEndian(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 255);
}

void PutChunk(std::string& out, const char* type, const std::string& data) {
  PutBigEndian(out, static_cast<std::uint32_t>(data.size()));
  const std::string body = type + data;
  out += body;
  PutBigEndian(out, static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()),
                                                     static_cast<uInt>(body.size()))));
}

std::string Build(const HostilePng& png) {
  std::string raw;
  for (std::uint32_t y = 0; y < png.height; ++y) {
    raw += '\0';  // filter: none
    for (std::uint32_t x = 0; x < png.width * 4; ++x) raw += static_cast<char>(x * 7 + y * 3);
  }
  raw.append(png.zeros_after, '\0');
  std::string compressed(compressBound(static_cast<uLong>(raw.size())), '\0');
  uLongf size = static_cast<uLongf>(compressed.size());
  compress2(reinterpret_cast<Bytef*>(compressed.data()), &size,
            reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size()),
            Z_BEST_COMPRESSION);
  compressed.resize(size);

  std::string out = "\x89PNG\r\n\x1a\n";
  std::string header;
  PutBigEndian(header, png.width);
  PutBigEndian(header, png.height);
  header += std::string("\x08\x06\x00\x00\x00", 5);  // 8-bit RGBA, not interlaced
  PutChunk(out, "IHDR", header);
  if (png.text_bytes > 0) {
    PutChunk(out, "tEXt", "Comment" + std::string(1, '\0') + std::string(png.text_bytes, 'x'));
  }
  PutChunk(out, "IDAT", compressed);
  PutChunk(out, "IEND", "");
  return out;
}

// Where the IDAT chunk's data starts: after the signature, IHDR and any text.
std::size_t IdatData(const std::string& png) { return png.find("IDAT") + 4; }

// Each row is a file that must be refused with its reason, or decoded, under
// the given limits; nothing may be printed either way.
TEST(DecodeImageFile, BoundsTheWorkAndKeepsEveryComplaint) {
  struct Row {
    const char* what;
    std::string bytes;
    ImageLimits limits;
    const char* reason;  // null: decoded
  };
  const ImageLimits roomy{{16384, 16384}};
  std::string bad_crc = Build({});
  bad_crc[bad_crc.find("IEND") - 5] ^= 1;  // the last byte of IDAT's CRC
  std::string damaged_stream = Build({});
  damaged_stream[IdatData(damaged_stream) + 20] ^= 0x55;
  const std::string whole = Build({});
  // Only the header claims the size: the check comes before any pixel.
  std::string huge_claim = whole;
  huge_claim.replace(16, 8, std::string("\0\0\x40\0\0\0\x40\0", 8));
  const Row rows[] = {
      {"a well-made image", Build({}), roomy, nullptr},
      // The decoded size is checked from the header alone, each side may
      // still be far below the largest texture's.
      {"1 MiB of pixels under a bound of 1 MiB",
       Build({512, 512}),
       {{16384, 16384}, 1 << 20},
       nullptr},
      {"a row more than 1 MiB of pixels",
       Build({512, 513}),
       {{16384, 16384}, 1 << 20},
       "512x513 pixels, 1050624 bytes decoded, more than the 1 MiB an image may take"},
      {"a header claiming 16384 x 16384 pixels", huge_claim, roomy,
       "16384x16384 pixels, 1024 MiB decoded, more than the 8 MiB an image may take"},
      // A little extra data does not stop it, as it did not stop libpng's
      // own reader; a stream that goes on (16 MiB of zeros compress to 16
      // KiB) is cut off a few kilobytes after the last row.
      {"a few zeros after the last row", Build({.zeros_after = 100}), roomy, nullptr},
      {"16 MiB of zeros after the last row", Build({.zeros_after = 16 << 20}), roomy,
       "the compressed data goes on past the last row"},
      {"a file larger than the bound",
       Build({.text_bytes = 5000}),
       {{16384, 16384}, 4096},
       "a file of more than 4096 bytes"},
      {"a bad CRC", bad_crc, roomy, "IDAT: CRC error"},
      {"a damaged compressed stream", damaged_stream, roomy, "IDAT: "},
      {"cut off in the pixels", whole.substr(0, IdatData(whole) + 40), roomy,
       "the file ends early"},
  };
  test::ScopedContentDir dir;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const std::string path = dir.Content("hostile.png").string();
    std::ofstream(path, std::ios::binary | std::ios::trunc) << row.bytes;
    ::testing::internal::CaptureStderr();
    SDL_Surface* surface = DecodeImageFile(path, row.limits);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    if (row.reason == nullptr) {
      ASSERT_NE(surface, nullptr) << SDL_GetError();
      EXPECT_EQ(static_cast<unsigned char*>(surface->pixels)[surface->pitch + 5], 7 * 5 + 3);
      SDL_FreeSurface(surface);
    } else {
      EXPECT_EQ(surface, nullptr);
      EXPECT_EQ(std::string(SDL_GetError()).rfind(row.reason, 0), 0u) << SDL_GetError();
    }
  }
}

}  // namespace
}  // namespace qor
