#include "library/image_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "library/png_decoder.h"

namespace qor {
namespace {

constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// The signature, then the first chunk's length (13), its type "IHDR", the
// width and the height.
constexpr std::size_t kPngHeaderBytes = 24;

std::uint32_t BigEndian32(const unsigned char* bytes) {
  return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
         (std::uint32_t{bytes[2]} << 8) | std::uint32_t{bytes[3]};
}

std::nullptr_t FailWithErrno() {
  SDL_SetError("%s", std::strerror(errno));
  return nullptr;
}

std::nullptr_t FailNotRegular() {
  SDL_SetError("not a regular file");
  return nullptr;
}

// The file at `path` opened for reading, only if it is a regular file: a
// FIFO would block the open, and with it the game's first frame, until
// something wrote to it; a device could stream for ever. The open does not
// block, and the descriptor is checked again, in case the path was swapped
// for something else between the two looks.
FILE* OpenRegularFile(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return FailWithErrno();
  if (!S_ISREG(info.st_mode)) return FailNotRegular();
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return FailWithErrno();
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    return FailNotRegular();
  }
  FILE* file = fdopen(fd, "rb");
  if (file == nullptr) {
    const int error = errno;
    close(fd);
    errno = error;
    return FailWithErrno();
  }
  return file;
}

}  // namespace

std::string DescribeBytes(std::uint64_t bytes) {
  constexpr std::uint64_t kMebibyte = std::uint64_t{1} << 20;
  if (bytes > 0 && bytes % kMebibyte == 0) return std::to_string(bytes / kMebibyte) + " MiB";
  return std::to_string(bytes) + " bytes";
}

std::optional<ImageSize> PngSize(const unsigned char* header, std::size_t length) {
  if (length < kPngHeaderBytes) return std::nullopt;
  if (std::memcmp(header, kPngSignature, sizeof kPngSignature) != 0) return std::nullopt;
  if (BigEndian32(header + 8) != 13 || std::memcmp(header + 12, "IHDR", 4) != 0) return std::nullopt;
  return ImageSize{BigEndian32(header + 16), BigEndian32(header + 20)};
}

SDL_Surface* DecodeImageFile(const std::string& path, const ImageLimits& limits) {
  FILE* file = OpenRegularFile(path);
  if (file == nullptr) return nullptr;
  unsigned char header[kPngHeaderBytes];
  const std::size_t read = std::fread(header, 1, sizeof header, file);
  const std::optional<ImageSize> size = PngSize(header, read);
  const ImageSize largest = limits.largest;
  SDL_Surface* surface = nullptr;
  if (!size) {
    SDL_SetError("not a PNG image");
  } else if (size->width > largest.width || size->height > largest.height) {
    // Refused before decoding: a few kilobytes of compressed zeros can claim
    // a picture of gigabytes, and the texture could not hold it anyway.
    SDL_SetError("%ux%u pixels, larger than the largest texture (%ux%u)", size->width,
                 size->height, largest.width, largest.height);
  } else if (const std::uint64_t bytes = std::uint64_t{size->width} * size->height * 4;
             bytes > limits.largest_bytes) {
    // Sides the texture takes can still make a picture of a gigabyte, which
    // takes seconds to decode and a gigabyte twice over (surface, texture).
    SDL_SetError("%ux%u pixels, %s decoded, more than the %s an image may take", size->width,
                 size->height, DescribeBytes(bytes).c_str(),
                 DescribeBytes(limits.largest_bytes).c_str());
  } else if (std::fseek(file, 0, SEEK_SET) != 0) {
    FailWithErrno();
  } else {
    surface = DecodePng(file, limits);
  }
  std::fclose(file);
  return surface;
}

}  // namespace qor
