// Event pump cost: CPU time of one SDL_PumpEvents with the game's window
// open, with SDL's game-controller layer started and no controller plugged
// in, against the same pump with only video started, in the same run. The
// samples alternate, so both sides see the same machine. The game with no
// controller runs nothing of its own per frame for controllers: this pump
// is all they cost it.
//
// Usage: event_pump_cost [pumps per sample] [samples]
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "bench/figures.h"

namespace {

using tarn::bench::CpuSeconds;
using tarn::bench::Median;

double MicrosecondsPerPump(int pumps) {
  const double start = CpuSeconds();
  for (int i = 0; i < pumps; ++i) SDL_PumpEvents();
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  return (CpuSeconds() - start) / pumps * 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  const int pumps = argc > 1 ? std::atoi(argv[1]) : 20000;
  const int samples = argc > 2 ? std::atoi(argv[2]) : 9;
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "event_pump_cost: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("tarn", 0, 0, 1280, 720, 0);
  std::vector<double> video_only;
  std::vector<double> with_controllers;
  for (int s = 0; s < samples; ++s) {
    video_only.push_back(MicrosecondsPerPump(pumps));
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    with_controllers.push_back(MicrosecondsPerPump(pumps));
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }
  const double base = Median(video_only);
  const double game = Median(with_controllers);
  std::printf("%-36s %14s %8s\n", "pump", "CPU us/pump", "ratio");
  std::printf("%-36s %14.3f %8.2f\n", "video only", base, 1.0);
  std::printf("%-36s %14.3f %8.2f\n", "video and game controllers, none in", game, game / base);
  std::printf("(median of %d samples of %d pumps, SDL_VIDEODRIVER=%s)\n", samples, pumps,
              SDL_GetCurrentVideoDriver());
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
