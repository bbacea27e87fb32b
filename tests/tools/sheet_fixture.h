#pragma once
// Loads the committed artwork and icons from the source tree for the layout
// checks.

#include <cstdint>
#include <string>
#include <vector>

namespace tarn::test {

// One pixel, straight (not premultiplied) colour.
struct Px {
  int r = 0, g = 0, b = 0, a = 0;
  bool operator==(const Px&) const = default;
};

// An image read into RGBA pixels; empty (0 × 0) when the file is missing.
struct Sheet {
  int width = 0;
  int height = 0;
  std::vector<Px> pixels;

  const Px& At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

// Loads the image at `path`, relative to the root of the repository this test
// was built from.
Sheet LoadRepoImage(const std::string& path);

// Loads content/<name>.
inline Sheet LoadContent(const std::string& name) { return LoadRepoImage("content/" + name); }

// Copper or gold: warm, clearly redder than blue, not the green board.
bool IsCopper(const Px& p);

}  // namespace tarn::test
