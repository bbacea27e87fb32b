// Frames that redraw only what changed must show, after every frame, exactly
// the picture that drawing every frame whole shows.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "library/frame_changes.h"
#include "library/graphics.h"
#include "library/sprite_map.h"
#include "library/text.h"
#include "tests/support/content_dir.h"

namespace qor {
namespace {

DrawnItem Item(const std::string& key, PictureSpan bounds) { return DrawnItem{key, bounds}; }

TEST(ChangedFrames, TheChangedSpanHoldsWhatDiffersAndOnlyThat) {
  const PictureSpan a{0, 0, 10, 10};
  const PictureSpan b{20, 0, 30, 10};
  const PictureSpan c{40, 40, 50, 50};
  const PictureSpan moved_b{22, 5, 32, 15};
  const std::vector<DrawnItem> before = {Item("a", a), Item("b", b), Item("c", c)};
  struct Case {
    const char* what;
    std::vector<DrawnItem> now;
    PictureSpan changed;
  };
  const Case cases[] = {
      {"the same frame", before, PictureSpan{}},
      {"one drawing moved",
       {Item("a", a), Item("b2", moved_b), Item("c", c)},
       PictureSpan{20, 0, 32, 15}},
      {"first and last changed, the middle one not",
       {Item("a2", a), Item("b", b), Item("c2", c)},
       PictureSpan{0, 0, 50, 50}},
      {"a drawing added in the middle",
       {Item("a", a), Item("x", moved_b), Item("b", b), Item("c", c)},
       moved_b},
      {"a drawing gone", {Item("a", a), Item("c", c)}, b},
      {"a drawing added at the end",
       {Item("a", a), Item("b", b), Item("c", c), Item("d", moved_b)},
       moved_b},
      {"everything gone", {}, PictureSpan{0, 0, 50, 50}},
      // Between the first and the last difference every drawing counts when
      // the frames differ in length: the middle one's span is in.
      {"first replaced by two, last changed",
       {Item("x", c), Item("y", c), Item("b", b), Item("c2", c)},
       PictureSpan{0, 0, 50, 50}},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.what);
    const PictureSpan changed = ChangedSpan(before, each.now);
    EXPECT_EQ(changed.Empty(), each.changed.Empty());
    if (!each.changed.Empty()) {
      EXPECT_EQ(changed.left, each.changed.left);
      EXPECT_EQ(changed.top, each.changed.top);
      EXPECT_EQ(changed.right, each.changed.right);
      EXPECT_EQ(changed.bottom, each.changed.bottom);
    }
  }
}

TEST(ChangedFrames, ATurnedDrawingStaysInsideItsSpan) {
  // Corners of a 30 × 12 rectangle at (5, 7) turned about a point, at 2.5
  // picture pixels per unit, for angles all the way round.
  for (const double units : {0.5, 1.0, 2.5}) {
    for (double angle = -360.0; angle <= 360.0; angle += 7.5) {
      const double centre_x = 4.0;
      const double centre_y = 9.0;
      const PictureSpan span = SpanOfDrawing(5, 7, 30, 12, units, angle, centre_x, centre_y);
      const double turn = angle * 3.141592653589793 / 180.0;
      for (const double x : {0.0, 30.0}) {
        for (const double y : {0.0, 12.0}) {
          const double turned_x =
              5 + centre_x + (x - centre_x) * std::cos(turn) - (y - centre_y) * std::sin(turn);
          const double turned_y =
              7 + centre_y + (x - centre_x) * std::sin(turn) + (y - centre_y) * std::cos(turn);
          EXPECT_LE(span.left, std::floor(turned_x * units) - 1) << angle;
          EXPECT_GE(span.right, std::ceil(turned_x * units) + 1) << angle;
          EXPECT_LE(span.top, std::floor(turned_y * units) - 1) << angle;
          EXPECT_GE(span.bottom, std::ceil(turned_y * units) + 1) << angle;
        }
      }
    }
  }
  // Nonsense gives all of any picture, not nothing.
  const PictureSpan broken = SpanOfDrawing(0, 0, 10, 10, std::nan(""), 0, 0, 0);
  EXPECT_LT(broken.left, -100000);
  EXPECT_GT(broken.right, 100000);
}

// A small scene that changes a little from frame to frame: sprites that move
// and turn, a text, rectangles, primitives, a scaled part, a clip, and a
// drawing that comes and goes.
struct Scene {
  int sprite_x = 10;
  int sprite_y = 12;
  double turn = 0.0;
  int rect_x = 60;
  unsigned rect_colour = 0x3060C0FF;
  std::string text = "12:34";
  bool extra = false;
  int line_end = 40;
  float scale = 2.0f;
  bool clipped = false;
  double alpha = 1.0;
};

void Draw(Graphics& g, const Scene& s, const SpriteMap& sprites, const Text& font) {
  g.Clear(0x000000FF);
  sprites.Draw(g, 0, s.sprite_x, s.sprite_y);
  sprites.Draw(g, 1, 70, 30).Rotate(s.turn).SetCenter({8, 8});
  g.DrawRect(Graphics::Rect{s.rect_x, 80, 20, 10}, s.rect_colour, true);
  g.DrawRect(Graphics::Rect{100, 90, 30, 20}, 0xFFFFFFFF, false);
  if (s.extra) sprites.Draw(g, 1, 120, 10).FlipHorizontal();
  g.DrawLine({5, 110}, {s.line_end, 100}, 0xFF00FFFF);
  g.BeginScaledDrawing(s.scale, 0x000000FF);
  if (s.clipped) g.EnableClipping(Graphics::Rect{20, 5, 12, 12});
  sprites.Draw(g, 0, 20, 5).SetColor(0xFFC08000 | static_cast<unsigned>(s.alpha * 255.0));
  if (s.clipped) g.DisableClipping();
  g.EndScaledDrawing();
  font.Draw(g, s.text, 90, 60, Text::Alignment::Left).SetColor(0x8AB060FF);
  g.DrawCircle({140, 100}, 6, 0xC0C000FF, false);
}

// One random step of the scene: most frames change one thing, some nothing,
// some several.
void Step(Scene& s, std::mt19937& rng) {
  std::uniform_int_distribution<int> pick(0, 12);
  const int changes = std::uniform_int_distribution<int>(0, 2)(rng);
  for (int i = 0; i < changes; ++i) {
    switch (pick(rng)) {
      case 0:
        s.sprite_x += std::uniform_int_distribution<int>(-3, 3)(rng);
        break;
      case 1:
        s.sprite_y += std::uniform_int_distribution<int>(-3, 3)(rng);
        break;
      case 2:
        s.turn += 0.17;
        break;
      case 3:
        s.rect_x = std::uniform_int_distribution<int>(-10, 150)(rng);
        break;
      case 4:
        s.rect_colour ^= 0x00FF0000;
        break;
      case 5:
        s.text = std::to_string(std::uniform_int_distribution<int>(0, 99)(rng)) + ":00";
        break;
      case 6:
        s.extra = !s.extra;
        break;
      case 7:
        s.line_end = std::uniform_int_distribution<int>(0, 159)(rng);
        break;
      case 8:
        s.scale = s.scale == 2.0f ? 1.5f : 2.0f;
        break;
      case 9:
        s.clipped = !s.clipped;
        break;
      case 10:
        s.alpha = s.alpha == 1.0 ? 0.5 : 1.0;
        break;
      default:
        break;  // nothing changes
    }
  }
}

// Every pixel of the picture, in window pixels (SDL reads the picture's
// area of the window); the rest of the buffer stays 0.
std::vector<std::uint32_t> Picture(Graphics& g) {
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(g.renderer, &width, &height);
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) *
                                    static_cast<std::size_t>(height));
  SDL_RenderReadPixels(g.renderer, nullptr, SDL_PIXELFORMAT_RGBA8888, pixels.data(), width * 4);
  return pixels;
}

class ChangedFramesPicture : public ::testing::Test {
 protected:
  ChangedFramesPicture() {
    std::mt19937 rng(5);
    std::vector<std::uint32_t> sheet(32 * 16);
    for (std::uint32_t& pixel : sheet) {
      // Some pixels clear, some half clear, the rest opaque.
      const std::uint32_t alpha = std::array<std::uint32_t, 3>{0x00, 0x80, 0xFF}[rng() % 3];
      pixel = (rng() & 0xFFFFFF00u) | alpha;
    }
    test::WritePng(dir.Content("sheet.png"), 32, 16, sheet);
    std::vector<std::uint32_t> glyphs(16 * 4 * 6 * 6);
    for (std::uint32_t& pixel : glyphs) pixel = rng() % 2 == 0 ? 0xFFFFFFFF : 0;
    test::WritePng(dir.Content("glyphs.png"), 16 * 4, 6 * 6, glyphs);
  }

  // Draws the same frame whole on `whole` and as changes on `changes`.
  void Frame(Graphics& whole, Graphics& changes, const Scene& scene) {
    for (Graphics* g : {&whole, &changes}) {
      g->BeginFrame();
      Draw(*g, scene, sprites, font);
      g->EndFrame(Graphics::Overlay{});
      SDL_RenderPresent(g->renderer);
    }
  }

  static Graphics::Config Config(bool changes_only) {
    return Graphics::Config{
        .title = "t", .width = 160, .height = 120, .redraw_changes_only = changes_only};
  }

  test::ScopedContentDir dir;
  SpriteMap sprites{"sheet.png", 2, 16, 16};
  Text font{"glyphs.png", 4, 6};
};

TEST_F(ChangedFramesPicture, EveryFrameMatchesTheFrameDrawnWhole) {
  struct Window {
    const char* what;
    int width;
    int height;
  };
  // At the picture's size, twice it, twice it with bars beside (where the
  // software renderer draws scaled parts through a layer), and below it.
  const Window windows[] = {
      {"1x", 160, 120}, {"2x", 320, 240}, {"2x with bars", 350, 250}, {"below 1x", 100, 75}};
  for (const Window& window : windows) {
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
      SCOPED_TRACE(::testing::Message() << window.what << ", seed " << seed);
      Graphics whole(Config(false));
      Graphics changes(Config(true));
      for (Graphics* g : {&whole, &changes}) {
        SDL_SetWindowSize(g->window, window.width, window.height);
        SDL_PumpEvents();
      }
      std::mt19937 rng(seed);
      Scene scene;
      int partial = 0;
      for (int frame = 0; frame < 40; ++frame) {
        Frame(whole, changes, scene);
        const std::vector<std::uint32_t> expected = Picture(whole);
        const std::vector<std::uint32_t> got = Picture(changes);
        ASSERT_EQ(expected.size(), got.size());
        std::size_t differing = 0;
        for (std::size_t i = 0; i < got.size(); ++i) differing += expected[i] != got[i];
        ASSERT_EQ(differing, 0u) << "frame " << frame;
        const PictureSpan drawn = changes.last_redrawn;
        if (frame > 0 && (drawn.Empty() || drawn.right - drawn.left < 160)) ++partial;
        Step(scene, rng);
      }
      // Most frames changed a part or nothing.
      EXPECT_GT(partial, 20);
    }
  }
}

TEST_F(ChangedFramesPicture, ARestingFrameDrawsNothingAndAMoveDrawsNearIt) {
  Graphics whole(Config(false));
  Graphics changes(Config(true));
  Scene scene;
  Frame(whole, changes, scene);
  EXPECT_EQ(changes.last_redrawn.right, 160);  // the first frame is drawn whole
  Frame(whole, changes, scene);
  EXPECT_TRUE(changes.last_redrawn.Empty());
  scene.rect_x += 4;
  Frame(whole, changes, scene);
  const PictureSpan drawn = changes.last_redrawn;
  EXPECT_LE(drawn.left, 60);
  EXPECT_GE(drawn.right, 84);
  EXPECT_LE(drawn.right - drawn.left, 30);
  EXPECT_LE(drawn.bottom - drawn.top, 16);
  EXPECT_EQ(Picture(whole), Picture(changes));
  // A text's texture is kept while frames draw it, and no longer.
  for (const char* text : {"00:01", "00:02", "00:02"}) {
    scene.text = text;
    Frame(whole, changes, scene);
    EXPECT_EQ(changes.kept_textures.size(), 1u) << text;
    EXPECT_EQ(Picture(whole), Picture(changes)) << text;
  }
  EXPECT_TRUE(changes.last_redrawn.Empty());
}

TEST_F(ChangedFramesPicture, ALostPictureIsDrawnWholeAgain) {
  Graphics whole(Config(false));
  Graphics changes(Config(true));
  Scene scene;
  Frame(whole, changes, scene);
  // The window spoilt its picture and said so: a scribble, then the event.
  SDL_SetRenderDrawColor(changes.renderer, 255, 0, 0, 255);
  SDL_RenderClear(changes.renderer);
  SDL_Event exposed{};
  exposed.type = SDL_WINDOWEVENT;
  exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
  exposed.window.windowID = SDL_GetWindowID(changes.window);
  SDL_PushEvent(&exposed);
  SDL_PumpEvents();
  Frame(whole, changes, scene);
  EXPECT_EQ(Picture(whole), Picture(changes));
}

// What the GUI does over a frame, as the game draws it: a half-clear box,
// drawn only inside the part redrawn (the whole window on a frame drawn
// whole, as every frame of `whole` is).
void DrawOverlay(Graphics& g, SDL_Rect box) {
  if (g.config.redraw_changes_only && !g.last_redrawn_whole) {
    const PictureSpan part = g.last_redrawn;
    const SDL_Rect clip{part.left, part.top, part.right - part.left, part.bottom - part.top};
    if (part.Empty()) return;
    SDL_RenderSetClipRect(g.renderer, &clip);
  }
  SDL_SetRenderDrawBlendMode(g.renderer, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(g.renderer, 0, 255, 0, 128);
  SDL_RenderFillRect(g.renderer, &box);
  SDL_RenderSetClipRect(g.renderer, nullptr);
}

TEST_F(ChangedFramesPicture, AnOverlayIsRedrawnInPartWithThePictureUnderIt) {
  Graphics whole(Config(false));
  Graphics changes(Config(true));
  Scene scene;
  const SDL_Rect box{30, 30, 50, 50};
  const Graphics::Overlay overlay{"box", PictureSpan{30, 30, 80, 80}};
  struct Step {
    const char* what;
    bool shown;
    int rect_x;  // the scene's rectangle moves under the box, or beside it
  };
  const Step steps[] = {{"no box", false, 60},        {"the box comes", true, 60},
                        {"it stays", true, 60},       {"the picture under it moves", true, 40},
                        {"and beside it", true, 120}, {"the box goes", false, 120}};
  Frame(whole, changes, scene);  // the first frame is drawn whole
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    scene.rect_x = step.rect_x;
    for (Graphics* g : {&whole, &changes}) {
      g->BeginFrame();
      Draw(*g, scene, sprites, font);
      g->EndFrame(step.shown ? overlay : Graphics::Overlay{});
      if (step.shown) DrawOverlay(*g, box);
      SDL_RenderPresent(g->renderer);
    }
    EXPECT_EQ(Picture(whole), Picture(changes));
    EXPECT_FALSE(changes.last_redrawn_whole);
  }
}

}  // namespace
}  // namespace qor
