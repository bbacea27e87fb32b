// floor_loop: the bare loop as a program of its own, for the measurements of
// the real game under a window manager: the game's window (titled "tarn",
// resizable, fitted to the screen), its renderer and Dear ImGui set-up, and
// frames of an empty GUI frame, a clear and a present, held to the display's
// rate as the game's are. It runs until its window is closed or it is told
// to end (SDL turns SIGTERM and SIGINT into a quit event).
#include <SDL.h>

#include "bench/bare_loop.h"
#include "game/engine.h"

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
  while (running) {
    tarn::bench::BareFrame(engine);
    engine.pacer.AfterFrame(engine.graphics.window, true);
  }
  SDL_DelEventWatch(WatchForQuit, nullptr);
  return 0;
}
