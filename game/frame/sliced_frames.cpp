#include "game/frame/sliced_frames.h"

#include <SDL.h>

namespace tarn {

void SlicedFrames::Run(Engine& engine, App& app) {
  if (app.setting_up) {
    if (!app.ContinueSetUp(normal_frame)) return;
    // The new board's first Step measures its frame time from here.
    engine.last_ticks = engine.tick_source();
    SDL_PumpEvents();
    for (const SDL_EventType press : {SDL_MOUSEBUTTONDOWN, SDL_KEYDOWN, SDL_CONTROLLERBUTTONDOWN,
                                      SDL_FINGERDOWN}) {
      SDL_FlushEvent(press);
    }
    // The board is drawn in the next frame, so this one costs only the slice.
    return;
  }
  const auto start = std::chrono::steady_clock::now();
  engine.Step(app);
  normal_frame += (std::chrono::steady_clock::now() - start - normal_frame) / 8;
}

}  // namespace tarn
