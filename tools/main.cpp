// tarn_art OUTPUT_DIR: draws the game's artwork and writes pcb.png, ui.png,
// hugefont.png and icon.png into OUTPUT_DIR. Everything is procedural and
// deterministic, so two runs write byte-identical files.

#include <SDL.h>

#include <cstdio>
#include <string>

#include "tools/font_art.h"
#include "tools/panel_art.h"
#include "tools/pcb_art.h"
#include "tools/raster.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
    return 2;
  }
  const std::string dir = argv[1];
  using namespace tarn::art;
  const bool ok = SavePng(DrawPcbSheet(), dir + "/pcb.png") && SavePng(DrawPanelSheet(), dir + "/ui.png") &&
                  SavePng(DrawFontSheet(), dir + "/hugefont.png") && SavePng(DrawIcon(), dir + "/icon.png");
  return ok ? 0 : 1;
}
