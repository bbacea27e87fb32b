#include "presentation/hud.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "tests/presentation/sheet_fixture.h"

namespace {

using tarn::HudText;
using tarn::HudView;
using tarn::test::PixelAt;

constexpr unsigned kGreen = 0x8ab060ff;
constexpr unsigned kYellow = 0xc2d368ff;
constexpr unsigned kRed = 0xb45252ff;

TEST(HudText, ClockAndBatteryReadouts) {
  struct ClockRow {
    double play_time;
    const char* text;
  };
  const ClockRow clocks[] = {
      {0.0, "00:00"},   {90.2, "01:30"}, {90.7, "01 30"},  {6000.0, "100:00"},
      {59.99, "00 59"}, {600.0, "10:00"}, {3599.4, "59:59"},
  };
  for (const ClockRow& row : clocks) {
    const HudText clock = tarn::ClockText(row.play_time);
    EXPECT_EQ(clock.text, row.text) << row.play_time;
    EXPECT_EQ(clock.colour, kGreen) << row.play_time;
  }

  struct BatteryRow {
    float battery;
    const char* text;
    unsigned colour;
  };
  const BatteryRow batteries[] = {
      {1.0f, "100%", kGreen},  {0.5f, "50%", kGreen}, {0.4f, "40%", kGreen},
      {0.25f, "25%", kYellow}, {0.1f, "10%", kYellow}, {0.0999f, " 9%", kRed},
      {0.05f, " 5%", kRed},    {0.0f, " 0%", kRed},   {-0.01f, " -1%", kRed},
      {-0.5f, " -50%", kRed},
  };
  for (const BatteryRow& row : batteries) {
    const HudText battery = tarn::BatteryText(row.battery);
    EXPECT_EQ(battery.text, row.text) << row.battery;
    EXPECT_EQ(battery.colour, row.colour) << row.battery;
  }
}

struct HudDrawing : testing::Test {
  tarn::test::ScopedContentDir content;  // before the context, so it is removed after it
  qor::Graphics graphics{qor::Graphics::Config{.title = "hud", .width = 1280, .height = 720}};
  qor::SpriteMap panel{"ui.png", 1, 1280, 128};
  qor::Text font{"hugefont.png", 32, 64};
  std::array<double, tarn::kSignalSamples> signal{};

  void Draw(float battery, double play_time, std::uint64_t signal_index) {
    graphics.Clear(0x000000ff);
    tarn::DrawHud(graphics, HudView{panel, font, battery, play_time, signal, signal_index});
  }
  bool DotAt(int x, int y) {
    return PixelAt(graphics, x, y) == kGreen && PixelAt(graphics, x, y + 1) == kGreen;
  }
  int GreenInColumn(int x) {
    int green = 0;
    for (int y = 592; y < 720; ++y) green += PixelAt(graphics, x, y) == kGreen ? 1 : 0;
    return green;
  }
};

TEST_F(HudDrawing, TraceReadsTheRingFromTheNextSlotLeftward) {
  // Without artwork only the trace is drawn.
  signal[1023] = 1.0;   // i = 0, x = 448
  signal[0] = -0.01;    // i = 1: 24 × -0.01 cuts to 0
  signal[2] = 0.99;     // i = 3: 23.76 cuts to 23, not 24
  signal[3] = -0.99;    // i = 4: cut toward zero, -23
  signal[318] = -1.0;   // i = 319, x = 129, the last dot
  signal[319] = 0.5;    // i = 320: not drawn
  Draw(1.0f, 0.0, 1023);
  EXPECT_TRUE(DotAt(448, 688));
  EXPECT_TRUE(DotAt(447, 664));
  EXPECT_TRUE(DotAt(446, 664));
  EXPECT_TRUE(DotAt(445, 687));
  EXPECT_TRUE(DotAt(444, 641));
  EXPECT_TRUE(DotAt(129, 640));
  for (int x = 129; x <= 448; ++x) EXPECT_EQ(GreenInColumn(x), 2) << x;
  EXPECT_EQ(GreenInColumn(128), 0);
  EXPECT_EQ(GreenInColumn(449), 0);
}

TEST_F(HudDrawing, PanelLayersFrameTheTraceAndTheTintedReadouts) {
  // Back layer blue; front layer opaque white left of x = 200 and clear
  // elsewhere; every glyph a white block, so a text shows as its tint.
  tarn::test::WriteSheet("ui.png", 1280, 256, [](int x, int y) -> std::uint32_t {
    if (y < 128) return 0x0000ffff;
    return x < 200 ? 0xffffffff : 0x00000000;
  });
  tarn::test::WriteSheet("hugefont.png", 16 * 32, 6 * 64, [](int, int) { return 0xffffffffu; });
  Draw(0.25f, 90.7, 0);  // "25%" and "01 30"

  EXPECT_EQ(PixelAt(graphics, 300, 591), 0x000000ffu);  // above the strip
  EXPECT_EQ(PixelAt(graphics, 300, 592), 0x0000ffffu);
  EXPECT_EQ(PixelAt(graphics, 300, 719), 0x0000ffffu);
  EXPECT_EQ(PixelAt(graphics, 100, 600), 0xffffffffu);  // front layer
  EXPECT_EQ(PixelAt(graphics, 150, 664), 0xffffffffu);  // a dot under the front layer
  EXPECT_TRUE(DotAt(300, 664));
  // "25%" spans 800 to 896 and "01 30" 1024 to 1184, rows 640 to 703.
  EXPECT_EQ(PixelAt(graphics, 800, 640), kYellow);
  EXPECT_EQ(PixelAt(graphics, 895, 703), kYellow);
  EXPECT_EQ(PixelAt(graphics, 896, 660), 0x0000ffffu);
  EXPECT_EQ(PixelAt(graphics, 1024, 640), kGreen);
  EXPECT_EQ(PixelAt(graphics, 1183, 703), kGreen);
  EXPECT_EQ(PixelAt(graphics, 1184, 660), 0x0000ffffu);
  EXPECT_EQ(PixelAt(graphics, 1100, 639), 0x0000ffffu);
}

TEST_F(HudDrawing, LowBatteryTextTurnsRed) {
  tarn::test::WriteSheet("ui.png", 1280, 256, [](int, int y) { return y < 128 ? 0x0000ffffu : 0u; });
  tarn::test::WriteSheet("hugefont.png", 16 * 32, 6 * 64, [](int, int) { return 0xffffffffu; });
  Draw(0.05f, 0.0, 0);  // " 5%": the leading space is a glyph too
  EXPECT_EQ(PixelAt(graphics, 800, 640), kRed);
  EXPECT_EQ(PixelAt(graphics, 895, 700), kRed);
}

}  // namespace
