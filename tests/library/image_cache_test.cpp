#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "library/graphics.h"
#include "tests/support/content_dir.h"
#include "tests/support/pixels.h"

namespace qor {
namespace {

namespace fs = std::filesystem;
using test::ScopedContentDir;

Graphics::Config SmallPicture() { return Graphics::Config{.title = "t", .width = 8, .height = 8}; }

// How many lines of `output` are the loading message for `name`.
int MessagesFor(const std::string& output, const std::string& name) {
  const std::string prefix = "Unable to load " + name + ": ";
  int count = 0;
  std::size_t line = 0;
  while (line < output.size()) {
    const std::size_t end = output.find('\n', line);
    if (output.compare(line, prefix.size(), prefix) == 0) ++count;
    if (end == std::string::npos) break;
    line = end + 1;
  }
  return count;
}

TEST(ImageCache, LoadsEachNameOnceAndKeepsTheTexture) {
  ScopedContentDir dir;
  test::WriteSolidPng(dir.Content("red.png"), 2, 2, 0xFF0000FF);
  Graphics g(SmallPicture());

  ::testing::internal::CaptureStderr();
  SDL_Texture* first = g.LoadImage("red.png");
  // Neither a removed nor a replaced file is read again: the texture of the
  // first load stays.
  fs::remove(dir.Content("red.png"));
  SDL_Texture* after_removal = g.LoadImage("red.png");
  test::WriteSolidPng(dir.Content("red.png"), 4, 4, 0x00FF00FF);
  SDL_Texture* after_replacement = g.LoadImage("red.png");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");

  ASSERT_NE(first, nullptr);
  EXPECT_EQ(after_removal, first);
  EXPECT_EQ(after_replacement, first);
  int w = 0;
  int h = 0;
  SDL_QueryTexture(first, nullptr, nullptr, &w, &h);
  EXPECT_EQ(w, 2);
  EXPECT_EQ(h, 2);
  ASSERT_EQ(g.textures.size(), 1u);
  EXPECT_EQ(g.textures.count("content/red.png"), 1u);
}

TEST(ImageCache, BlitsTheWholeImageOverTheWholePicture) {
  ScopedContentDir dir;
  test::WritePng(dir.Content("quad.png"), 2, 2, {0xFF0000FF, 0x00FF00FF, 0x0000FFFF, 0xFFFFFFFF});
  Graphics g(SmallPicture());
  g.Clear(0x000000FF);
  g.Blit("quad.png");
  const test::Pixels p = test::ReadPixels(g.renderer, {0, 0, 8, 8});
  EXPECT_EQ(p.At(0, 0), 0xFF0000FFu);
  EXPECT_EQ(p.At(7, 0), 0x00FF00FFu);
  EXPECT_EQ(p.At(0, 7), 0x0000FFFFu);
  EXPECT_EQ(p.At(7, 7), 0xFFFFFFFFu);
  EXPECT_EQ(p.At(3, 3), 0xFF0000FFu);
  EXPECT_EQ(p.At(4, 4), 0xFFFFFFFFu);
}

// Each row leaves "content/<name>" in a state that cannot be loaded; the
// message must give `reason` (any reason when it is empty).
struct BrokenImage {
  const char* what;
  std::string name;
  std::function<void(const fs::path&)> make;
  std::string reason;
};

void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// A PNG signature and header claiming width × height RGBA pixels, and no
// pixel data: enough for a decoder to set out to allocate the whole picture.
std::string PngHeader(std::uint32_t width, std::uint32_t height) {
  std::string bytes = "\x89PNG\r\n\x1a\n";
  const auto big_endian = [&](std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((v >> shift) & 255);
  };
  big_endian(13);
  bytes += "IHDR";
  big_endian(width);
  big_endian(height);
  bytes += std::string("\x08\x06\x00\x00\x00", 5);  // 8-bit RGBA, no interlace
  big_endian(0);                                       // a CRC the size check never reads
  return bytes;
}

TEST(ImageCache, AnImageThatCannotBeLoadedIsReportedOnceAndDrawsNothing) {
  const BrokenImage cases[] = {
      {"missing", "missing.png", [](const fs::path&) {}, "No such file or directory"},
      {"missing in a subfolder", "sheets/pcb.png", [](const fs::path&) {}, "No such file"},
      {"corrupt", "corrupt.png",
       [](const fs::path& p) { WriteBytes(p, "\x89PNG\r\n\x1a\n this is not really an image"); },
       "not a PNG image"},
      {"truncated", "truncated.png",
       [](const fs::path& p) {
         test::WriteSolidPng(p, 4, 4, 0xFFFFFFFF);
         fs::resize_file(p, fs::file_size(p) / 2);
       },
       ""},
      {"empty", "empty.png", [](const fs::path& p) { WriteBytes(p, ""); }, "not a PNG image"},
      {"a directory", "folder.png", [](const fs::path& p) { fs::create_directory(p); },
       "not a regular file"},
      // A FIFO blocks an ordinary open until someone writes to it.
      {"a FIFO", "fifo.png", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); },
       "not a regular file"},
      {"a device", "device.png", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
       "not a regular file"},
      {"a symbolic link loop", "loop.png", [](const fs::path& p) { fs::create_symlink(p, p); },
       "Too many levels of symbolic links"},
      {"another image format", "bitmap.png",
       [](const fs::path& p) {
         SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_RGBA8888);
         SDL_SaveBMP(s, p.c_str());
         SDL_FreeSurface(s);
       },
       "not a PNG image"},
      {"a header claiming 30000 x 30000 pixels", "huge.png",
       [](const fs::path& p) { WriteBytes(p, PngHeader(30000, 30000)); },
       "30000x30000 pixels, larger than the largest texture (16384x16384)"},
  };
  for (const BrokenImage& c : cases) {
    SCOPED_TRACE(c.what);
    ScopedContentDir dir;
    c.make(dir.Content(c.name));
    Graphics g(SmallPicture());
    g.Clear(0x000000FF);

    ::testing::internal::CaptureStderr();
    EXPECT_EQ(g.LoadImage(c.name), nullptr);
    const std::string first = ::testing::internal::GetCapturedStderr();
    // The message names the image as the caller did, not the path opened,
    // and it is the only line: libpng says nothing of its own.
    EXPECT_EQ(MessagesFor(first, c.name), 1) << first;
    EXPECT_EQ(std::count(first.begin(), first.end(), '\n'), 1) << first;
    EXPECT_EQ(first.back(), '\n');
    EXPECT_NE(first.find(": " + c.reason), std::string::npos) << first;

    ::testing::internal::CaptureStderr();
    EXPECT_EQ(g.LoadImage(c.name), nullptr);
    g.Blit(c.name);
    g.Blit(c.name, {0, 0, 4, 4}, {0, 0, 8, 8}, Graphics::DrawParams{});
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");

    ASSERT_EQ(g.textures.count("content/" + c.name), 1u);
    EXPECT_EQ(g.textures.at("content/" + c.name), nullptr);
    EXPECT_TRUE(test::LitPoints(g.renderer, {0, 0, 8, 8}).empty());
  }
}

TEST(ImageCache, AnUnreadableFileIsReportedLikeAMissingOne) {
  if (geteuid() == 0) GTEST_SKIP() << "running as root: file permissions do not stop reading";
  ScopedContentDir dir;
  test::WriteSolidPng(dir.Content("locked.png"), 2, 2, 0xFFFFFFFF);
  fs::permissions(dir.Content("locked.png"), fs::perms::none);
  Graphics g(SmallPicture());
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(g.LoadImage("locked.png"), nullptr);
  EXPECT_EQ(g.LoadImage("locked.png"), nullptr);
  const std::string out = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(MessagesFor(out, "locked.png"), 1) << out;
}

}  // namespace
}  // namespace qor
