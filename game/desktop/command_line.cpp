/*
 * Sets mute when any argument after the program name is exactly --mute; other arguments are
 * skipped.
 */
#include "game/desktop/command_line.h"

#include <string_view>

namespace tarn {

CommandLine ReadCommandLine(int argc, char** argv) {
  CommandLine line;
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--mute") line.mute = true;
  }
  return line;
}

}  // namespace tarn
