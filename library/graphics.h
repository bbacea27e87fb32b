#pragma once
// The game library's drawing context: one window, its 2D renderer, the image
// cache and every drawing operation of the library.
//
// Colours are 32-bit words laid out 0xRRGGBBAA (red in the top byte, alpha in
// the bottom byte). Coordinates are logical pixels, y downward.

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "library/frame_changes.h"
#include "library/pixel_edges.h"
#include "library/window_fit.h"

namespace qor {

struct Graphics {
  // An integer point in logical pixels.
  struct Point {
    std::int32_t x = 0;
    std::int32_t y = 0;
  };

  // An integer rectangle in logical pixels, laid out like SDL_Rect.
  struct Rect {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t w = 0;
    std::int32_t h = 0;
  };

  // Construction parameters of the context.
  struct Config {
    std::string title;
    std::int32_t width = 0;   // logical picture width
    std::int32_t height = 0;  // logical picture height
    std::int32_t scale = 1;   // windowed size is scale × the logical size
    bool fullscreen = false;  // desktop full screen; the live state after ToggleFullScreen
    bool vsync = true;
    bool integer_scale = true;
    // The player may resize the window, and the window opens no larger than
    // the screen's usable area. Below the logical size the picture is scaled
    // down to fit instead of cut off.
    bool resizable = false;
    // The smallest window a resizable window can be made (0: the logical
    // size, which a window that is not resizable always keeps).
    std::int32_t min_width = 0;
    std::int32_t min_height = 0;
    // Each frame redraws only where its picture differs from the last one's,
    // which stays on the screen: for a display that keeps its picture between
    // frames (a web page's canvas with a kept drawing buffer), where drawing
    // costs much. Frames are collected between BeginFrame and EndFrame.
    bool redraw_changes_only = false;
  };

  // Where the logical picture lies in a window's pixels, as pointer events
  // give them, and how the renderer rounds the edges of what it scales.
  struct PictureArea {
    Point origin{};          // the picture's top-left corner
    std::int32_t width = 0;  // its size in the event's pixels
    std::int32_t height = 0;
    float scale = 1.0f;                             // the event's pixels per picture pixel
    EdgeRounding across = EdgeRounding::kTruncate;  // the rounding of left and right edges
    EdgeRounding down = EdgeRounding::kTruncate;    // and of top and bottom ones
  };

  // How a blit draws: opacity, rotation, mirroring and colour modulation.
  struct DrawParams {
    double alpha = 1.0;
    double angle = 0.0;  // degrees, clockwise on screen
    Point center{};      // rotation centre, relative to the destination's corner
    bool flip_horizontal = false;
    bool flip_vertical = false;
    double red = 1.0;
    double green = 1.0;
    double blue = 1.0;
  };

  // A deferred blit: built by a drawing operation, adjusted by the chained
  // setters in the same statement, drawn when it is destroyed. It holds either
  // an image name (looked up in the cache) or a texture that it owns.
  struct DrawCommand {
    Graphics& graphics;
    std::variant<std::string, SDL_Texture*> image;
    Rect src{};
    Rect dst{};
    DrawParams params{};
    // What an owned texture shows, in a form that two equal pictures share
    // (a text's glyphs and place); empty when unknown, and then the texture
    // counts as changed in every frame that draws it.
    std::string content;
    // False for a texture that Graphics keeps (KeepTexture): drawn, not
    // destroyed.
    bool owned = true;

    DrawCommand(Graphics& graphics, std::variant<std::string, SDL_Texture*> image, Rect src,
                Rect dst, DrawParams params);
    // A moved-from command draws nothing; the moved-to one draws instead.
    DrawCommand(DrawCommand&& other) noexcept;
    DrawCommand(const DrawCommand&) = delete;
    DrawCommand& operator=(const DrawCommand&) = delete;
    DrawCommand& operator=(DrawCommand&&) = delete;
    ~DrawCommand();

    // Tints and sets opacity from a colour word (each byte / 255).
    DrawCommand&& SetColor(unsigned colour) &&;
    // Adds the angle, given in radians, to the rotation in degrees.
    DrawCommand&& Rotate(double radians) &&;
    // Sets the rotation centre relative to the destination's top-left corner.
    DrawCommand&& SetCenter(Point center) &&;
    // Toggles left-right mirroring.
    DrawCommand&& FlipHorizontal() &&;
  };

  explicit Graphics(const Config& config);
  ~Graphics();
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;

  // --- Context (clearing, colour, rectangles, clipping, window) ---

  // Fills the whole render target with the colour.
  void Clear(unsigned colour);
  // Makes the colour the renderer's draw colour.
  void SetColor(unsigned colour);
  // Switches between desktop full screen and the window.
  void ToggleFullScreen();
  // Restores the windowed size (scale × logical) and the minimum size; a
  // resizable window is fitted to its display's usable area and centred there.
  void SetWindowSize();
  // The pointer's position in the window, in window pixels, as it is now,
  // when it is over a resizable window: the window may have moved or changed
  // size under it since its last motion, which no motion event reports.
  std::optional<Point> PointerInWindow() const;
  // The picture as the pointer events of window `window_id` place it. Motion
  // over this window reaches the game in window pixels (SDL would truncate
  // them to whole picture pixels, losing where in an enlarged pixel the
  // pointer is); events of no window are in the picture's own pixels.
  PictureArea PictureFor(std::uint32_t window_id) const;
  // Draws what follows at the picture's own scale times `scale`, on a
  // picture just cleared to `background`, until EndScaledDrawing.
  void BeginScaledDrawing(float scale, unsigned background);
  // Puts the picture's own scale back.
  void EndScaledDrawing();
  // False while the window is minimised or hidden: nothing drawn can be seen.
  bool WindowShown() const { return !window_minimised && !window_hidden; }
  // Once a frame: after a change of the displays (a mode, a monitor, the
  // work area), and with no mouse button held, makes a resizable window that
  // was whole on them before whole again on the display it is on, moved and
  // if need be made smaller; one the player had put partly off is brought
  // back only when less than a quarter of its width and height shows. The
  // player's own moves are never undone.
  void KeepWindowOnADisplay();
  // Outlines or fills the rectangle.
  void DrawRect(Rect r, unsigned colour, bool filled);
  // The rectangle from p1 to p2, p2 being the corner just outside it.
  void DrawRect(Point p1, Point p2, unsigned colour, bool filled);
  void EnableClipping(Rect r);
  void EnableClipping(Point p1, Point p2);
  void DisableClipping();
  bool ClippingEnabled() const;

  // --- Images and blits ---

  // The cached texture of "content/" + name, loaded on first use; null when
  // the image cannot be loaded (reported once on standard error).
  SDL_Texture* LoadImage(const std::string& name);
  // The whole image stretched over the whole logical picture.
  void Blit(const std::string& name);
  void Blit(const std::string& name, Rect src, Rect dst, const DrawParams& params);
  // Draws src of the texture into dst; a null texture draws nothing.
  void Blit(SDL_Texture* texture, Rect src, Rect dst, const DrawParams& params);
  // The same for a texture of known `content` (see DrawCommand), destroyed
  // once it is drawn when `owned`.
  void BlitShowing(SDL_Texture* texture, const std::string& content, bool owned, Rect src, Rect dst,
                   const DrawParams& params);

  // --- Frames that redraw only what changed (Config::redraw_changes_only) ---

  // Starts collecting a frame's drawings instead of drawing them.
  void BeginFrame();
  // What is drawn over a frame from outside the library (the GUI), after
  // EndFrame: what it draws, in one string (empty when nothing), and the
  // span it covers. It must then draw only inside last_redrawn.
  struct Overlay {
    std::string key;
    PictureSpan bounds{};
  };
  // Draws the collected frame where it, or the overlay, differs from the
  // last one, or whole after anything that may have spoilt the kept picture.
  void EndFrame(const Overlay& overlay);
  // The picture on the screen is not the last frame's (a frame was not
  // drawn, the window changed): the next frame is drawn whole.
  void ForgetPicture();
  // A texture made for drawings of the picture (a text's), kept under what
  // it shows while frames that redraw only what changed draw it, so that it
  // is not made anew each frame; null when none is kept. KeepTexture takes
  // the texture over.
  SDL_Texture* KeptTexture(const std::string& content);
  void KeepTexture(const std::string& content, SDL_Texture* texture);
  // Destroys the kept textures (their pixels were lost with the device).
  void DropKeptTextures();

  // --- Primitives, rasterised by the library itself ---

  void DrawPixel(Point p, unsigned colour);
  // A line in the current draw colour, both ends included.
  void DrawLinePrim(Point p1, Point p2);
  void DrawLine(Point p1, Point p2, unsigned colour);
  void DrawCircle(Point centre, int radius, unsigned colour, bool filled);
  // Fills a triangle with its apex p1 above the row of p2 and p3.
  void DrawTriangleTop(Point p1, Point p2, Point p3);
  // Fills a triangle with p1 and p2 on one row and its apex p3 below.
  void DrawTriangleBottom(Point p1, Point p2, Point p3);
  void DrawTriangle(Point p1, Point p2, Point p3, unsigned colour, bool filled);

  Config config;
  std::unordered_map<std::string, SDL_Texture*> textures;
  // The pointer's place on the screen at its last motion over a resizable
  // window (its position there plus the window's place then); nothing once
  // it has left the window.
  std::optional<Point> pointer_on_screen;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  // How this renderer rounds scaled edges, across and down: the software
  // one truncates.
  EdgeRounding rounding_across = EdgeRounding::kTruncate;
  EdgeRounding rounding_down = EdgeRounding::kTruncate;
  // Followed from the window's own events, which tests can push.
  bool window_minimised = false;
  bool window_hidden = false;
  // Set between two event watches while a motion's window is kept from the
  // renderer's conversion.
  bool motion_window_held = false;
  // The displays changed since the window was last placed on them.
  bool screens_changed = false;
  // The window lay whole on a display when last looked at, before the
  // displays changed.
  bool window_was_whole = false;
  // The displays' usable areas as last looked at, once a second: SDL does
  // not report every change (a mode change under X11), but the window
  // manager's work area follows it.
  std::vector<ScreenArea> display_areas;
  std::uint64_t next_display_look = 0;
  // Where the pointer is on the desktop and which buttons are held; tests
  // put a controlled pointer here.
  std::uint32_t (*desktop_pointer)(int* x, int* y) = SDL_GetGlobalMouseState;
  // The picture's own scale while a scaled drawing is under way.
  float picture_scale_x = 1.0f;
  float picture_scale_y = 1.0f;
  // The software renderer places a rotated or mirrored copy wrongly when the
  // picture does not start at the window's corner; it then draws scaled
  // copies here, at the corner, and this is copied onto the picture.
  SDL_Texture* scaled_layer = nullptr;
  bool drawing_on_layer = false;

  // What a frame's picture was drawn with, beyond its drawings: any change
  // and the kept picture no longer fits.
  struct PictureSetup {
    Size output{};
    SDL_Rect viewport{};
    float scale_x = 1.0f;
    float scale_y = 1.0f;
    Size logical{};
    bool operator==(const PictureSetup& other) const;
  };
  // Kept for a frame's end between BeginFrame and EndFrame, in drawing order:
  // what each drawing is and touches, and the drawing itself.
  bool collecting = false;
  bool replaying = false;
  std::vector<DrawnItem> drawn_now;
  std::vector<std::function<void()>> draws_now;
  // The last frame drawn: its drawings, and what it was drawn with.
  std::vector<DrawnItem> drawn_before;
  PictureSetup setup_before{};
  bool picture_kept = false;
  Overlay overlay_before{};
  // Where the last frame drew, in picture pixels (the whole picture, a part,
  // or nothing); and while a part is redrawn, that part in window pixels,
  // which every clip stays inside.
  PictureSpan last_redrawn{};
  bool last_redrawn_whole = false;
  std::optional<SDL_Rect> redraw_area;
  // The drawing state a collected drawing is drawn in: the scale of a scaled
  // drawing (picture pixels per unit) and the clip asked for.
  float unit_scale = 1.0f;
  std::optional<Rect> clip_wanted;
  // The kept textures, and whether the frame being collected drew each: one
  // that a frame did not draw goes at its end.
  struct KeptTextureEntry {
    SDL_Texture* texture = nullptr;
    bool drawn = false;
  };
  std::unordered_map<std::string, KeptTextureEntry> kept_textures;
  // Numbers textures whose content is unknown, so that none equals another.
  std::uint64_t unknown_textures = 0;

  // A frame is being collected and this drawing goes onto its picture (not
  // onto a texture, as a text's glyphs do, made at once for the picture's
  // drawings to use).
  bool CollectingFrame() const {
    return collecting && !replaying && SDL_GetRenderTarget(renderer) == nullptr;
  }
  // Keeps a drawing for the frame's end; true, so that a caller can write
  // `if (CollectingFrame() && KeptForFrame(...)) return;`.
  bool KeptForFrame(ItemKey key, PictureSpan bounds, std::function<void()> draw,
                    bool resampled = false);
  // Whether a copy of `src` into `dst` in the current units samples its
  // texture at another size, turned or mirrored.
  bool Resamples(Rect src, Rect dst, const DrawParams& params) const;
  // The span a drawing of `r` in the current units can touch, turned as
  // `params` say.
  PictureSpan SpanOf(Rect r, const DrawParams& params) const;
  PictureSpan WholePicture() const;
  // Clips to a rectangle of window pixels, relative to the picture's corner.
  void ClipInPixels(const SDL_Rect& pixels);
};

// True for SDL's video drivers that show nothing on a screen (dummy,
// offscreen): they serve tests and benchmarks, never a player.
bool DriverShowsNothing(std::string_view driver);

// The usable areas of the displays as SDL gives them now (each display less
// the docks and panels the window manager keeps clear), leaving out those
// that have none.
std::vector<ScreenArea> UsableDisplayAreas();

// The SDL form of a rectangle.
inline SDL_Rect ToSdl(Graphics::Rect r) { return SDL_Rect{r.x, r.y, r.w, r.h}; }

}  // namespace qor
