#pragma once
// The two pixel fonts of the artwork, designed for this game: a 5 × 9 dot
// matrix (capitals and digits on rows 0-6, descenders on rows 7-8) for every
// printable ASCII character, and a 3 × 5 micro font for silkscreen marks.

namespace tarn::art {

inline constexpr int kDotColumns = 5;
inline constexpr int kDotRows = 9;

// Whether dot (column, row) of character c is lit in the 5 × 9 font; false
// outside the grid and for characters without a glyph.
bool FontDot(char c, int column, int row);

// Whether dot (column, row) of character c is lit in the 3 × 5 micro font
// (digits, a few capitals and + - .).
bool MicroDot(char c, int column, int row);

}  // namespace tarn::art
