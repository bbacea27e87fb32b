#pragma once
// Tile angles are single-precision radians, clockwise on screen, kept in
// [0, 2π). These are the float values of the multiples of a quarter turn, so
// that repeated quarter turns land on the very same values every time.

namespace tarn {

inline constexpr float kTwoPi = 6.2831855f;
inline constexpr float kHalfPi = 1.5707964f;       // a quarter turn
inline constexpr float kPi = 3.1415927f;           // half a turn
inline constexpr float kThreeHalfPi = 4.712389f;   // three quarters, a quarter turn back

}  // namespace tarn
