#pragma once
// Decoding an image file with care: the file is opened only if it is a
// regular file, and its size is read from the PNG header before any pixel is
// decoded, so that a small file claiming a huge picture is refused instead of
// decoded into gigabytes.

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

// The size stated by the PNG header at the start of `header` (the first 24
// bytes of the file), or nothing when the bytes are not a PNG header.
std::optional<ImageSize> PngSize(const unsigned char* header, std::size_t length);

// The decoded image at `path`, or null with SDL's error set to the reason:
// not a regular file, not a PNG image, wider or taller than `largest`, or the
// decoder's own complaint.
SDL_Surface* DecodeImageFile(const std::string& path, ImageSize largest);

}  // namespace qor
