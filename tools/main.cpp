// tarn_art CONTENT_DIR ICON_DIR: draws the game's artwork and writes pcb.png,
// ui.png and hugefont.png into CONTENT_DIR, and the desktop icon in every
// size as tarn-<size>.png into ICON_DIR. Everything is procedural and
// deterministic, so two runs write byte-identical files.

#include <SDL.h>

#include <cstdio>
#include <string>

#include "tools/font_art.h"
#include "tools/icon_art.h"
#include "tools/panel_art.h"
#include "tools/pcb_art.h"
#include "tools/raster.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s CONTENT_DIR ICON_DIR\n", argv[0]);
    return 2;
  }
  const std::string content = argv[1];
  const std::string icons = argv[2];
  using namespace tarn::art;
  bool ok = SavePng(DrawPcbSheet(), content + "/pcb.png") && SavePng(DrawPanelSheet(), content + "/ui.png") &&
            SavePng(DrawFontSheet(), content + "/hugefont.png");
  for (const int size : kIconSizes) {
    ok = ok && SavePng(DrawIcon(size), icons + "/tarn-" + std::to_string(size) + ".png");
  }
  return ok ? 0 : 1;
}
