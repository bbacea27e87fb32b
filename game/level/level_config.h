#pragma once

#include <array>
#include <cstdint>

namespace tarn {

// One row of the level table.
struct LevelConfig {
  std::int32_t width;    // grid columns
  std::int32_t height;   // grid rows
  std::int32_t pairs;    // source/sink pairs
  std::int32_t seconds;  // time allowed
};

inline constexpr std::array<LevelConfig, 6> kLevelConfig{{
    {5, 5, 1, 60},
    {5, 5, 2, 180},
    {8, 7, 3, 360},
    {13, 11, 4, 540},
    {17, 13, 5, 720},
    {23, 15, 7, 900},
}};

}  // namespace tarn
