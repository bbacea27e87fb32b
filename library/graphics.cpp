#include "library/graphics.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "library/standard_streams.h"
#include "library/whole_pixels.h"
#include "library/window_fit.h"

namespace qor {
namespace {

// Without a window or a renderer nothing can be shown, and every later call
// would hand SDL null handles: stop here with SDL's reason.
[[noreturn]] void FailWithoutDisplay(const char* what) {
  // Never waits on the stream: the game must end even when nobody reads it.
  SayLine("tarn: cannot %s: %s\n", what, SDL_GetError());
  // What SDL did start on the way (a D-Bus connection, loaded drivers) is
  // shut down before leaving.
  SDL_Quit();
  std::exit(1);
}

// Starts SDL's video on the driver that SDL_VIDEODRIVER names, or else (unset
// or empty) on the first of the drivers that drive a real display. SDL's
// error then names the drivers tried ("x11,wayland,KMSDRM not available").
bool InitVideo() {
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  if (asked != nullptr && *asked != '\0') return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  std::string displays;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const char* driver = SDL_GetVideoDriver(i);
    if (DriverShowsNothing(driver)) continue;
    if (!displays.empty()) displays += ',';
    displays += driver;
  }
  if (displays.empty()) {
    SDL_SetError("this SDL has no driver for a real display");
    return false;
  }
  // The hint takes a list and tries it in order; it is cleared again so that
  // nothing else sees it as the player's choice. Set at normal priority it
  // would lose to an SDL_VIDEODRIVER that is set but empty, with which SDL
  // tries every driver, the offscreen one included.
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, displays.c_str(), SDL_HINT_OVERRIDE);
  const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  return started;
}

// The smallest window the player may make: the logical size unless the
// configuration names a smaller one for a resizable window.
Size MinimumSize(const Graphics::Config& config) {
  if (!config.resizable) return Size{config.width, config.height};
  return Size{config.min_width > 0 ? config.min_width : config.width,
              config.min_height > 0 ? config.min_height : config.height};
}

// Where a resizable window goes on the display: fitted to its usable area
// less the decorations, and centred there. Nothing when the window is not
// resizable, or under a driver that shows nothing, whose display is a made-up
// one: there the window keeps the picture's own size, as tests expect.
std::optional<Placement> FitToDisplay(const Graphics::Config& config, int display,
                                      Decorations decorations) {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!config.resizable || driver == nullptr || DriverShowsNothing(driver)) return std::nullopt;
  SDL_Rect usable{};
  if (display < 0 || SDL_GetDisplayUsableBounds(display, &usable) != 0) return std::nullopt;
  return PlaceWindow(usable.x, usable.y, Size{usable.w, usable.h}, decorations,
                     Size{config.width, config.height}, config.scale, MinimumSize(config));
}

SDL_Window* CreateWindow(const Graphics::Config& config) {
  const Uint32 mode = (config.fullscreen ? Uint32{SDL_WINDOW_FULLSCREEN_DESKTOP} : 0u) |
                      (config.resizable ? Uint32{SDL_WINDOW_RESIZABLE} : 0u);
  int x = SDL_WINDOWPOS_CENTERED;
  int y = SDL_WINDOWPOS_CENTERED;
  int width = config.width * config.scale;
  int height = config.height * config.scale;
  // A resizable window opens no larger than the screen. Its decorations are
  // not known before it is mapped; SetWindowSize accounts for them after.
  if (const std::optional<Placement> placement = FitToDisplay(config, 0, Decorations{})) {
    x = placement->x;
    y = placement->y;
    width = placement->size.width;
    height = placement->size.height;
  }
  SDL_Window* window =
      SDL_CreateWindow(config.title.c_str(), x, y, width, height, mode | SDL_WINDOW_OPENGL);
  // Video drivers without OpenGL (SDL's dummy and offscreen ones, some
  // headless servers) refuse the OpenGL flag; the software renderer below
  // needs no OpenGL, so ask again without it.
  if (window == nullptr) window = SDL_CreateWindow(config.title.c_str(), x, y, width, height, mode);
  return window;
}

SDL_Renderer* CreateRenderer(SDL_Window* window, bool vsync) {
  const Uint32 flags = vsync ? SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC
                             : SDL_RENDERER_ACCELERATED;
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags);
  // Machines without an accelerated renderer still run the game on SDL's
  // software renderer.
  if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  return renderer;
}

// Keeps the pointer's place on the screen from every motion over the window,
// taken before SDL converts its position to the picture's units (this watch
// runs before the others). Events arrive in the order the display server
// sent them, so the window's place read here is its place at that motion.
int RememberThePointer(void* userdata, SDL_Event* event) {
  auto& graphics = *static_cast<Graphics*>(userdata);
  const Uint32 window_id = SDL_GetWindowID(graphics.window);
  if (event->type == SDL_MOUSEMOTION && event->motion.windowID == window_id) {
    int window_x = 0;
    int window_y = 0;
    SDL_GetWindowPosition(graphics.window, &window_x, &window_y);
    graphics.pointer_on_screen =
        Graphics::Point{event->motion.x + window_x, event->motion.y + window_y};
  } else if (event->type == SDL_WINDOWEVENT && event->window.event == SDL_WINDOWEVENT_LEAVE &&
             event->window.windowID == window_id) {
    graphics.pointer_on_screen.reset();
  }
  return 1;
}

// SDL turns the position of a motion over the window into the picture's
// pixels, truncated, as it queues the event: at two or three times a picture
// pixel covers several window pixels, and which of them the pointer is on
// decides which tile it is over where an edge falls inside the pixel. The
// first watch runs before the renderer's and hides the motion's window from
// it; the second runs after it and gives the window back, so the motion
// keeps its window pixels (see PictureFor).
int KeepMotionInWindowPixels(void* userdata, SDL_Event* event) {
  auto& graphics = *static_cast<Graphics*>(userdata);
  if (event->type == SDL_MOUSEMOTION && event->motion.windowID != 0 &&
      event->motion.windowID == SDL_GetWindowID(graphics.window)) {
    event->motion.windowID = 0;
    graphics.motion_window_held = true;
  }
  return 1;
}

int GiveMotionItsWindowBack(void* userdata, SDL_Event* event) {
  auto& graphics = *static_cast<Graphics*>(userdata);
  if (event->type == SDL_MOUSEMOTION && graphics.motion_window_held) {
    event->motion.windowID = SDL_GetWindowID(graphics.window);
    graphics.motion_window_held = false;
  }
  return 1;
}

// Follows whether the window can be seen, and notes when the displays
// changed. From the events, not the window's flags, so that an event pushed
// by a test counts as the system's own. A move of the window is the
// player's (or the window manager's on the player's behalf) and is left
// alone.
int FollowWindowState(void* userdata, SDL_Event* event) {
  auto& graphics = *static_cast<Graphics*>(userdata);
  if (event->type == SDL_DISPLAYEVENT) {
    graphics.screens_changed = true;
    return 1;
  }
  // The renderer lost its textures or its device: what the screen kept
  // cannot be trusted.
  if (event->type == SDL_RENDER_TARGETS_RESET || event->type == SDL_RENDER_DEVICE_RESET) {
    graphics.ForgetPicture();
    graphics.DropKeptTextures();
    return 1;
  }
  if (event->type != SDL_WINDOWEVENT ||
      event->window.windowID != SDL_GetWindowID(graphics.window)) {
    return 1;
  }
  // Shown again, uncovered, resized or changed in state, the window may
  // have lost the picture it kept; the pointer's coming and going and the
  // keyboard's focus leave it alone.
  switch (event->window.event) {
    case SDL_WINDOWEVENT_ENTER:
    case SDL_WINDOWEVENT_LEAVE:
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_TAKE_FOCUS:
      break;
    default:
      graphics.ForgetPicture();
      break;
  }
  switch (event->window.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
      graphics.window_minimised = true;
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
      graphics.window_minimised = false;
      break;
    case SDL_WINDOWEVENT_HIDDEN:
      graphics.window_hidden = true;
      break;
    case SDL_WINDOWEVENT_SHOWN:
      graphics.window_hidden = false;
      break;
    default:
      break;
  }
  return 1;
}

// Shows the picture at whole multiples in a window that holds it at least
// once, and scaled down to fit, whole, in a smaller one.
void ShowPictureWhole(const Graphics& graphics) {
  Size output;
  if (SDL_GetRendererOutputSize(graphics.renderer, &output.width, &output.height) != 0) return;
  // An output with no pixels (a window being unmapped, a driver's odd
  // report) would give a fitted scale of 0, and every pointer conversion a
  // division by it; whole multiples never go below 1.
  const bool empty = output.width <= 0 || output.height <= 0;
  const bool whole_multiples =
      empty || (graphics.config.integer_scale &&
                ShowsWholeMultiples(output, Size{graphics.config.width, graphics.config.height}));
  if ((SDL_RenderGetIntegerScale(graphics.renderer) == SDL_TRUE) != whole_multiples) {
    SDL_RenderSetIntegerScale(graphics.renderer, whole_multiples ? SDL_TRUE : SDL_FALSE);
  }
}

// Follows every change of a resizable window's size, whoever makes it (the
// player, the window manager's maximise or full screen, a tiling layout).
// Added after the renderer's own watch, which has fitted the logical picture
// to the new size by the time this runs.
int FollowWindowSize(void* userdata, SDL_Event* event) {
  const auto& graphics = *static_cast<const Graphics*>(userdata);
  if (event->type == SDL_WINDOWEVENT && event->window.event == SDL_WINDOWEVENT_SIZE_CHANGED &&
      event->window.windowID == SDL_GetWindowID(graphics.window)) {
    ShowPictureWhole(graphics);
  }
  return 1;
}

}  // namespace

// SDL falls back to one of these when no display can be opened, and a game in
// a window nobody can see would run on for nobody, so they serve only when
// SDL_VIDEODRIVER names them.
bool DriverShowsNothing(std::string_view driver) {
  return driver == "offscreen" || driver == "dummy" || driver == "evdev";
}

Graphics::Graphics(const Config& config_in) : config(config_in) {
  if (!InitVideo()) FailWithoutDisplay("open a display");
  window = CreateWindow(config);
  if (window == nullptr) FailWithoutDisplay("create the window");
  const Uint32 flags = SDL_GetWindowFlags(window);
  window_minimised = (flags & SDL_WINDOW_MINIMIZED) != 0;
  window_hidden = (flags & SDL_WINDOW_HIDDEN) != 0;
  SDL_AddEventWatch(FollowWindowState, this);
  // Before the renderer exists, so that they run before the renderer's own
  // watch and see positions in window pixels. Only a window that follows its
  // size moves under a still pointer.
  if (config.resizable) SDL_AddEventWatch(RememberThePointer, this);
  SDL_AddEventWatch(KeepMotionInWindowPixels, this);
  renderer = CreateRenderer(window, config.vsync);
  if (renderer == nullptr) FailWithoutDisplay("create the renderer");
  SDL_AddEventWatch(GiveMotionItsWindowBack, this);
  // The GPU renderers sample pixel centres; OpenGL counts the window's rows
  // from the bottom, which turns its rule for a centre on an edge upside
  // down.
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) == 0 && info.name != nullptr &&
      std::string_view(info.name) != "software") {
    rounding_across = EdgeRounding::kCentreOnEdgeAfter;
    rounding_down = EdgeRounding::kCentreOnEdgeBefore;
  }
  if (!config.fullscreen && !config.resizable) SetWindowSize();
  // Set after the renderer exists and before any texture is made, so every
  // texture of the library samples nearest-neighbour.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  SDL_RenderSetLogicalSize(renderer, config.width, config.height);
  SDL_RenderSetIntegerScale(renderer, config.integer_scale ? SDL_TRUE : SDL_FALSE);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  if (config.resizable) {
    SDL_AddEventWatch(FollowWindowSize, this);
    // Fitted only now: fitting reads the window's events, and pointer
    // positions among them must already come in the picture's units.
    if (config.fullscreen) {
      const Size minimum = MinimumSize(config);
      SDL_SetWindowMinimumSize(window, minimum.width, minimum.height);
    } else {
      SetWindowSize();
    }
    ShowPictureWhole(*this);
    display_areas = UsableDisplayAreas();
  }
}

Graphics::~Graphics() {
  SDL_DelEventWatch(FollowWindowSize, this);
  SDL_DelEventWatch(GiveMotionItsWindowBack, this);
  SDL_DelEventWatch(KeepMotionInWindowPixels, this);
  SDL_DelEventWatch(RememberThePointer, this);
  SDL_DelEventWatch(FollowWindowState, this);
  if (scaled_layer != nullptr) SDL_DestroyTexture(scaled_layer);
  // Textures handed to drawings of an unfinished frame, and those kept, go
  // before the renderer.
  draws_now.clear();
  DropKeptTextures();
  for (auto& [path, texture] : textures) {
    if (texture != nullptr) SDL_DestroyTexture(texture);
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Graphics::Clear(unsigned colour) {
  if (CollectingFrame() && KeptForFrame(ItemKey("clear").Add(std::int64_t{colour}), WholePicture(),
                                        [this, colour] { Clear(colour); })) {
    return;
  }
  SetColor(colour);
  if (!redraw_area || SDL_GetRenderTarget(renderer) != nullptr) {
    SDL_RenderClear(renderer);
    return;
  }
  // Redrawing a part of the picture: SDL's clear would ignore the clip and
  // clear all of it, so the part is filled with the colour as it stands.
  SDL_BlendMode blending = SDL_BLENDMODE_BLEND;
  SDL_GetRenderDrawBlendMode(renderer, &blending);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  {
    const AtScaleOne at_scale_one(renderer);
    SDL_RenderFillRect(renderer, &*redraw_area);
  }
  SDL_SetRenderDrawBlendMode(renderer, blending);
}

// Colour words are 0xRRGGBBAA: red in the top byte, alpha in the bottom one.
void Graphics::SetColor(unsigned colour) {
  SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(colour >> 24),
                         static_cast<Uint8>((colour >> 16) & 255),
                         static_cast<Uint8>((colour >> 8) & 255), static_cast<Uint8>(colour & 255));
}

void Graphics::ToggleFullScreen() {
  const bool was_fullscreen = config.fullscreen;
  config.fullscreen = !was_fullscreen;
  SDL_SetWindowFullscreen(window, was_fullscreen ? 0u : Uint32{SDL_WINDOW_FULLSCREEN_DESKTOP});
  if (!config.fullscreen) SetWindowSize();
}

void Graphics::SetWindowSize() {
  const Size minimum = MinimumSize(config);
  if (config.resizable) {
    // The window manager states the decorations it gave the window by the
    // time the window is mapped; the pump reads them. Unknown, they count as
    // none.
    SDL_PumpEvents();
    Decorations decorations;
    if (SDL_GetWindowBordersSize(window, &decorations.top, &decorations.left, &decorations.bottom,
                                 &decorations.right) != 0) {
      decorations = Decorations{};
    }
    if (const std::optional<Placement> placement =
            FitToDisplay(config, SDL_GetWindowDisplayIndex(window), decorations)) {
      SDL_SetWindowMinimumSize(window, minimum.width, minimum.height);
      // SDL waits for the window manager after a move or a resize, so only a
      // change is asked for.
      int width = 0;
      int height = 0;
      SDL_GetWindowSize(window, &width, &height);
      if (width != placement->size.width || height != placement->size.height) {
        SDL_SetWindowSize(window, placement->size.width, placement->size.height);
      }
      int x = 0;
      int y = 0;
      SDL_GetWindowPosition(window, &x, &y);
      if (x != placement->x || y != placement->y) {
        SDL_SetWindowPosition(window, placement->x, placement->y);
      }
      return;
    }
  }
  SDL_SetWindowSize(window, config.width * config.scale, config.height * config.scale);
  SDL_SetWindowMinimumSize(window, minimum.width, minimum.height);
}

std::optional<Graphics::Point> Graphics::PointerInWindow() const {
  if (!pointer_on_screen) return std::nullopt;
  int window_x = 0;
  int window_y = 0;
  int width = 0;
  int height = 0;
  SDL_GetWindowPosition(window, &window_x, &window_y);
  SDL_GetWindowSize(window, &width, &height);
  const Point at{pointer_on_screen->x - window_x, pointer_on_screen->y - window_y};
  if (at.x < 0 || at.y < 0 || at.x >= width || at.y >= height) return std::nullopt;
  return at;
}

Graphics::PictureArea Graphics::PictureFor(std::uint32_t window_id) const {
  PictureArea area{.width = config.width,
                   .height = config.height,
                   .across = rounding_across,
                   .down = rounding_down};
  if (window_id == 0 || window_id != SDL_GetWindowID(window) || renderer == nullptr) return area;
  int right = 0;
  int bottom = 0;
  SDL_RenderLogicalToWindow(renderer, 0.0f, 0.0f, &area.origin.x, &area.origin.y);
  SDL_RenderLogicalToWindow(renderer, static_cast<float>(config.width),
                            static_cast<float>(config.height), &right, &bottom);
  area.width = right - area.origin.x;
  area.height = bottom - area.origin.y;
  float scale_y = 1.0f;
  SDL_RenderGetScale(renderer, &area.scale, &scale_y);
  return area;
}

void Graphics::DrawRect(Rect r, unsigned colour, bool filled) {
  if (CollectingFrame() && KeptForFrame(ItemKey("rect")
                                            .Add(std::int64_t{r.x})
                                            .Add(std::int64_t{r.y})
                                            .Add(std::int64_t{r.w})
                                            .Add(std::int64_t{r.h})
                                            .Add(std::int64_t{colour})
                                            .Add(std::int64_t{filled}),
                                        SpanOf(r, DrawParams{}), [this, r, colour, filled] {
                                          DrawRect(r, colour, filled);
                                        })) {
    return;
  }
  SetColor(colour);
  if (r.w > 0 && r.h > 0) {
    if (const std::optional<SDL_FPoint> scale = WholePixelScale(*this)) {
      RectOnWholePixels(renderer, r, filled, *scale);
      return;
    }
  }
  const SDL_Rect rect = ToSdl(r);
  if (filled) {
    SDL_RenderFillRect(renderer, &rect);
  } else {
    SDL_RenderDrawRect(renderer, &rect);
  }
}

void Graphics::DrawRect(Point p1, Point p2, unsigned colour, bool filled) {
  DrawRect(Rect{p1.x, p1.y, p2.x - p1.x, p2.y - p1.y}, colour, filled);
}

void Graphics::EnableClipping(Rect r) {
  clip_wanted = r;
  if (CollectingFrame() &&
      KeptForFrame(ItemKey("clip"), PictureSpan{}, [this, r] { EnableClipping(r); }))
    return;
  const SDL_Rect rect = ToSdl(r);
  SDL_RenderSetClipRect(renderer, &rect);
  if (!redraw_area || SDL_GetRenderTarget(renderer) != nullptr) return;
  // Redrawing a part of the picture: the clip stays inside that part. Both
  // are cut in window pixels, the clip's taken there as SDL takes it.
  float scale_x = 1.0f;
  float scale_y = 1.0f;
  SDL_RenderGetScale(renderer, &scale_x, &scale_y);
  const SDL_Rect pixels{static_cast<int>(std::floor(static_cast<float>(r.x) * scale_x)),
                        static_cast<int>(std::floor(static_cast<float>(r.y) * scale_y)),
                        static_cast<int>(std::ceil(static_cast<float>(r.w) * scale_x)),
                        static_cast<int>(std::ceil(static_cast<float>(r.h) * scale_y))};
  SDL_Rect both{};
  if (SDL_IntersectRect(&pixels, &*redraw_area, &both) == SDL_FALSE) both = SDL_Rect{0, 0, 0, 0};
  ClipInPixels(both);
}

void Graphics::EnableClipping(Point p1, Point p2) {
  EnableClipping(Rect{p1.x, p1.y, p2.x - p1.x, p2.y - p1.y});
}

void Graphics::DisableClipping() {
  clip_wanted.reset();
  if (CollectingFrame() &&
      KeptForFrame(ItemKey("unclip"), PictureSpan{}, [this] { DisableClipping(); }))
    return;
  if (!redraw_area || SDL_GetRenderTarget(renderer) != nullptr) {
    SDL_RenderSetClipRect(renderer, nullptr);
    return;
  }
  // Redrawing a part of the picture: back to that part's clip.
  ClipInPixels(*redraw_area);
}

bool Graphics::ClippingEnabled() const {
  if (collecting) return clip_wanted.has_value();
  return SDL_RenderIsClipEnabled(renderer) == SDL_TRUE;
}

}  // namespace qor
