#include "tools/pcb_art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <vector>

#include "tools/pixel_font.h"

namespace tarn::art {
namespace {

// ---- palette: a green board under a dim night light ------------------------
const Rgba kMask = Hex(0x0d261a);          // solder mask over bare laminate
const Rgba kMaskPour = Hex(0x123222);      // mask over the hatched ground pour
const Rgba kMaskRim = Hex(0x1d4a30);       // mask thinning over a copper edge
const Rgba kGoldBright = Hex(0xf2cf6e);
const Rgba kGold = Hex(0xc8912e);
const Rgba kGoldDark = Hex(0x6e4614);
const Rgba kTin = Hex(0xb8bdb6);
const Rgba kDrill = Hex(0x050806);
const Rgba kSilk = Hex(0xc9d3c2);
const Rgba kBody = Hex(0x1b1e22);
const Rgba kShadow = Alpha(Hex(0x000000), 0.55f);

// Trace geometry: 8 units wide, centred on the middle of each open side.
constexpr float kHalfWidth = 4.0f;
constexpr float kRim = 1.4f;         // the lighter mask along the trace
constexpr float kClearance = 6.5f;   // the ground pour keeps this far away
constexpr float kMid = 16.0f;

// Rotates a tile point a quarter turn counter-clockwise `turns` times: the
// point of the unrotated drawing that a tile turned clockwise shows at p.
Pt Unturn(Pt p, int turns) {
  for (int i = 0; i < turns; ++i) p = {p.y, 32.0f - p.x};
  return p;
}

// The colour across a trace at signed distance d from its centre line.
// Symmetric in d, so a trace looks the same whichever way its tile is
// turned, and the same in straights, arcs and crossings, so they join.
Rgba TraceProfile(float d) {
  const float a = std::fabs(d);
  if (a >= kHalfWidth) return {};
  if (a > kHalfWidth - 0.8f) return kGoldDark;
  const float t = a / (kHalfWidth - 0.8f);
  Rgba c = Mix(kGoldBright, kGold, std::min(1.0f, t * t * 1.3f));
  if (a < 0.5f) c = Mix(c, Hex(0xfff0b8), 0.35f);
  return c;
}

// The lighter mask along both sides of a trace.
Rgba RimProfile(float d) {
  const float a = std::fabs(d);
  if (a < kHalfWidth || a >= kHalfWidth + kRim) return {};
  return Alpha(kMaskRim, 1.0f - (a - kHalfWidth) / kRim * 0.6f);
}

// Mask texture, identical under quarter turns and periodic over the tile so
// that neighbouring tiles meet without a seam at any rotation.
float MaskGrain(Pt p) {
  float sum = 0;
  for (int k = 0; k < 4; ++k) {
    const Pt q = Unturn(p, k);
    sum += TileNoise(q.x / 4.0f, q.y / 4.0f, 8, 11);
  }
  return sum / 4.0f - 0.5f;
}

// A diagonal cross-hatched ground pour under the mask (period 8 divides the
// tile, and the two diagonals swap under a quarter turn).
bool OnHatch(Pt p) {
  const auto near_line = [](float v) {
    const float m = std::fmod(v + 64.0f, 8.0f);
    return m < 0.9f;
  };
  return near_line(p.x + p.y) || near_line(p.x - p.y + 32.0f);
}

// The bare board at p, given the distance from p to the nearest trace
// centre line (or to the edge of another copper feature).
Rgba Board(Pt p, float clearance_distance) {
  Rgba c = kMask;
  if (clearance_distance > kClearance && OnHatch(p)) c = kMaskPour;
  return Shade(c, 1.0f + 0.35f * MaskGrain(p));
}

// ---- small parts ----------------------------------------------------------

Rgba Via(Pt p, float cx, float cy) {
  const float d = Distance(p, {cx, cy});
  if (d < 1.1f) return kDrill;
  if (d < 2.3f) return Shade(kGold, 1.05f - 0.25f * (p.y - cy + p.x - cx) / 4.0f);
  if (d < 3.0f) return Alpha(kMaskRim, 0.6f);
  return {};
}

// Silkscreen text in the 3 × 5 micro font, one unit per dot, top-left at (x, y).
Rgba SilkText(Pt p, std::string_view text, float x, float y) {
  const int col = static_cast<int>(std::floor(p.x - x));
  const int row = static_cast<int>(std::floor(p.y - y));
  if (col < 0 || row < 0 || row >= 5) return {};
  const std::size_t index = static_cast<std::size_t>(col / 4);
  if (index >= text.size()) return {};
  return MicroDot(text[index], col % 4, row) ? Alpha(kSilk, 0.85f) : Rgba{};
}

// A thin silkscreen rectangle outline.
Rgba SilkBox(Pt p, float x0, float y0, float x1, float y1) {
  const float w = 0.7f;
  if (InRect(p, x0, y0, x1, y1) && !InRect(p, x0 + w, y0 + w, x1 - w, y1 - w)) return Alpha(kSilk, 0.75f);
  return {};
}

// A two-terminal chip part (resistor or capacitor) centred at (cx, cy),
// `length` along x or, when vertical, along y.
Rgba Chip(Pt p, float cx, float cy, float length, float width, bool vertical, Rgba body) {
  if (vertical) p = {cx + (p.y - cy), cy - (p.x - cx)};
  const float x0 = cx - length / 2;
  const float x1 = cx + length / 2;
  const float y0 = cy - width / 2;
  const float y1 = cy + width / 2;
  const float cap = length * 0.22f;
  if (InRect(p, x0 - 0.8f, y0 - 0.6f, x1 + 0.8f, y1 + 0.6f) && !InRect(p, x0 + cap, y0 - 0.6f, x1 - cap, y1 + 0.6f)) {
    // End caps on their solder pads.
    if (!InRect(p, x0, y0, x1, y1)) return Shade(kGold, 0.85f);
    return Shade(kTin, 1.0f - 0.35f * (p.y - y0) / width);
  }
  if (InRect(p, x0 + cap, y0, x1 - cap, y1)) {
    const float t = (p.y - y0) / width;
    return Shade(body, 1.25f - 0.5f * t);
  }
  if (InRect(p, x0 + 0.6f, y1 + 0.6f, x1 + 1.2f, y1 + 1.3f)) return Alpha(kShadow, 0.5f);
  return {};
}

// A glowing status LED (the only light on the board at night).
Rgba Led(Pt p, float cx, float cy, float glow_limit_y0, float glow_limit_y1) {
  const Rgba lit = Hex(0x8dffa8);
  Rgba c = Chip(p, cx, cy, 6.0f, 3.4f, false, Hex(0xd8e4d8));
  if (InRect(p, cx - 1.0f, cy - 1.1f, cx + 1.0f, cy + 1.1f)) c = Over(c, Mix(lit, Hex(0xffffff), 0.4f));
  const float d = Distance(p, {cx, cy});
  if (p.y > glow_limit_y0 && p.y < glow_limit_y1 && d < 6.0f) {
    const float g = (1.0f - d / 6.0f);
    c = Over(c, Alpha(lit, 0.45f * g * g));
  }
  return c;
}

// A SOT-23 transistor: body with two leads below and one above.
Rgba Sot23(Pt p, float cx, float cy) {
  const auto lead = [&](float x, float y0, float y1) { return InRect(p, x - 0.6f, y0, x + 0.6f, y1); };
  if (InRoundRect(p, cx - 3.0f, cy - 1.6f, cx + 3.0f, cy + 1.6f, 0.5f)) {
    return Shade(kBody, 1.3f - 0.4f * (p.y - cy + 1.6f) / 3.2f);
  }
  if (lead(cx - 1.9f, cy + 1.6f, cy + 3.2f) || lead(cx + 1.9f, cy + 1.6f, cy + 3.2f) ||
      lead(cx, cy - 3.2f, cy - 1.6f)) {
    return kTin;
  }
  return {};
}

// A small SOIC-style chip, leads left and right, pin 1 marked.
Rgba Soic(Pt p, float x0, float y0, float x1, float y1) {
  if (InRoundRect(p, x0, y0, x1, y1, 0.6f)) {
    if (InCircle(p, x0 + 1.8f, y0 + 1.8f, 0.8f)) return Hex(0x0c0e10);
    const float t = (p.y - y0) / (y1 - y0);
    return Shade(kBody, 1.35f - 0.45f * t);
  }
  for (float y = y0 + 1.5f; y < y1 - 0.5f; y += 2.0f) {
    if (InRect(p, x0 - 1.5f, y - 0.5f, x0, y + 0.5f) || InRect(p, x1, y - 0.5f, x1 + 1.5f, y + 0.5f)) return kTin;
  }
  if (InRect(p, x0 + 0.5f, y1, x1 + 0.8f, y1 + 0.8f)) return Alpha(kShadow, 0.5f);
  return {};
}

// Corner brackets in silkscreen, the kind that mark a keep-out area.
Rgba SilkCorner(Pt p, float x, float y, float dx, float dy) {
  const float x1 = x + 4.0f * dx;
  const float y1 = y + 4.0f * dy;
  const bool horizontal = InRect(p, std::min(x, x1), std::min(y, y + 0.7f * dy), std::max(x, x1), std::max(y, y + 0.7f * dy));
  const bool vertical = InRect(p, std::min(x, x + 0.7f * dx), std::min(y, y1), std::max(x, x + 0.7f * dx), std::max(y, y1));
  return horizontal || vertical ? Alpha(kSilk, 0.7f) : Rgba{};
}

// Paints each decoration over c in turn.
Rgba Layer(Rgba c, std::initializer_list<Rgba> layers) {
  for (const Rgba& l : layers) c = Over(c, l);
  return c;
}

// ---- pieces ---------------------------------------------------------------

// Signed distance from p to the centre line of a corner's arc (top to right).
float ArcDistance(Pt p) { return Distance(p, {32.0f, 0.0f}) - kMid; }

Rgba Trace(float d) { return Over(RimProfile(d), TraceProfile(d)); }

Rgba StraightPiece(int variant, Pt p) {
  const float d = p.y - kMid;
  Rgba c = Over(Board(p, std::fabs(d)), Trace(d));
  switch (variant) {
    case 1: return Layer(c, {Via(p, 6.5f, 5.5f), Via(p, 25.5f, 26.5f)});
    case 2:
      return Layer(c, {SilkBox(p, 10.0f, 1.5f, 22.0f, 8.5f), Chip(p, 16.0f, 5.0f, 9.0f, 4.2f, false, kBody),
                       SilkText(p, "R7", 6.0f, 24.0f),
                       Via(p, 26.0f, 26.5f)});
    case 3:
      return Layer(c, {Via(p, 5.5f, 5.0f), Chip(p, 17.0f, 5.0f, 9.0f, 4.2f, false, Hex(0x9c7a4e)),
                       SilkText(p, "C12", 4.0f, 24.0f), Sot23(p, 23.5f, 26.5f)});
    case 4:
      return Layer(c, {Led(p, 10.0f, 5.0f, 0.5f, 9.5f), SilkText(p, "D1", 16.0f, 3.0f), Via(p, 26.5f, 5.0f),
                       Sot23(p, 8.0f, 26.5f), SilkText(p, "Q3", 14.0f, 25.0f), Via(p, 26.5f, 26.5f)});
    default: return c;
  }
}

Rgba CornerPiece(int variant, Pt p) {
  const float d = ArcDistance(p);
  Rgba c = Over(Board(p, std::fabs(d)), Trace(d));
  switch (variant) {
    case 1: return Layer(c, {Via(p, 7.0f, 25.0f), Via(p, 28.5f, 3.5f)});
    case 2:
      return Layer(c, {Chip(p, 8.0f, 22.0f, 9.0f, 4.2f, true, kBody), SilkText(p, "R2", 13.0f, 25.0f),
                       Via(p, 28.5f, 3.5f)});
    case 3:
      return Layer(c, {Sot23(p, 9.0f, 24.0f), SilkText(p, "Q1", 4.0f, 16.0f), Via(p, 20.0f, 27.0f),
                       Chip(p, 4.5f, 7.0f, 6.0f, 3.0f, true, Hex(0x9c7a4e))});
    case 4:
      return Layer(c, {Soic(p, 5.0f, 19.0f, 13.0f, 28.0f), SilkText(p, "U1", 4.0f, 12.0f),
                       SilkCorner(p, 2.5f, 17.0f, 1.0f, 1.0f), Via(p, 20.5f, 27.5f), Via(p, 28.5f, 3.5f)});
    default: return c;
  }
}

// The crossing: a straight left-right trace, and an up-down signal that
// lands on two pads and hops over it on a raised jumper strap.
Rgba CrossingPiece(int variant, Pt p) {
  const float dh = p.y - kMid;
  const float dv = p.x - kMid;
  const bool upper = p.y < kMid;
  const float pad_inner = upper ? 9.5f : 22.5f;  // pad edge facing the trace
  // The vertical trace runs only from the tile edge to its pad.
  const bool in_stub = upper ? p.y < pad_inner : p.y > pad_inner;
  float clearance = std::fabs(dh);
  if (in_stub) clearance = std::min(clearance, std::fabs(dv));
  const bool on_pad = InRoundRect(p, 10.0f, upper ? 3.0f : 23.0f, 22.0f, upper ? 9.0f : 29.0f, 1.2f);
  if (InRect(p, 8.5f, upper ? 1.5f : 21.5f, 23.5f, upper ? 10.5f : 30.5f)) clearance = 0;

  Rgba c = Board(p, clearance);
  c = Over(c, Trace(dh));
  if (in_stub) c = Over(c, Trace(dv));
  if (InRoundRect(p, 9.0f, upper ? 2.0f : 22.0f, 23.0f, upper ? 10.0f : 30.0f, 1.8f) && !on_pad) {
    c = Over(c, Alpha(kMaskRim, 0.8f));
  }
  if (on_pad) c = Shade(kGold, 0.95f + 0.1f * std::fabs(dv) / 6.0f);
  // The strap's shadow falls on the lower trace beside and under it.
  if (InRect(p, 11.0f, 9.0f, 23.0f, 24.0f)) c = Over(c, kShadow);
  // The strap itself: a rounded metal band, lit along its ridge.
  if (InRoundRect(p, 11.5f, 4.5f, 20.5f, 27.5f, 2.0f)) {
    const float t = std::fabs(dv) / 4.5f;
    Rgba strap = Mix(Hex(0xfbe7a2), kGold, std::min(1.0f, t * 1.2f));
    if (t > 0.82f) strap = kGoldDark;
    // Darker where it bends down onto its pads.
    const float bend = std::max(0.0f, std::fabs(p.y - kMid) - 8.0f) / 4.0f;
    c = Shade(strap, 1.0f - 0.3f * bend);
  }
  switch (variant) {
    case 1: return Layer(c, {Via(p, 5.0f, 5.0f)});
    case 2: return Layer(c, {Via(p, 5.0f, 5.0f), Via(p, 27.0f, 27.0f)});
    case 3:
      return Layer(c, {SilkCorner(p, 1.5f, 1.5f, 1.0f, 1.0f), SilkCorner(p, 30.5f, 1.5f, -1.0f, 1.0f),
                       SilkCorner(p, 1.5f, 30.5f, 1.0f, -1.0f), SilkCorner(p, 30.5f, 30.5f, -1.0f, -1.0f),
                       Via(p, 27.0f, 5.0f)});
    case 4:
      return Layer(c, {Via(p, 5.0f, 5.0f), Via(p, 27.0f, 27.0f), Via(p, 5.0f, 27.0f),
                       SilkText(p, "J4", 24.0f, 3.0f)});
    default: return c;
  }
}

// ---- terminals ------------------------------------------------------------

// Colour-blind-safe hues (after Okabe and Ito), one per pair, each with its
// own mirror-symmetric shape so that the pair can be told by shape alone.
constexpr std::array<std::uint32_t, kPairs> kPairColours = {0xe69f00, 0x56b4e9, 0x19b58a, 0xf0e442,
                                                             0x3d8ee0, 0xe0611a, 0xdc8ab8};

constexpr float kBadgeX = 13.0f;
constexpr float kBadgeY = 16.0f;
constexpr float kBadgeR = 10.5f;

// Whether p lies in pair id's symbol, centred on the badge.
bool InSymbol(int id, Pt p) {
  const float x = p.x - kBadgeX;
  const float y = p.y - kBadgeY;
  const Pt o{0, 0};
  switch (id) {
    case 0: return Distance({x, y}, o) < 6.5f;                           // disc
    case 1: return std::fabs(x) < 5.5f && std::fabs(y) < 5.5f;           // square
    case 2: return InPolygon({x, y}, {{0, -7.5f}, {7.0f, 5.5f}, {-7.0f, 5.5f}});  // triangle
    case 3: return std::fabs(x) + std::fabs(y) < 7.5f;                   // diamond
    case 4: {                                                            // five-pointed star
      std::vector<Pt> star;
      for (int k = 0; k < 10; ++k) {
        const float r = k % 2 == 0 ? 8.0f : 3.4f;
        const float a = -1.5707964f + static_cast<float>(k) * 0.62831855f;
        star.push_back({r * std::cos(a), r * std::sin(a) + 0.7f});
      }
      return InPolygon({x, y}, star);
    }
    case 5: return (std::fabs(x) < 2.3f && std::fabs(y) < 7.0f) || (std::fabs(y) < 2.3f && std::fabs(x) < 7.0f);  // plus
    default: return InPolygon({x, y}, {{-7.0f, -5.5f}, {7.0f, -5.5f}, {0, 7.5f}});  // triangle down
  }
}

}  // namespace

Rgba PieceColour(Piece piece, int variant, Pt p) {
  switch (piece) {
    case Piece::Crossing: return CrossingPiece(variant, p);
    case Piece::Straight: return StraightPiece(variant, p);
    default: return CornerPiece(variant, p);
  }
}

Rgba MarkerColour(int id, Pt p) {
  // The trace leaves the badge toward the grid.
  Rgba c;
  if (p.x > kBadgeX) c = Trace(p.y - kMid);
  const float d = Distance(p, {kBadgeX, kBadgeY});
  if (d < kBadgeR + 1.0f) c = Over(c, Alpha(Hex(0x000000), 0.5f));  // drop shadow
  if (d < kBadgeR) {
    const bool ring = d > kBadgeR - 1.3f;
    c = ring ? Shade(kGold, 1.1f - 0.3f * (p.y - kBadgeY) / kBadgeR) : Hex(0x070a08);
  }
  if (InSymbol(id, p)) {
    // A dark outline around the symbol keeps light hues crisp on the plate.
    bool edge = false;
    for (const Pt n : {Pt{p.x + 0.8f, p.y}, Pt{p.x - 0.8f, p.y}, Pt{p.x, p.y + 0.8f}, Pt{p.x, p.y - 0.8f}}) {
      edge = edge || !InSymbol(id, n);
    }
    const Rgba hue = Hex(kPairColours[static_cast<std::size_t>(id)]);
    c = edge ? Shade(hue, 0.8f) : Shade(hue, 1.08f - 0.16f * (p.y - kBadgeY + 7.0f) / 14.0f);
  }
  return c;
}

Rgba EdgeColour(Pt p) {
  // The board's milled edge on the left, a card-edge gold finger per row,
  // and a silkscreen line marking where the connector's housing ends.
  if (p.x < 1.5f) return Shade(Hex(0x4a5a3a), 0.8f + 0.2f * p.x);
  Rgba c = Shade(Hex(0x0a2016), 1.0f + 0.3f * MaskGrain(p));
  if (InRoundRect(p, 1.5f, 6.0f, 11.0f, 26.0f, 1.0f)) {
    // Worn, dimmer gold than the traces, so that empty rows stay quiet.
    const float t = (p.y - 6.0f) / 20.0f;
    c = Shade(kGold, 0.8f - 0.25f * t);
    if (InRect(p, 1.5f, 7.0f, 11.0f, 8.0f)) c = Shade(kGold, 0.95f);
  }
  if (p.x >= 27.0f && p.x < 27.8f && std::fmod(p.y, 4.0f) < 2.5f) c = Over(c, Alpha(kSilk, 0.6f));
  return c;
}

Canvas DrawPcbSheet() {
  Canvas sheet(5 * kCell, 5 * kCell);
  constexpr int kSamples = 8;
  for (int cell = 0; cell < 25; ++cell) {
    const int left = cell % 5 * kCell;
    const int top = cell / 5 * kCell;
    Shader shader;
    if (cell < 15) {
      const Piece piece = static_cast<Piece>(cell / 5);
      const int variant = cell % 5;
      shader = [piece, variant](Pt p) { return PieceColour(piece, variant, p); };
    } else if (cell < 15 + kPairs) {
      shader = [id = cell - 15](Pt p) { return MarkerColour(id, p); };
    } else if (cell == kEdgeCell) {
      shader = EdgeColour;
    } else {
      continue;  // unused cells stay transparent
    }
    Render(sheet, left, top, kCell, kCell, 1.0f, kSamples, shader);
  }
  return sheet;
}

Rgba IconColour(Pt p) {
  // Four corners closing a loop on a rounded board.
  if (!InRoundRect(p, 0.0f, 0.0f, 64.0f, 64.0f, 9.0f)) return Rgba{};
  const int tx = p.x < 32.0f ? 0 : 1;
  const int ty = p.y < 32.0f ? 0 : 1;
  // Quarter turns that point each corner's arc around the centre.
  constexpr int kTurns[2][2] = {{1, 2}, {0, 3}};
  const Pt local{p.x - 32.0f * static_cast<float>(tx), p.y - 32.0f * static_cast<float>(ty)};
  // The star marker sits inside the loop.
  if (Distance(p, {32.0f, 32.0f}) < 10.6f) return MarkerColour(4, {p.x - 32.0f + 13.0f, p.y - 16.0f});
  return PieceColour(Piece::Corner, 0, Unturn(local, kTurns[ty][tx]));
}

}  // namespace tarn::art
