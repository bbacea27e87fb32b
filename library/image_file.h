#pragma once
// Decoding an image file with care: the file is opened only if it is a
// regular file, and its size is read from the PNG header before any pixel is
// decoded, so that a small file claiming a huge picture is refused instead of
// decoded into gigabytes; the decoding itself is bounded too (png_decoder.h).

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace qor {

// Width and height as a PNG header states them.
struct ImageSize {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
};

// The bytes one image may take, decoded as RGBA and as a file read: room for
// the game's largest sheet (the 1280 x 256 panel, 1.25 MiB) redrawn at twice
// the resolution both ways (5 MiB), with some to spare. Three images at the
// bound start the game in about half a second more than its own and within
// 30 MB more memory (bench/image_bound.sh); at 16 MiB each they took about
// 1.5 s and 76 MB more, and at 64 MiB over 6 s and 255 MB more.
inline constexpr std::uint64_t kLargestImageBytes = std::uint64_t{8} << 20;

// What one image may cost.
struct ImageLimits {
  ImageSize largest;  // the longest sides, those of the largest texture
  std::uint64_t largest_bytes = kLargestImageBytes;  // decoded RGBA, and file read
};

// A size for a message: "8 MiB" when it is whole mebibytes, else "1000 bytes".
std::string DescribeBytes(std::uint64_t bytes);

// The size stated by the PNG header at the start of `header` (the first 24
// bytes of the file), or nothing when the bytes are not a PNG header.
std::optional<ImageSize> PngSize(const unsigned char* header, std::size_t length);

// The decoded image at `path`, or null with SDL's error set to the reason:
// not a regular file, not a PNG image, wider or taller than the largest
// texture, more bytes than the limit decoded, or the decoder's complaint.
SDL_Surface* DecodeImageFile(const std::string& path, const ImageLimits& limits);

}  // namespace qor
