// The game in a web page. The browser owns the loop: it calls one frame per
// animation frame and must get control back between frames, so main sets
// the game up, hands the frame to the browser and returns. The engine and
// the game state record live for the whole page.

#include <emscripten.h>

#include "game/app.h"
#include "game/engine.h"
#include "library/standard_streams.h"
#include "library/util.h"

namespace {

tarn::Engine* engine = nullptr;
tarn::App* app = nullptr;

void Frame() {
  engine->Step(*app);
  // Counted where the page can read it: tests wait for frames, not for time.
  EM_ASM({ Module.tarnFrames = (Module.tarnFrames || 0) + 1; });
  if (!engine->running) emscripten_cancel_main_loop();
}

}  // namespace

int main() {
  qor::MakeStandardStreamsSafe();
  engine = new tarn::Engine("tarn", 1280, 720);
  // The browser's animation frame paces the loop; a wait of the game's own
  // would only spin, as a page cannot sleep.
  engine->pacer.enabled = false;
  // The seed comes from the browser's cryptographic source, through the
  // page's /dev/urandom.
  app = new tarn::App{.seed = qor::Util::RandomSeed()};
  // A page has no threads to prepare boards on: every set-up runs in place.
  app->prefetch.enabled = false;
  app->renderer.Regenerate(app->rng);
  app->LoadLevel(0);
  emscripten_set_main_loop(Frame, 0, false);
  return 0;
}
