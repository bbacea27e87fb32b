#include "library/util.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>

namespace {

std::string WriteFile(const std::string& name, const std::string& bytes) {
  const std::string path = testing::TempDir() + name;
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

TEST(RandomSeed, ReadsFourBytesInNativeOrder) {
  const std::string path = WriteFile("seed_bytes", std::string("\x01\x02\x03\x04\x05", 5));
  EXPECT_EQ(qor::Util::SeedFromDevice(path.c_str()), 0x04030201u);  // little-endian target
}

TEST(RandomSeed, DrawsFreshValuesFromTheDevice) {
  std::set<std::uint32_t> seeds;
  for (int i = 0; i < 8; ++i) seeds.insert(qor::Util::RandomSeed());
  EXPECT_GT(seeds.size(), 1u);
}

// Without the device, or with fewer than four bytes from it, the seed comes
// from the clock: never a constant, never uninitialised storage.
TEST(RandomSeed, FallsBackToTheClockWhenTheDeviceFails) {
  const std::string short_device = WriteFile("seed_short", "ab");
  for (const std::string& path : {std::string("/nonexistent/urandom"), short_device}) {
    std::set<std::uint32_t> seeds;
    for (int i = 0; i < 8; ++i) {
      seeds.insert(qor::Util::SeedFromDevice(path.c_str()));
      std::ifstream("/dev/null").get();  // let the clock move on
    }
    EXPECT_GT(seeds.size(), 1u) << path;
  }
}

}  // namespace
