#include "game/desktop/command_line.h"
#include "game/desktop/descriptor_limit.h"
#include "game/frame/engine.h"
#include "game/level/app.h"
#include "library/standard_streams.h"
#include "library/util.h"

int main(int argc, char** argv) {
  // Before SDL opens anything: a closed standard stream would otherwise lend
  // its number to the X connection.
  qor::MakeStandardStreamsSafe();
  // Before SDL too: with too few descriptors it could start with no window.
  tarn::EnsureDescriptorsOrExit();
  const tarn::CommandLine command_line = tarn::ReadCommandLine(argc, argv);
  tarn::Engine engine("tarn", 1280, 720);
  if (command_line.mute) engine.sound.MuteThisRun();
  tarn::App app{.seed = qor::Util::RandomSeed()};
  app.renderer.Regenerate(app.rng);
  app.LoadLevel(0);
  while (engine.running) engine.Step(app);
  return 0;
}
