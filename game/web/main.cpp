// The game in a web page. The browser owns the loop: it calls one frame per
// animation frame and must get control back between frames, so the game is
// set up, the frame handed to the browser, and main returns. The engine and
// the game state record live for the whole page.
//
// The settings file lives in the browser's storage (IndexedDB), mounted at
// /settings: read into the page's files before the game starts, and written
// back after each save. The storage keeps each file whole, so two tabs that
// save leave one tab's file or the other's, never a mix.
//
// Tests and benchmarks steer the page through its address (page_options.h)
// and read what it did from the page's Module object: the frames run
// (Module.tarnFrames) and, once they put an array in Module.tarnFrameTimes,
// each frame's work from then on.

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdint>

#include "game/frame/engine.h"
#include "game/frame/sliced_frames.h"
#include "game/level/app.h"
#include "game/web/page_options.h"
#include "library/standard_streams.h"
#include "library/util.h"

// Keeps a frame's work, and the share of the picture it redrew, where a
// benchmark or a test asked for them.
EM_JS(void, RecordFrameTime, (double work, bool setting_up, double redrawn), {
  if (Array.isArray(Module.tarnFrameTimes)) {
    Module.tarnFrameTimes.push({work : work, settingUp : !!setting_up, redrawn : redrawn});
  }
});

namespace {

// The share of the picture the last frame redrew: all of it when every frame
// is drawn whole.
double RedrawnShare(const qor::Graphics& graphics) {
  if (!graphics.config.redraw_changes_only) return 1.0;
  const qor::PictureSpan drawn = graphics.last_redrawn;
  if (drawn.Empty()) return 0.0;
  return static_cast<double>(drawn.right - drawn.left) *
         static_cast<double>(drawn.bottom - drawn.top) /
         (static_cast<double>(graphics.config.width) * static_cast<double>(graphics.config.height));
}

tarn::Engine* engine = nullptr;
tarn::App* app = nullptr;
tarn::SlicedFrames frames;       // a Step, or a slice of the next board's set-up
std::uint64_t saves_stored = 0;  // settings saves already written to the storage
std::uint64_t frames_left = 0;   // frames before the page stops; 0: no end

void Frame() {
  const double start = emscripten_get_now();
  const bool was_setting_up = app->setting_up.has_value();
  frames.Run(*engine, *app);
  // The frame's work in milliseconds, and whether a board was being set up
  // in it (a slice, or the Step whose button started the set-up): the
  // browser's own frame timing would add its wait for the display.
  const double work = emscripten_get_now() - start;
  RecordFrameTime(work, was_setting_up || app->setting_up.has_value(),
                  RedrawnShare(engine->graphics));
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
  if (!engine->running || (frames_left != 0 && --frames_left == 0)) emscripten_cancel_main_loop();
}

}  // namespace

// Called by the page once the storage's files are in place.
extern "C" EMSCRIPTEN_KEEPALIVE void tarn_start() {
  engine = new tarn::Engine("tarn", 1280, 720);
  // The page's style sizes the canvas to the browser window, and the
  // browser's resizes reach the game as the window's. The engine sized its
  // window as a desktop one, to the picture's shape within the browser
  // window, which the browser would stretch over the canvas's box until the
  // first resize: the window takes the canvas's box now.
  double canvas_width = 0.0;
  double canvas_height = 0.0;
  emscripten_get_element_css_size("#canvas", &canvas_width, &canvas_height);
  SDL_SetWindowSize(engine->graphics.window, static_cast<int>(canvas_width),
                    static_cast<int>(canvas_height));
  // Software WebGL draws every pixel of every frame on the processor, while
  // a frame at rest changes a few hundred: where the canvas keeps its
  // picture between frames (the page asks it to), only what changed is
  // redrawn.
  engine->graphics.config.redraw_changes_only =
      EM_ASM_INT({
        const gl = Module.canvas.getContext('webgl') || Module.canvas.getContext('webgl2');
        const kept = gl && gl.getContextAttributes();
        return kept && kept.preserveDrawingBuffer ? 1 : 0;
      }) != 0;
  engine->gui_settings.path = "/settings/imgui.ini";
  engine->gui_settings.Load();
  // The browser's animation frame paces the loop; a wait of the game's own
  // would only spin, as a page cannot sleep.
  engine->pacer.enabled = false;
  const tarn::PageOptions options =
      tarn::ReadPageOptions(emscripten_run_script_string("location.search"));
  frames_left = options.frames;
  // The seed comes from the browser's cryptographic source, through the
  // page's /dev/urandom, unless the address gives one.
  app = new tarn::App{.seed = options.seed ? *options.seed : qor::Util::RandomSeed()};
  // A page has no threads to prepare boards on. The first board is set up
  // in place, before there is any picture to keep; every later one in slices
  // between frames, so that a level change does not freeze the page.
  app->prefetch.enabled = false;
  app->renderer.Regenerate(app->rng);
  app->level = options.level;  // set before the set-up, as the outcome windows do
  app->LoadLevel(options.level);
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
