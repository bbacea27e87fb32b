#pragma once
// A throw-away working directory with a "content/" folder, for tests that
// load images, and a writer of small PNG fixtures.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace qor::test {

// Creates a fresh temporary folder holding an empty "content/" folder and
// makes it the working directory; restores the old one and removes the
// folder when destroyed.
class ScopedContentDir {
 public:
  ScopedContentDir();
  ~ScopedContentDir();
  ScopedContentDir(const ScopedContentDir&) = delete;
  ScopedContentDir& operator=(const ScopedContentDir&) = delete;

  // The path of `name` inside "content/".
  std::filesystem::path Content(const std::string& name) const;

 private:
  std::filesystem::path previous_;
  std::filesystem::path root_;
};

// Writes a PNG of width × height pixels given row-major as 0xRRGGBBAA words.
void WritePng(const std::filesystem::path& path, int width, int height,
              const std::vector<std::uint32_t>& rgba);

// Writes a PNG of one colour.
void WriteSolidPng(const std::filesystem::path& path, int width, int height, std::uint32_t rgba);

}  // namespace qor::test
