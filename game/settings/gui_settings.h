#pragma once
// The GUI's settings file, "imgui.ini" in the working folder (the places and
// sizes of the outcome windows), kept by the game rather than by Dear ImGui,
// which would read whatever the name leads to, a FIFO included, and write
// through links, truncating the file before writing it.

#include <cstddef>
#include <cstdint>
#include <string>

namespace tarn {

// The largest settings file that is read; a larger one is ignored whole and
// replaced by the next save. Dear ImGui's own is a few hundred bytes.
inline constexpr std::size_t kGuiSettingsLargest = std::size_t{1} << 20;

// The place a window's settings hold when the file gave it none (no Pos, or
// one refused): Dear ImGui has no way to say "no place" and would read its
// (0, 0) as one, while no place kept from a file (within
// kGuiSettingsLargestSide) is ever this far off.
inline constexpr short kGuiSettingsNoPlace = -32768;

struct GuiSettingsFile {
  std::string path = "imgui.ini";  // empty: no file is kept
  bool failure_said = false;       // a failed save is said once, not at every later one
  std::uint64_t saves = 0;         // files written so far: a page copies each to its storage

  // Takes the file out of Dear ImGui's hands (io.IniFilename cleared),
  // removes the leftovers of saves that died (RemoveLeftoverTemporaries) and
  // hands Dear ImGui the settings of the game's own windows
  // (FilterGuiSettings) when the file is a regular one of at most
  // kGuiSettingsLargest bytes; a window given no place holds
  // kGuiSettingsNoPlace. Call once the GUI context exists, before its first
  // frame.
  void Load();
  // Saves the GUI's settings when it asks for it (io.WantSaveIniSettings,
  // raised by the GUI frame start a few seconds after a window's place or
  // size changed) and lowers the request. Only the game's own windows are
  // written, so the first save also cleans a file that held anything else. A
  // failure is said on standard error once; the old file is left as it was.
  void SaveIfWanted();
  // Forgets what was loaded and keeps no file from now on: for tests,
  // benchmarks and tools, whose windows must neither depend on nor leave a
  // settings file.
  void KeepNoFile();
};

}  // namespace tarn
