#include "library/image_file.h"

#include <gtest/gtest.h>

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
    SDL_Surface* surface = DecodeImageFile(path, row.largest);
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

}  // namespace
}  // namespace qor
