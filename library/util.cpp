#include "library/util.h"

#include <chrono>
#include <cstddef>
#include <fstream>

namespace qor::Util {
namespace {

// Fills length bytes at destination from the device; returns how many bytes
// arrived. The device is opened anew on every call.
std::size_t sysrandom(const char* device_path, void* destination, std::size_t length) {
  std::ifstream stream(device_path, std::ios::in | std::ios::binary);
  stream.read(static_cast<char*>(destination), static_cast<std::streamsize>(length));
  return static_cast<std::size_t>(stream.gcount());
}

std::uint32_t ClockSeed() {
  const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
  const auto wide = static_cast<std::uint64_t>(ticks);
  return static_cast<std::uint32_t>(wide ^ (wide >> 32));
}

}  // namespace

std::uint32_t SeedFromDevice(const char* device_path) {
  std::uint32_t seed = 0;
  if (sysrandom(device_path, &seed, sizeof seed) != sizeof seed) return ClockSeed();
  return seed;
}

std::uint32_t RandomSeed() { return SeedFromDevice("/dev/urandom"); }

}  // namespace qor::Util
