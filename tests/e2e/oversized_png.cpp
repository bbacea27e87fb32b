// Writes hostile PNG files as small files, for the tests of what the game
// does with them:
// - a valid PNG whose pixels are all zero, of any size: the rows are deflated
//   as they are made, so a picture of gigabytes takes a few megabytes on disk
//   and little memory to write;
// - with ZEROS_AFTER, a small picture whose rows hold a pattern and whose
//   compressed stream then goes on with that many zero bytes before it ends:
//   a stream that inflates to far more than the picture needs.
// Usage: oversized_png OUT.png WIDTH HEIGHT rgba|gray1 [ZEROS_AFTER]
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

void PutBigEndian(std::vector<unsigned char>& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<unsigned char>(value >> shift));
}

// Writes one chunk: length, type, data, and the CRC of type and data.
void WriteChunk(std::FILE* file, const char* type, const unsigned char* data, std::size_t size) {
  std::vector<unsigned char> head;
  PutBigEndian(head, static_cast<std::uint32_t>(size));
  head.insert(head.end(), type, type + 4);
  uLong crc = crc32(0, reinterpret_cast<const Bytef*>(type), 4);
  if (size > 0) crc = crc32(crc, data, static_cast<uInt>(size));
  std::vector<unsigned char> tail;
  PutBigEndian(tail, static_cast<std::uint32_t>(crc));
  std::fwrite(head.data(), 1, head.size(), file);
  if (size > 0) std::fwrite(data, 1, size, file);
  std::fwrite(tail.data(), 1, tail.size(), file);
}

// Deflates the bytes it is given into IDAT chunks of at most 1 MiB.
struct IdatWriter {
  std::FILE* file;
  z_stream stream{};
  std::vector<unsigned char> out = std::vector<unsigned char>(1 << 20);

  explicit IdatWriter(std::FILE* f) : file(f) {
    // Runs of zeros are most of what is written: run-length matching finds
    // them fastest.
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15, 8, Z_RLE);
  }
  ~IdatWriter() { deflateEnd(&stream); }

  void Write(const unsigned char* data, std::size_t size, int flush) {
    stream.next_in = const_cast<Bytef*>(data);
    stream.avail_in = static_cast<uInt>(size);
    do {
      stream.next_out = out.data();
      stream.avail_out = static_cast<uInt>(out.size());
      deflate(&stream, flush);
      const std::size_t produced = out.size() - stream.avail_out;
      if (produced > 0) WriteChunk(file, "IDAT", out.data(), produced);
    } while (stream.avail_out == 0 || stream.avail_in > 0);
  }
};

}  // namespace

int main(int argc, char** argv) {
  if ((argc != 5 && argc != 6) ||
      (std::strcmp(argv[4], "rgba") != 0 && std::strcmp(argv[4], "gray1") != 0)) {
    std::fprintf(stderr, "usage: oversized_png OUT.png WIDTH HEIGHT rgba|gray1 [ZEROS_AFTER]\n");
    return 2;
  }
  const auto width = static_cast<std::uint32_t>(std::strtoul(argv[2], nullptr, 10));
  const auto height = static_cast<std::uint32_t>(std::strtoul(argv[3], nullptr, 10));
  const bool rgba = std::strcmp(argv[4], "rgba") == 0;
  const std::uint64_t zeros_after = argc == 6 ? std::strtoull(argv[5], nullptr, 10) : 0;
  std::FILE* file = std::fopen(argv[1], "wb");
  if (file == nullptr) {
    std::perror(argv[1]);
    return 1;
  }
  const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::fwrite(signature, 1, sizeof signature, file);

  std::vector<unsigned char> header;
  PutBigEndian(header, width);
  PutBigEndian(header, height);
  header.push_back(rgba ? 8 : 1);  // bit depth
  header.push_back(rgba ? 6 : 0);  // colour type: RGBA or greyscale
  header.insert(header.end(), {0, 0, 0});
  WriteChunk(file, "IHDR", header.data(), header.size());

  {
    IdatWriter idat(file);
    // Each row: filter type 0, then the row's bytes.
    const std::size_t row_bytes =
        1 + (rgba ? std::size_t{width} * 4 : (std::size_t{width} + 7) / 8);
    std::vector<unsigned char> row(row_bytes, 0);
    for (std::uint32_t y = 0; y < height; ++y) {
      if (zeros_after > 0) {
        for (std::size_t x = 1; x < row.size(); ++x)
          row[x] = static_cast<unsigned char>(x * 7 + y * 3);
      }
      idat.Write(row.data(), row.size(), Z_NO_FLUSH);
    }
    const std::vector<unsigned char> zeros(1 << 20, 0);
    for (std::uint64_t left = zeros_after; left > 0;) {
      const std::size_t size = left < zeros.size() ? static_cast<std::size_t>(left) : zeros.size();
      idat.Write(zeros.data(), size, Z_NO_FLUSH);
      left -= size;
    }
    idat.Write(nullptr, 0, Z_FINISH);
  }
  WriteChunk(file, "IEND", nullptr, 0);
  return std::fclose(file) == 0 ? 0 : 1;
}
