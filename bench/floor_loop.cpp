// floor_loop: the least a frame of the game's picture can cost, as a program
// of its own, for the measurements of the real game under a window manager:
// the game's window (titled "tarn", resizable, fitted to the screen), its
// renderer and Dear ImGui set-up, and frames of an empty GUI frame, a clear,
// the whole picture copied once from a texture, the two panel layers of the
// bottom strip, and a present, held to the display's rate as the game's are.
// Whatever draws the game's picture does at least that much. It runs until
// its window is closed or it is told to end (SDL turns SIGTERM and SIGINT
// into a quit event).
#include <SDL.h>

#include "bench/bare_loop.h"
#include "game/frame/engine.h"
#include "library/sprite_map.h"

namespace {

bool running = true;

// The bare frame drains the event queue itself; this sees a quit on its way
// in.
int WatchForQuit(void*, SDL_Event* event) {
  if (event->type == SDL_QUIT) running = false;
  return 1;
}

}  // namespace

int main() {
  tarn::Engine engine("tarn", 1280, 720);
  engine.gui_settings.KeepNoFile();  // leave no settings file behind
  SDL_AddEventWatch(WatchForQuit, nullptr);
  // A picture of the game's size with something in it, made once.
  SDL_Texture* picture = SDL_CreateTexture(engine.graphics.renderer, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_TARGET, 1280, 720);
  SDL_SetRenderTarget(engine.graphics.renderer, picture);
  engine.graphics.Clear(0x204020FF);
  SDL_SetRenderTarget(engine.graphics.renderer, nullptr);
  const qor::SpriteMap panel{"ui.png", 1, 1280, 128};
  while (running) {
    tarn::bench::BareFrame(engine, [&] {
      SDL_RenderCopy(engine.graphics.renderer, picture, nullptr, nullptr);
      panel.Draw(engine.graphics, 0, 0, 720 - 128);
      panel.Draw(engine.graphics, 1, 0, 720 - 128);
    });
    engine.pacer.AfterFrame(engine.graphics.window, true);
  }
  SDL_DelEventWatch(WatchForQuit, nullptr);
  SDL_DestroyTexture(picture);
  return 0;
}
