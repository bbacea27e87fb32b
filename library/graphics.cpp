#include "library/graphics.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace qor {
namespace {

// Without a window or a renderer nothing can be shown, and every later call
// would hand SDL null handles: stop here with SDL's reason.
[[noreturn]] void FailWithoutDisplay(const char* what) {
  std::fprintf(stderr, "tarn: cannot %s: %s\n", what, SDL_GetError());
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

SDL_Window* CreateWindow(const Graphics::Config& config) {
  const Uint32 mode = config.fullscreen ? Uint32{SDL_WINDOW_FULLSCREEN_DESKTOP} : 0u;
  const int width = config.width * config.scale;
  const int height = config.height * config.scale;
  SDL_Window* window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, width, height,
                                        mode | SDL_WINDOW_OPENGL);
  // Video drivers without OpenGL (SDL's dummy and offscreen ones, some
  // headless servers) refuse the OpenGL flag; the software renderer below
  // needs no OpenGL, so ask again without it.
  if (window == nullptr) {
    window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED,
                              SDL_WINDOWPOS_CENTERED, width, height, mode);
  }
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
  renderer = CreateRenderer(window, config.vsync);
  if (renderer == nullptr) FailWithoutDisplay("create the renderer");
  if (!config.fullscreen) SetWindowSize();
  // Set after the renderer exists and before any texture is made, so every
  // texture of the library samples nearest-neighbour.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  SDL_RenderSetLogicalSize(renderer, config.width, config.height);
  SDL_RenderSetIntegerScale(renderer, config.integer_scale ? SDL_TRUE : SDL_FALSE);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

Graphics::~Graphics() {
  for (auto& [path, texture] : textures) {
    if (texture != nullptr) SDL_DestroyTexture(texture);
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Graphics::Clear(unsigned colour) {
  SetColor(colour);
  SDL_RenderClear(renderer);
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
  SDL_SetWindowSize(window, config.width * config.scale, config.height * config.scale);
  SDL_SetWindowMinimumSize(window, config.width, config.height);
}

void Graphics::DrawRect(Rect r, unsigned colour, bool filled) {
  SetColor(colour);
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
  const SDL_Rect rect = ToSdl(r);
  SDL_RenderSetClipRect(renderer, &rect);
}

void Graphics::EnableClipping(Point p1, Point p2) {
  EnableClipping(Rect{p1.x, p1.y, p2.x - p1.x, p2.y - p1.y});
}

void Graphics::DisableClipping() { SDL_RenderSetClipRect(renderer, nullptr); }

bool Graphics::ClippingEnabled() const { return SDL_RenderIsClipEnabled(renderer) == SDL_TRUE; }

}  // namespace qor
