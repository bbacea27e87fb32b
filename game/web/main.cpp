// The game in a web page. The browser owns the loop: it calls one frame per
// animation frame and must get control back between frames, so the game is
// set up, the frame handed to the browser, and main returns. The engine and
// the game state record live for the whole page.
//
// The settings file lives in the browser's storage (IndexedDB), mounted at
// /settings: read into the page's files before the game starts, and written
// back after each save. The storage keeps each file whole, so two tabs that
// save leave one tab's file or the other's, never a mix.

#include <emscripten.h>

#include <cstdint>

#include "game/frame/engine.h"
#include "game/frame/sliced_frames.h"
#include "game/level/app.h"
#include "library/standard_streams.h"
#include "library/util.h"

namespace {

tarn::Engine* engine = nullptr;
tarn::App* app = nullptr;
tarn::SlicedFrames frames;  // a Step, or a slice of the next board's set-up
std::uint64_t saves_stored = 0;  // settings saves already written to the storage

void Frame() {
  frames.Run(*engine, *app);
  if (engine->gui_settings.saves != saves_stored) {
    saves_stored = engine->gui_settings.saves;
    EM_ASM({
      FS.syncfs(false, function(error) {
        if (error) console.warn('tarn: the settings cannot be kept by the browser: ' + error);
      });
    });
  }
  // Counted where the page can read it: tests wait for frames, not for time.
  EM_ASM({ Module.tarnFrames = (Module.tarnFrames || 0) + 1; });
  if (!engine->running) emscripten_cancel_main_loop();
}

}  // namespace

// Called by the page once the storage's files are in place.
extern "C" EMSCRIPTEN_KEEPALIVE void tarn_start() {
  engine = new tarn::Engine("tarn", 1280, 720);
  engine->gui_settings.path = "/settings/imgui.ini";
  engine->gui_settings.Load();
  // The browser's animation frame paces the loop; a wait of the game's own
  // would only spin, as a page cannot sleep.
  engine->pacer.enabled = false;
  // The seed comes from the browser's cryptographic source, through the
  // page's /dev/urandom.
  app = new tarn::App{.seed = qor::Util::RandomSeed()};
  // A page has no threads to prepare boards on. The first board is set up
  // in place, before there is any picture to keep; every later one in slices
  // between frames, so that a level change does not freeze the page.
  app->prefetch.enabled = false;
  app->renderer.Regenerate(app->rng);
  app->LoadLevel(0);
  app->set_up_in_slices = true;
  emscripten_set_main_loop(Frame, 0, false);
}

int main() {
  qor::MakeStandardStreamsSafe();
  EM_ASM({
    FS.mkdir('/settings');
    FS.mount(IDBFS, {}, '/settings');
    FS.syncfs(true, function(error) {
      if (error) console.warn('tarn: the settings kept by the browser cannot be read: ' + error);
      Module._tarn_start();
    });
  });
  return 0;
}
