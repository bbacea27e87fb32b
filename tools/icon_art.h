#pragma once
// The desktop icon in every size that icon themes ask for. Each size is drawn
// at that size, never scaled from another: from 48 pixels up the detailed
// picture (a loop of corner pieces around the star marker), below that a
// plain one whose edges fall on whole pixels, so that it stays sharp.

#include <array>

#include "tools/raster.h"

namespace tarn::art {

inline constexpr std::array<int, 8> kIconSizes = {16, 22, 24, 32, 48, 64, 128, 256};

// The icon of size × size pixels.
Canvas DrawIcon(int size);

}  // namespace tarn::art
