#pragma once
// What the game takes from its command line.

namespace tarn {

struct CommandLine {
  bool mute = false;  // --mute: start muted, for this run only
};

// Reads the options the game knows; any other argument is passed over, as
// the game always has.
CommandLine ReadCommandLine(int argc, char** argv);

}  // namespace tarn
