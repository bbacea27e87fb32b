// Soak: the real engine and game through a long seeded stream of what a
// desktop delivers — pointer motion, every kind of mouse button, the game's
// keys and others, key releases, wheel, text and window events — with frame
// times that include long stalls, so levels time out and are retried, and a
// solver that wins levels through the player's own input. After every frame
// the board, its tiles and the signal ring must still be well formed. The run
// crosses every level and the Finished state, game after game, with a fresh
// App each time and one engine throughout.
//
// A failure names the seed and the frame; set TARN_SOAK_SEED to replay
// another stream.
#include <gtest/gtest.h>

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <random>
#include <sstream>
#include <string>

#include "game/frame/engine.h"
#include "game/level/level_config.h"
#include "presentation/angles.h"
#include "tests/game/play_fixture.h"
#include "tests/game/solver_fixture.h"

namespace {

using tarn::Pos;
using tarn::testing::ScopedSourceDir;
using tarn::testing::PressWindowButton;
using tarn::testing::StepFrame;
using tarn::testing::WindowShown;

// The sanitizer build runs each frame several times slower; it still plays
// whole games through every level and the Finished state, only fewer frames
// of random input in between.
#if defined(__SANITIZE_ADDRESS__)
constexpr std::uint64_t kFrames = 25'000;
#else
constexpr std::uint64_t kFrames = 100'000;
#endif

constexpr std::uint32_t kDefaultSeed = 0x50a4'2024;

std::uint32_t SoakSeed() {
  const char* text = std::getenv("TARN_SOAK_SEED");
  if (text == nullptr || *text == '\0') return kDefaultSeed;
  return static_cast<std::uint32_t>(std::strtoul(text, nullptr, 0));
}

bool IsPieceMask(std::uint8_t cell) {
  switch (cell) {
    case 3:
    case 5:
    case 6:
    case 9:
    case 10:
    case 12:
    case 15:
      return true;
    default:
      return false;
  }
}

// The first broken invariant of the game's state, or an empty string.
std::string BrokenInvariant(const tarn::App& app) {
  std::ostringstream out;
  const tarn::Board& board = app.board;
  const std::size_t row = std::min<std::size_t>(app.level, tarn::kLevelConfig.size() - 1);
  const tarn::LevelConfig& config = tarn::kLevelConfig[row];
  if (board.width != config.width || board.height != config.height) {
    out << "board " << board.width << "x" << board.height << " on level " << app.level;
    return out.str();
  }
  if (board.cells.size() != static_cast<std::size_t>(board.width * board.height)) {
    out << board.cells.size() << " cells on a " << board.width << "x" << board.height << " grid";
    return out.str();
  }
  if (app.renderer.tiles.size() != board.cells.size()) {
    out << app.renderer.tiles.size() << " tiles for " << board.cells.size() << " cells";
    return out.str();
  }
  if (board.sources.size() != board.sinks.size()) {
    out << board.sources.size() << " sources but " << board.sinks.size() << " sinks";
    return out.str();
  }
  for (std::size_t i = 0; i < board.cells.size(); ++i) {
    const auto x = static_cast<std::int32_t>(i) % board.width;
    const auto y = static_cast<std::int32_t>(i) / board.width;
    if (!IsPieceMask(board.cells[i])) {
      out << "cell (" << x << ", " << y << ") is " << int{board.cells[i]};
      return out.str();
    }
    const tarn::BoardRenderer::Tile& tile = app.renderer.tiles[i];
    if (tile.pixel_x != (x + 1) * 32 || tile.pixel_y != y * 32) {
      out << "tile of (" << x << ", " << y << ") at pixel (" << tile.pixel_x << ", "
          << tile.pixel_y << ")";
      return out.str();
    }
    // Written so that NaN fails too.
    const bool angle_ok = tile.angle >= 0.0f && tile.angle < tarn::kTwoPi;
    const bool target_ok = tile.target_angle >= 0.0f && tile.target_angle < tarn::kTwoPi;
    if (!angle_ok || !target_ok) {
      out << "tile of (" << x << ", " << y << ") angle " << tile.angle << " target "
          << tile.target_angle;
      return out.str();
    }
  }
  if (app.signal_index >= app.signal.size()) {
    out << "signal_index " << app.signal_index;
    return out.str();
  }
  return {};
}

// Event makers for what the play helpers do not push.
void PushKeyEvent(SDL_Keycode key, bool down, bool repeat) {
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.key.repeat = repeat ? 1 : 0;
  event.key.keysym.sym = key;
  event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
  SDL_PushEvent(&event);
}

void PushButtonEvent(std::uint8_t button, bool down, std::uint8_t clicks, int x, int y) {
  SDL_Event event{};
  event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  event.button.button = button;
  event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.button.clicks = clicks;
  event.button.x = x;
  event.button.y = y;
  SDL_PushEvent(&event);
}

void PushWindowEvent(std::uint32_t window_id, std::uint8_t kind, int data1, int data2) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.windowID = window_id;
  event.window.event = kind;
  event.window.data1 = data1;
  event.window.data2 = data2;
  SDL_PushEvent(&event);
}

void PushEventOfType(std::uint32_t type) {
  SDL_Event event{};
  event.type = type;
  SDL_PushEvent(&event);
}

// Pushes a pointer motion over the middle of a cell.
void PushPointerOver(const tarn::Board& board, Pos cell) {
  const tarn::BoardFit fit = tarn::FitBoard(1280, 720, board.width, board.height);
  const float bx = fit.oxf + 32.0f * static_cast<float>(cell.x + 1) + 16.0f;
  const float by = fit.oyf + 32.0f * static_cast<float>(cell.y) + 16.0f;
  tarn::testing::PushMotion(static_cast<int>(std::lround(bx * fit.scale)),
                            static_cast<int>(std::lround(by * fit.scale)));
}

// The game's keys and a spread of others it must ignore.
constexpr std::array<SDL_Keycode, 15> kGameKeys{
    SDLK_UP, SDLK_DOWN, SDLK_LEFT, SDLK_RIGHT, SDLK_w, SDLK_a, SDLK_s, SDLK_d,
    SDLK_h,  SDLK_j,    SDLK_k,    SDLK_l,     SDLK_SPACE, SDLK_SPACE, SDLK_SPACE};
constexpr std::array<SDL_Keycode, 16> kOtherKeys{
    SDLK_ESCAPE, SDLK_RETURN, SDLK_TAB,    SDLK_BACKSPACE, SDLK_F1,   SDLK_F10,
    SDLK_q,      SDLK_z,      SDLK_1,      SDLK_LSHIFT,    SDLK_LCTRL, SDLK_RALT,
    SDLK_DELETE, SDLK_HOME,   SDLK_KP_ENTER, SDLK_PAGEDOWN};
// Mouse buttons as SDL numbers them: left, middle, right, the two side
// buttons, and a few that only some mice have.
constexpr std::array<std::uint8_t, 10> kButtons{1, 1, 1, 1, 3, 3, 3, 2, 4, 5};
constexpr std::array<std::uint8_t, 3> kRareButtons{6, 7, 8};
constexpr std::array<std::uint8_t, 14> kWindowEvents{
    SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_ENTER,
    SDL_WINDOWEVENT_LEAVE,        SDL_WINDOWEVENT_EXPOSED,    SDL_WINDOWEVENT_RESIZED,
    SDL_WINDOWEVENT_SIZE_CHANGED, SDL_WINDOWEVENT_MOVED,      SDL_WINDOWEVENT_SHOWN,
    SDL_WINDOWEVENT_HIDDEN,       SDL_WINDOWEVENT_MINIMIZED,  SDL_WINDOWEVENT_RESTORED,
    SDL_WINDOWEVENT_TAKE_FOCUS,   SDL_WINDOWEVENT_CLOSE};

struct Soak {
  tarn::Engine& engine;
  std::uint32_t seed;
  std::mt19937 rng{seed};
  std::unique_ptr<tarn::App> app{};
  std::uint64_t frames = 0;  // frames stepped, counted by the GUI hook
  std::string broken{};      // first broken invariant, with its frame
  // What the run went through.
  // Seen by the frame hook, whoever pressed the button: the soak, or a random
  // click or key that happened to press it.
  std::array<int, 6> wins{};        // levels won and left, by level
  std::array<int, 6> retries{};     // levels set up again after a time-out
  std::uint64_t seen_level = 0;
  double seen_time_left = 0.0;
  int solver_wins = 0;
  int solver_misses = 0;            // boards the solver could not finish
  int games_finished = 0;
  int next_presses_when_finished = 0;
  int quits = 0;
  bool window_key_pushed = false;  // this frame's keys may press an outcome window's button

  template <typename T>
  T Uniform(T lo, T hi) {
    return std::uniform_int_distribution<T>{lo, hi}(rng);
  }
  bool Chance(double p) { return std::bernoulli_distribution{p}(rng); }
  template <typename Array>
  auto Pick(const Array& values) {
    return values[Uniform<std::size_t>(0, values.size() - 1)];
  }

  bool Ok() const { return broken.empty() && !::testing::Test::HasFatalFailure(); }

  std::string Where() const {
    std::ostringstream out;
    out << "seed " << seed << ", frame " << frames << ", level "
        << (app ? app->level : 0);
    return out.str();
  }

  // Called at the end of every frame, inside the GUI's render, when the game
  // has done everything it does in a frame; the present follows.
  static void AfterFrame(ImGuiContext*, ImGuiContextHook* hook) {
    auto& soak = *static_cast<Soak*>(hook->UserData);
    ++soak.frames;
    if (!soak.broken.empty() || !soak.app) return;
    const tarn::App& game = *soak.app;
    if (game.level != soak.seen_level && soak.seen_level < soak.wins.size()) {
      ++soak.wins[soak.seen_level];
    } else if (game.level == soak.seen_level && soak.seen_level < soak.retries.size() &&
               soak.seen_time_left < 0.0 && game.time_left > 0.0) {
      ++soak.retries[soak.seen_level];
    }
    soak.seen_level = game.level;
    soak.seen_time_left = game.time_left;
    std::string problem = BrokenInvariant(*soak.app);
    if (!problem.empty()) soak.broken = soak.Where() + ": " + problem;
  }

  // One frame time: mostly a display's, sometimes none, sometimes a stutter
  // or a stall, now and then long enough to run a level's clock out.
  std::uint64_t FrameMs() {
    const int roll = Uniform(0, 999);
    if (roll < 700) return 16;
    if (roll < 800) return 0;
    if (roll < 930) return Uniform<std::uint64_t>(1, 100);
    if (roll < 997) return Uniform<std::uint64_t>(100, 3000);
    return Uniform<std::uint64_t>(10'000, 1'000'000);
  }

  void PushRandomEvent() {
    const int roll = Uniform(0, 999);
    const int x = Uniform(-100, 1380);
    const int y = Uniform(-100, 820);
    if (roll < 300) {
      tarn::testing::PushMotion(x, y);
    } else if (roll < 450) {
      const std::uint8_t button = Chance(0.02) ? Pick(kRareButtons) : Pick(kButtons);
      PushButtonEvent(button, true, static_cast<std::uint8_t>(Uniform(1, 3)), x, y);
    } else if (roll < 560) {
      PushButtonEvent(Pick(kButtons), false, 1, x, y);
    } else if (roll < 760) {
      const bool repeat = Chance(0.1);
      const SDL_Keycode key = Chance(0.75) ? Pick(kGameKeys) : Pick(kOtherKeys);
      PushKeyEvent(key, true, repeat);
      if (!repeat && (key == SDLK_SPACE || key == SDLK_RETURN || key == SDLK_KP_ENTER)) {
        window_key_pushed = true;
      }
    } else if (roll < 860) {
      PushKeyEvent(Chance(0.75) ? Pick(kGameKeys) : Pick(kOtherKeys), false, false);
    } else if (roll < 890) {
      SDL_Event event{};
      event.type = SDL_MOUSEWHEEL;
      event.wheel.x = Uniform(-2, 2);
      event.wheel.y = Uniform(-3, 3);
      SDL_PushEvent(&event);
    } else if (roll < 920) {
      SDL_Event event{};
      event.type = SDL_TEXTINPUT;
      event.text.text[0] = static_cast<char>(Uniform(32, 126));
      SDL_PushEvent(&event);
    } else if (roll < 980) {
      // Showing comes back more often than hiding goes, so most frames draw.
      std::uint8_t kind = Pick(kWindowEvents);
      if ((kind == SDL_WINDOWEVENT_HIDDEN || kind == SDL_WINDOWEVENT_MINIMIZED) && Chance(0.5)) {
        kind = SDL_WINDOWEVENT_SHOWN;
      }
      PushWindowEvent(SDL_GetWindowID(engine.graphics.window), kind, Uniform(-10, 2000),
                      Uniform(-10, 1200));
    } else if (roll < 995) {
      // A real pointer move: SDL's own pointer state, which the GUI polls.
      SDL_WarpMouseInWindow(engine.graphics.window, Uniform(0, 1279), Uniform(0, 719));
    } else if (roll < 998) {
      PushEventOfType(Chance(0.5) ? SDL_RENDER_TARGETS_RESET : SDL_KEYMAPCHANGED);
    } else {
      PushEventOfType(SDL_QUIT);
    }
  }

  void Step(std::uint64_t ms) {
    const std::uint64_t before = frames;
    StepFrame(engine, *app, ms);
    if (frames != before + 1) broken = Where() + ": the frame hook did not run";
    // A quit event ends main's loop after the frame it came in; the soak
    // plays on as if the player had changed their mind.
    if (!engine.running) {
      ++quits;
      engine.running = true;
    }
  }

  void ChaosFrame() {
    const int events = std::min(Uniform(0, 4), Uniform(0, 4));
    window_key_pushed = false;
    for (int e = 0; e < events; ++e) PushRandomEvent();
    Step(FrameMs());
    // A key that pressed an outcome window's button closed it, but the
    // window was still drawn in that frame; one more frame lets WindowShown
    // tell the truth again.
    if (window_key_pushed) Step(16);
  }

  // Presses the outcome window's button through the GUI, as a player would,
  // until `took` says the press acted. A window that opened in the last frame
  // has not found its place yet, so a first try may miss; the GUI gets a few
  // frames to come round.
  template <typename Took>
  bool Press(const char* name, Took took) {
    for (int attempt = 0; attempt < 5 && Ok(); ++attempt) {
      if (!WindowShown(name)) return false;
      if (PressWindowButton(engine, *app, name) && took()) {
        // The window was still drawn in the frame its button closed it; one
        // more frame lets WindowShown tell the truth again.
        Step(16);
        return true;
      }
      Step(16);
    }
    return false;
  }

  bool PressTryAgain() {
    const std::uint64_t level = app->level;
    if (!Press("Failure", [&] { return app->time_left > 0.0; })) {
      if (Ok()) broken = Where() + ": could not press Try Again";
      return false;
    }
    if (app->level != level) {
      broken = Where() + ": Try Again left level " + std::to_string(level) + " with " +
               std::to_string(app->time_left) + " s";
      return false;
    }
    return true;
  }

  bool PressNextLevel() {
    const std::uint64_t level = app->level;
    if (!Press("Success", [&] { return app->level != level; })) {
      if (Ok()) broken = Where() + ": could not press Next level";
      return false;
    }
    if (app->level != level + 1) {
      broken = Where() + ": Next level from level " + std::to_string(level);
      return false;
    }
    if (level >= wins.size()) ++next_presses_when_finished;
    return true;
  }

  void PointAt(Pos cell) { PushPointerOver(app->board, cell); }

  // Walks the cursor from `at` to `cell` with movement keys of every set.
  void WalkTo(Pos at, Pos cell) {
    if (at == Pos{-1, -1}) {
      tarn::testing::PushKey(Chance(0.5) ? SDLK_d : SDLK_s);  // any movement key
      at = Pos{0, 0};
    }
    for (; at.x < cell.x; ++at.x) tarn::testing::PushKey(Chance(0.5) ? SDLK_RIGHT : SDLK_l);
    for (; at.x > cell.x; --at.x) tarn::testing::PushKey(Chance(0.5) ? SDLK_a : SDLK_h);
    for (; at.y < cell.y; ++at.y) tarn::testing::PushKey(Chance(0.5) ? SDLK_DOWN : SDLK_j);
    for (; at.y > cell.y; --at.y) tarn::testing::PushKey(Chance(0.5) ? SDLK_w : SDLK_k);
  }

  // Turns the board to the solver's answer through the pointer, the buttons,
  // the keys and space, a few cells a frame. True once "Success" is up.
  bool Solve() {
    const auto solution = tarn::testing::SolveByRotation(app->board);
    if (!solution) return false;
    const std::int32_t width = app->board.width;
    for (int frame = 0; frame < 400 && Ok(); ++frame) {
      if (WindowShown("Success")) return true;
      if (WindowShown("Failure")) return false;
      const ImGuiIO& io = ImGui::GetIO();
      if (!io.WantCaptureMouse && !io.WantCaptureKeyboard) {
        Pos cursor = app->cursor;  // where this frame's events start from
        int cells = 0;
        const int per_frame = Uniform(1, 8);
        for (std::size_t i = 0; i < solution->size() && cells < per_frame; ++i) {
          const int turns = tarn::testing::ClockwiseTurns(app->board.cells[i], (*solution)[i]);
          if (turns <= 0) continue;
          const Pos cell{static_cast<std::int32_t>(i) % width, static_cast<std::int32_t>(i) / width};
          if (Chance(0.5)) {
            // Left turns clockwise, right counter-clockwise.
            PointAt(cell);
            const bool right = turns == 3;
            for (int c = 0; c < (right ? 1 : turns); ++c) {
              tarn::testing::PushButton(right ? SDL_BUTTON_RIGHT : SDL_BUTTON_LEFT, 0, 0);
            }
          } else {
            // Space turns counter-clockwise.
            WalkTo(cursor, cell);
            for (int p = 0; p < 4 - turns; ++p) tarn::testing::PushKey(SDLK_SPACE);
          }
          cursor = cell;
          ++cells;
        }
      }
      Step(16);
    }
    return WindowShown("Success");
  }

  // One level, from its set-up until it is won: random play, maybe a time-out
  // and a retry, then the solver.
  void PlayLevel() {
    const std::uint64_t level = app->level;
    const int chaos = Uniform(0, 2400);
    for (int f = 0; f < chaos && app->level == level && Ok(); ++f) {
      if (WindowShown("Failure") && Chance(0.05)) {
        PressTryAgain();
      } else if (WindowShown("Success") && Chance(0.05)) {
        PressNextLevel();
      } else {
        ChaosFrame();
      }
    }
    if (app->level != level || !Ok()) return;
    if (WindowShown("Success")) {
      PressNextLevel();
      return;
    }
    if (!WindowShown("Failure") && Chance(0.35)) {
      // Run the clock out in one long frame.
      Step(static_cast<std::uint64_t>(std::max(app->time_left, 0.0) * 1000.0) +
           Uniform<std::uint64_t>(1, 100'000));
      if (!WindowShown("Failure")) broken = Where() + ": no Failure window after the clock ran out";
    }
    if (WindowShown("Failure") && !PressTryAgain()) return;
    if (!Ok()) return;
    if (Solve()) {
      ++solver_wins;
      PressNextLevel();
    } else if (Ok() && !WindowShown("Failure")) {
      ++solver_misses;
    }
  }

  // One game: a fresh App from level 0 through the Finished state.
  void PlayGame() {
    app = tarn::testing::MakeLevel0App(static_cast<std::uint32_t>(rng()));
    seen_level = 0;
    seen_time_left = app->time_left;
    std::uint64_t last_level = 0;
    while (app->level < tarn::kLevelConfig.size() && Ok()) {
      PlayLevel();
      if (app->level < last_level) broken = Where() + ": level went back";
      last_level = app->level;
    }
    if (!Ok()) return;
    // Finished: the "Success" window comes back whatever is pressed.
    const int finished_frames = Uniform(50, 600);
    for (int f = 0; f < finished_frames && Ok(); ++f) {
      if (WindowShown("Success") && Chance(0.02)) {
        PressNextLevel();
      } else {
        ChaosFrame();
      }
    }
    if (!WindowShown("Success")) broken = Where() + ": no Success window when finished";
    ++games_finished;
  }
};

TEST(Soak, RandomInputAndFrameTimesOverManyGames) {
  const ScopedSourceDir source_dir;
  ASSERT_TRUE(std::filesystem::exists("content/pcb.png"));
  tarn::Engine engine{"tarn", 1280, 720};
  tarn::testing::PrepareEngine(engine);
  Soak soak{engine, SoakSeed()};
  std::cout << "soak seed " << soak.seed << ", " << kFrames << " frames\n";
  SCOPED_TRACE(::testing::Message() << "soak seed " << soak.seed);

  ImGuiContextHook hook;
  hook.Type = ImGuiContextHookType_RenderPost;
  hook.Callback = Soak::AfterFrame;
  hook.UserData = &soak;
  const ImGuiID hook_id = ImGui::AddContextHook(ImGui::GetCurrentContext(), &hook);

  while ((soak.frames < kFrames || soak.games_finished == 0) && soak.Ok()) soak.PlayGame();

  ImGui::RemoveContextHook(ImGui::GetCurrentContext(), hook_id);
  ASSERT_TRUE(soak.broken.empty()) << soak.broken;
  soak.app.reset();

  std::cout << "soak: " << soak.frames << " frames, " << soak.games_finished
            << " games finished, solver wins " << soak.solver_wins << ", solver misses "
            << soak.solver_misses << ", quits " << soak.quits
            << ", Next level when finished " << soak.next_presses_when_finished << "\n";
  for (std::size_t level = 0; level < soak.wins.size(); ++level) {
    std::cout << "  level " << level << ": won " << soak.wins[level] << ", retried "
              << soak.retries[level] << "\n";
    EXPECT_GT(soak.wins[level], 0) << "level " << level;
  }
  EXPECT_GE(soak.frames, kFrames);
  EXPECT_GT(soak.games_finished, 0);
  EXPECT_GT(soak.solver_wins, 0);
  int retries = 0;
  for (int r : soak.retries) retries += r;
  EXPECT_GT(retries, 0);
}

// What the soak found first: the GUI's capture flags are taken at the start
// of its frame, so in the frame after a window opened they did not know it,
// and a click then turned the board behind the window. In the Finished state
// that left an unsolved board with no row to set up, whose clock ran out into
// a "Try Again" that could never help.
TEST(Soak, NoTurnReachesTheBoardBehindAJustOpenedWindow) {
  tarn::Engine engine{"tarn", 1280, 720};
  tarn::testing::PrepareEngine(engine);
  auto app = tarn::testing::MakeLevel0App(5);
  for (const std::uint64_t level : {std::uint64_t{0}, std::uint64_t{6}}) {
    SCOPED_TRACE(::testing::Message() << "level " << level);
    app->level = level;
    tarn::testing::SetStraightBoard(*app, 5, 5, Pos{2, 2});
    StepFrame(engine, *app, 16);
    PushPointerOver(app->board, Pos{2, 2});
    StepFrame(engine, *app, 16);
    ASSERT_EQ(app->cursor, (Pos{2, 2}));
    tarn::testing::PushButton(SDL_BUTTON_LEFT, 0, 0);  // the mending turn
    StepFrame(engine, *app, 16);
    ASSERT_TRUE(app->board.Solved());
    ASSERT_TRUE(WindowShown("Success"));
    const std::vector<std::uint8_t> solved = app->board.cells;
    tarn::testing::PushButton(SDL_BUTTON_LEFT, 0, 0);  // one frame later
    tarn::testing::PushKey(SDLK_d);
    StepFrame(engine, *app, 16);
    EXPECT_EQ(app->board.cells, solved);
    EXPECT_EQ(app->cursor, (Pos{2, 2}));
    StepFrame(engine, *app, 16);
    EXPECT_TRUE(WindowShown("Success"));
    // Leave the window for the next round.
    ASSERT_TRUE(PressWindowButton(engine, *app, "Success"));
    StepFrame(engine, *app, 16);
  }
}

}  // namespace
