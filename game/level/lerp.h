#pragma once
// Linear interpolation that is exact at both ends and monotone in k, written
// once for float and double so each caller keeps its own precision.

#include <algorithm>
#include <concepts>

namespace tarn {

// a + k × (b − a), returning a at k = 0 and b at k = 1 exactly.
template <std::floating_point T>
constexpr T Lerp(T a, T b, T k) {
  // Ends of opposite signs: the weighted sum cannot overshoot and is exact
  // at both ends.
  if ((a <= T(0) && b >= T(0)) || (a >= T(0) && b <= T(0))) return k * b + (T(1) - k) * a;
  if (k == T(1)) return b;
  // Same signs: a + k(b − a) may round past b near k = 1; clamp to b on the
  // side the interpolation travels toward, which keeps it monotone.
  const T x = a + k * (b - a);
  return (k > T(1)) == (b > a) ? std::max(x, b) : std::min(x, b);
}

}  // namespace tarn
