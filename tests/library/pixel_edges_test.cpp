// Where the renderers put the edges of a scaled copy, and the way back from a
// pixel to the unit drawn there.
#include "library/pixel_edges.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "library/graphics.h"
#include "tests/support/pixels.h"

namespace {

using qor::EdgeRounding;
using qor::FirstPixel;
using qor::UnitAt;

constexpr EdgeRounding kRoundings[] = {EdgeRounding::kTruncate, EdgeRounding::kCentreOnEdgeAfter,
                                       EdgeRounding::kCentreOnEdgeBefore};

// Scales the board is drawn at: the fits of levels 0, 2 and 5 at 1, 2 and 3
// times, at 0.8 and in a portrait window (0.5625), and a few others.
constexpr float kScales[] = {3.7f,       7.4f,       11.1f,      2.96f,           2.0812500f,
                             2.6428571f, 1.2333333f, 2.4666667f, 3.7f * 0.78125f, 1.111f,
                             0.93f};

// The library's blits on SDL's software renderer, read back: a 32 x 32 copy
// at unit (a, a), plain, turned a quarter, half and three quarters (the
// float angles the tiles rest at) and mirrored, covers exactly the pixels
// from FirstPixel(a) up to FirstPixel(a + 32), where the copy beside it
// starts, each way, and every one of them leads back to a unit of that copy.
TEST(PixelEdges, TheSoftwareRendererStartsACopyWhereItsEdgeFalls) {
  qor::Graphics graphics(qor::Graphics::Config{.title = "edges", .width = 1280, .height = 720});
  ASSERT_EQ(graphics.rounding_across, EdgeRounding::kTruncate);
  SDL_Texture* white = qor::test::MakeTexture(graphics.renderer, 32, 32,
                                              std::vector<std::uint32_t>(32 * 32, 0xFFFFFFFF));
  SDL_SetTextureBlendMode(white, SDL_BLENDMODE_BLEND);
  struct Way {
    const char* name;
    double angle;
    bool mirrored;
  };
  const Way kWays[] = {{"plain", 0.0, false},
                       {"quarter", 1.5707963705062866 * 180.0 / 3.141592653589793, false},
                       {"half", 3.1415927410125732 * 180.0 / 3.141592653589793, false},
                       {"three quarters", 4.71238899230957 * 180.0 / 3.141592653589793, false},
                       {"mirrored", 0.0, true}};
  for (const float scale : kScales) {
    for (int a = 3; static_cast<float>(a + 33) * scale < 720.0f; a += 11) {
      const int span = FirstPixel(a + 32, scale, EdgeRounding::kTruncate) -
                       FirstPixel(a, scale, EdgeRounding::kTruncate);
      for (const Way& way : kWays) {
        const std::string what = way.name + std::string(" at unit ") + std::to_string(a) +
                                 ", scale " + std::to_string(scale);
        graphics.Clear(0x000000FF);
        SDL_RenderSetScale(graphics.renderer, scale, scale);
        qor::Graphics::DrawParams params;
        params.angle = way.angle;
        params.center = {16, 16};
        params.flip_horizontal = way.mirrored;
        graphics.Blit(white, {0, 0, 32, 32}, {a, a, 32, 32}, params);
        SDL_RenderSetScale(graphics.renderer, 1.0f, 1.0f);
        const int first = FirstPixel(a, scale, EdgeRounding::kTruncate);
        const qor::test::Pixels pixels =
            qor::test::ReadPixels(graphics.renderer, {first - 2, first - 2, span + 4, 1});
        for (int x = first - 2; x < first + span + 2; ++x) {
          const bool lit = pixels.At(x, first - 2) != 0x000000FF;
          ASSERT_FALSE(lit) << what << ": row above the copy";
        }
        const qor::test::Pixels row =
            qor::test::ReadPixels(graphics.renderer, {first - 2, first, span + 4, 1});
        for (int x = first - 2; x < first + span + 2; ++x) {
          const bool inside = x >= first && x < first + span;
          ASSERT_EQ(row.At(x, first) != 0x000000FF, inside) << what << ", pixel " << x;
          if (inside) {
            const int unit = UnitAt(x, scale, EdgeRounding::kTruncate);
            ASSERT_TRUE(unit >= a && unit < a + 32) << what << ", pixel " << x << ": unit " << unit;
          }
        }
      }
    }
  }
  SDL_DestroyTexture(white);
}

// OpenGL's rule (read back under Xvfb by the end-to-end pointer test): the
// first pixel whose centre lies past the edge, a centre on the edge going to
// the copy after it across and to the copy before it down the window.
TEST(PixelEdges, GpuRenderersTakePixelsByTheirCentres) {
  const struct {
    int unit;
    float scale;
    int across, down;  // the first pixel of the copy
  } kCases[] = {
      {92, 3.7f, 340, 340},                            // 340.4: the centre of 340 lies past it
      {124, 3.7f, 459, 459},                           // 458.8: the centre of 458 falls short
      {5, 3.7f, 18, 19},                               // 18.5: a centre on the edge
      {160, 3.7f, 592, 592},                           // 592.0 exactly
      {0, 3.7f, 0, 0},       {241, 2.222f, 535, 536},  // 535.50195, within 1/512 of a centre: 535.5
  };
  for (const auto& row : kCases) {
    EXPECT_EQ(FirstPixel(row.unit, row.scale, EdgeRounding::kCentreOnEdgeAfter), row.across)
        << row.unit << " x " << row.scale;
    EXPECT_EQ(FirstPixel(row.unit, row.scale, EdgeRounding::kCentreOnEdgeBefore), row.down)
        << row.unit << " x " << row.scale;
  }
  EXPECT_EQ(FirstPixel(124, 3.7f, EdgeRounding::kTruncate), 458);
}

// Whatever the rounding, each pixel leads to exactly one unit, the one whose
// first pixel is the last at or before it, and the units come in order.
TEST(PixelEdges, EveryPixelLeadsBackToTheUnitDrawnThere) {
  for (const EdgeRounding rounding : kRoundings) {
    for (const float scale : kScales) {
      int previous = UnitAt(0, scale, rounding);
      for (int pixel = 0; pixel < 4000; ++pixel) {
        const int unit = UnitAt(pixel, scale, rounding);
        ASSERT_LE(FirstPixel(unit, scale, rounding), pixel) << pixel << " at " << scale;
        ASSERT_GT(FirstPixel(unit + 1, scale, rounding), pixel) << pixel << " at " << scale;
        ASSERT_GE(unit, previous) << pixel << " at " << scale;
        previous = unit;
      }
    }
  }
}

}  // namespace
