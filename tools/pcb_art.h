#pragma once
// The tile sheet "pcb.png" (5 × 5 cells of 32 × 32): crossings, straights and
// corners in five variants each, the terminal markers of pairs 0-6, the edge
// connector background, and the detailed desktop icon drawn from the same
// pieces.

#include "tools/raster.h"

namespace tarn::art {

inline constexpr int kCell = 32;
inline constexpr int kPairs = 7;
inline constexpr int kEdgeCell = 24;

// The piece shapes, in the order of the sheet's rows.
enum class Piece { Crossing = 0, Straight = 1, Corner = 2 };

// The picture of one tile at angle 0, in tile units (0-32 on both axes).
Rgba PieceColour(Piece piece, int variant, Pt p);
// The terminal marker of pair `id`, facing right (transparent around it).
Rgba MarkerColour(int id, Pt p);
// The background of the source and sink columns.
Rgba EdgeColour(Pt p);

// The 160 × 160 sheet.
Canvas DrawPcbSheet();
// The detailed icon, 64 × 64 units: a loop of corner pieces around the star
// marker on a rounded board (transparent outside it).
Rgba IconColour(Pt p);

}  // namespace tarn::art
