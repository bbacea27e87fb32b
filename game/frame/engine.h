#pragma once
// The engine: the window with its renderer, the GUI context and the frame
// loop. Step() is the whole frame, top to bottom, in the order the game does
// things.

#include <SDL.h>
#include <imgui.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/frame/frame_pacer.h"
#include "game/frame/gui_backend.h"
#include "game/frame/gui_overlay.h"
#include "game/input/board_fit.h"
#include "game/input/controller.h"
#include "game/input/input.h"
#include "game/input/outcome_sight.h"
#include "game/level/level_clock.h"
#include "game/level/synth.h"
#include "game/settings/gui_settings.h"
#include "game/sound/sound.h"
#include "library/graphics.h"

namespace tarn {

struct Engine {
  qor::Graphics graphics;
  bool running = true;          // main steps frames while it is true
  std::uint64_t last_ticks = 0; // tick count read by the previous frame
  SDL_Event event{};            // scratch record for SDL_PollEvent
  // Where frame times come from; tests put a controlled clock here.
  std::uint64_t (*tick_source)() = SDL_GetTicks64;
  // Holds the loop to the display's rate where the present does not; off
  // under the drivers that show nothing, so tests and benchmarks run at full
  // speed.
  FramePacer pacer{};
  // "imgui.ini" in the working folder, loaded by the constructor and saved
  // when the GUI asks; tests and tools turn it off with KeepNoFile().
  GuiSettingsFile gui_settings{};
  // Game controllers, opened as they are plugged in; started after the
  // graphics member has started video.
  Controllers controllers{};
  // The player's last press was on the keys or a controller, not the mouse:
  // an outcome window's button then shows that Return presses it. A player
  // on the mouse sees the window as the GUI draws it.
  bool keys_in_use = false;
  // When the open outcome window was first on screen: keys and controller
  // buttons press its button only some time after.
  OutcomeSight outcome_sight{};
  // The game's sound; its mute is kept in the GUI's settings file.
  Sound sound{};

  Engine(const std::string& title, int width, int height);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // One frame: input, clock, signal, animation, drawing, GUI, present.
  template <typename Game>
  void Step(Game& game);
};

template <typename Game>
void Engine::Step(Game& game) {
  // 1. Events: the GUI sees every event first; the game gets only the mouse
  //    and key events that the GUI does not claim. An outcome window's
  //    button can also be pressed from the keyboard or a controller, by a
  //    press made once the player could see the window.
  bool press_window_button = false;
  while (SDL_PollEvent(&event) != 0) {
    gui::ProcessEvent(event);
    const ImGuiIO& io = ImGui::GetIO();
    // The capture flags are taken at the start of the GUI's frame, so in the
    // frame after an outcome window opened they do not know it yet; without
    // the popup test a click then could turn the board behind the window.
    const bool popup_open =
        ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId | ImGuiPopupFlags_AnyPopupLevel);
    const bool gui_wants_mouse = io.WantCaptureMouse || popup_open;
    const bool gui_wants_keyboard = io.WantCaptureKeyboard || popup_open;
    switch (event.type) {
      case SDL_QUIT:
        running = false;  // this frame still completes and is presented
        break;
      case SDL_MOUSEMOTION:
        if (!gui_wants_mouse) {
          const BoardFit fit = FitBoard(graphics.config.width, graphics.config.height,
                                        game.board.width, game.board.height);
          OnPointerMotion(game, fit, graphics.PictureFor(event.motion.windowID), event.motion);
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
        keys_in_use = false;
        if (!gui_wants_mouse) OnMouseButton(game, event.button);
        break;
      case SDL_KEYDOWN:
        keys_in_use = true;
        // M mutes and unmutes whatever is open, at once.
        if (event.key.keysym.sym == SDLK_m && event.key.repeat == 0) sound.ToggleMute();
        if (!gui_wants_keyboard) {
          OnKeyDown(game, event.key);
        } else if (popup_open && PressesWindowButton(event.key) &&
                   outcome_sight.Answers(tick_source())) {
          press_window_button = true;
        }
        break;
      case SDL_CONTROLLERDEVICEADDED:
      case SDL_CONTROLLERDEVICEREMOVED:
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP:
      case SDL_CONTROLLERAXISMOTION:
        if (event.type == SDL_CONTROLLERBUTTONDOWN ||
            (event.type == SDL_CONTROLLERAXISMOTION &&
             std::abs(event.caxis.value) > kStickDeadZone)) {
          keys_in_use = true;
        }
        if (OnControllerEvent(game, controllers, event, popup_open, tick_source()) &&
            outcome_sight.Answers(tick_source())) {
          press_window_button = true;
        }
        break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
            event.window.event == SDL_WINDOWEVENT_MOVED) {
          RepeatPointerMotion(graphics);
        }
        break;
      default:
        break;
    }
  }
  // A window lost off a changed screen comes back onto a display.
  graphics.KeepWindowOnADisplay();
  // 2. Frame time.
  const std::uint64_t now = tick_source();
  const double dt = static_cast<double>(now - last_ticks) / 1000.0;
  // A controller's stick moved or a direction is held down; with no
  // controller nothing runs here.
  if (controllers.Busy()) {
    UpdateControllers(
        game, controllers,
        ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId | ImGuiPopupFlags_AnyPopupLevel), now);
  }
  // 3. GUI frame start.
  gui::NewFrame(graphics.renderer);
  ImGui::NewFrame();
  // 4. Level clock.
  RunLevelClock(game, dt);
  // 5. Play time.
  game.play_time += dt;
  // 6. One signal sample, with the previous frame's signal_loss.
  SynthesizeSample(game);
  // 7. Fraction of the level's time used.
  UpdateSignalLoss(game);
  // 8. Tile animation.
  game.renderer.Update(dt);
  // 9. Battery.
  game.battery = static_cast<float>(1.0 - game.play_time / 3600.0);
  // A minimised or hidden window shows nothing: everything above goes on at
  // the same pace, but nothing is drawn or presented. Each frame is drawn
  // whole from the game's state, so the first one shown again is current.
  const bool shown = graphics.WindowShown();
  if (shown) {
    // Where the picture stays on the screen between frames, the frame's
    // drawings are collected and drawn where they changed (see EndFrame).
    graphics.BeginFrame();
    // 10. Clear to opaque black.
    graphics.Clear(0x000000FF);
    // 11. Fit the board above the HUD strip. The renderer's own scale maps
    //     the logical picture onto the window (2 on a window twice the
    //     picture's size), so the board is drawn at that scale times the
    //     fit's.
    const BoardFit fit = FitBoard(graphics.config.width, graphics.config.height, game.board.width,
                                  game.board.height);
    graphics.BeginScaledDrawing(fit.scale, 0x000000FF);
    // 12. Board.
    game.renderer.Render(graphics, fit.ox, fit.oy);
    // 13. Cursor outline, only on the grid; + 32 skips the source column.
    if (game.cursor.x >= 0 && game.cursor.x < game.board.width && game.cursor.y >= 0 &&
        game.cursor.y < game.board.height) {
      graphics.DrawRect(qor::Graphics::Rect{fit.ox + 32 * game.cursor.x + 32,
                                            fit.oy + 32 * game.cursor.y, 32, 32},
                        0xFFFFFFFF, false);
    }
    // 14. Back to the picture's own scale.
    graphics.EndScaledDrawing();
    // 15. HUD.
    game.DrawUI(graphics);
  }
  // 16. Outcome windows: their logic runs whether or not they can be seen.
  ShowOutcomeWindows(game, press_window_button, keys_in_use,
                     ImVec2(static_cast<float>(graphics.config.width),
                            static_cast<float>(graphics.config.height)));
  // What of this frame is heard: its turns, a window that opened, the hiss.
  sound.Follow(game.turn_sounds, ImGui::IsPopupOpen("Success"), ImGui::IsPopupOpen("Failure"),
               game.signal_loss, game.board.Solved());
  // 17. GUI over everything, then present.
  ImGui::Render();
  if (shown) {
    if (graphics.config.redraw_changes_only) {
      // The GUI is drawn over the picture: where only a part of the picture
      // is redrawn, so is the GUI, and only there.
      graphics.EndFrame(gui::Overlay());
      if (!graphics.last_redrawn_whole) gui::ClipTo(graphics.last_redrawn);
    }
    gui::RenderDrawData(graphics.renderer);
    SDL_RenderPresent(graphics.renderer);
  } else {
    graphics.ForgetPicture();
  }
  // The first frame that put an outcome window on the screen starts the
  // wait before keys and buttons count for it.
  outcome_sight.AfterFrame(
      ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId | ImGuiPopupFlags_AnyPopupLevel),
      shown && OutcomeWindowDrawn(), tick_source());
  // Work held back so as not to slow a frame on its way to the screen starts
  // now, and uses the pacer's wait. A frame that nothing shows is done here
  // too: held back until the window is seen again, the work would wait for as
  // long as the game is minimised, for no frame's sake.
  game.FramePresented();
  // The GUI asked in its frame start for its settings to be saved. Done
  // here, with the frame already on screen, so that writing and flushing the
  // file never holds a picture back, and inside the pacer's wait.
  gui_settings.SaveIfWanted();
  pacer.AfterFrame(graphics.window, shown);
  // 18.
  last_ticks = now;
}

}  // namespace tarn
