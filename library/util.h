#pragma once

#include <cstdint>

namespace qor::Util {

// A fresh 32-bit seed from the system's random device, "/dev/urandom".
std::uint32_t RandomSeed();

// A seed read from the given device, four bytes in native byte order. When
// the device cannot be opened or gives fewer than four bytes, the seed comes
// from the high-resolution clock instead, so two runs still differ.
std::uint32_t SeedFromDevice(const char* device_path);

}  // namespace qor::Util
