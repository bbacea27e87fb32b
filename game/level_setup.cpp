#include "game/app.h"
#include "game/level_config.h"

namespace tarn {

// Placeholder until level set-up lands: an empty board of the row's size.
void App::LoadLevel(std::uint64_t index) {
  if (index >= kLevelConfig.size()) return;
  const LevelConfig& row = kLevelConfig[index];
  board = Board{row.width, row.height, {}, {},
                std::vector<std::uint8_t>(static_cast<std::size_t>(row.width * row.height), 0)};
  renderer.Regenerate(rng);
  time_left = static_cast<double>(row.seconds);
}

}  // namespace tarn
