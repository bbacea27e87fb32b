#include "game/input/board_fit.h"

#include <gtest/gtest.h>

#include "game/level/level_config.h"

namespace {

struct FitRow {
  std::size_t level;
  float scale;
  float oxf;
  int ox;
};

// Every level is limited by the height of the area above the HUD strip, so
// the picture fills that height and is centred across.
TEST(BoardFit, EveryLevelFillsTheHeightAboveTheHud) {
  const FitRow rows[] = {
      {0, 3.7f, 60.97f, 60},      {1, 3.7f, 60.97f, 60},      {2, 2.642857f, 82.16f, 82},
      {3, 1.681818f, 140.54f, 140}, {4, 1.423077f, 145.73f, 145}, {5, 1.233333f, 118.92f, 118},
  };
  for (const FitRow& row : rows) {
    const tarn::LevelConfig& level = tarn::kLevelConfig[row.level];
    const tarn::BoardFit fit = tarn::FitBoard(1280, 720, level.width, level.height);
    EXPECT_NEAR(fit.scale, row.scale, 1e-5) << "level " << row.level;
    EXPECT_NEAR(fit.oxf, row.oxf, 0.01) << "level " << row.level;
    EXPECT_EQ(fit.ox, row.ox) << "level " << row.level;
    EXPECT_EQ(fit.oy, 0) << "level " << row.level;
    EXPECT_NEAR(fit.oyf, 0.0f, 1e-4) << "level " << row.level;
    EXPECT_FLOAT_EQ(static_cast<float>(level.height * 32) * fit.scale, 592.0f);
  }
}

// Level 0's picture starts 222 logical pixels from the left edge.
TEST(BoardFit, LevelZeroOriginInLogicalPixels) {
  const tarn::BoardFit fit = tarn::FitBoard(1280, 720, 5, 5);
  EXPECT_EQ(static_cast<int>(static_cast<float>(fit.ox) * fit.scale), 222);
}

// A wide, flat board is limited by the width instead and centred vertically.
TEST(BoardFit, WideBoardIsLimitedByTheWidth) {
  const tarn::BoardFit fit = tarn::FitBoard(1280, 720, 38, 2);  // 1280 × 64 picture
  EXPECT_FLOAT_EQ(fit.scale, 1.0f);
  EXPECT_FLOAT_EQ(fit.oxf, 0.0f);
  EXPECT_FLOAT_EQ(fit.oyf, 264.0f);
  EXPECT_EQ(fit.oy, 264);
}

}  // namespace
