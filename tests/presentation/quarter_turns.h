#pragma once
// The float values of the quarter-turn angles, written out here on their own
// so that the tests check the renderer's constants rather than reuse them.

namespace tarn::test {

inline constexpr float kTwoPi = 6.2831855f;
inline constexpr float kQuarter = 1.5707964f;
inline constexpr float kHalf = 3.1415927f;
inline constexpr float kThreeQuarters = 4.712389f;

}  // namespace tarn::test
