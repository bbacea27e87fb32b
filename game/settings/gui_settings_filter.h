#pragma once
// What of a settings file Dear ImGui may see. Its parser trusts every number
// it reads: a table section can claim hundreds of millions of columns (and
// take gigabytes, or crash on a negative count), and each window section is
// looked up among all earlier ones (tens of thousands take seconds). So only
// the game's own windows reach it, each once, with their keys checked and
// written back in Dear ImGui's own form.

#include <string>
#include <string_view>

namespace tarn {

// The sides and places a kept window may have, in pixels: twice the sides of
// the largest screens sold (7680 x 4320), which also keeps every value within
// the 16-bit integers Dear ImGui stores them in.
inline constexpr int kGuiSettingsLargestSide = 16384;

// The settings of the game's own windows ("Success", "Failure", and
// "Debug##Default", the window Dear ImGui makes for itself) found in `bytes`,
// as Dear ImGui writes them: "[Window][NAME]" followed by those of Pos=X,Y,
// Size=W,H and Collapsed=0|1 that were given in range, then an empty line;
// then the game's own "[Tarn][Sound]" section when it gave Muted=0|1.
// Every other section, key, comment and malformed line is dropped; a section
// given twice is the later one, whole (as Dear ImGui reads it), and a key
// given twice in a section is the later one. Lines end at "\n" or "\r"; a
// NUL byte is just another byte that makes its line malformed. Linear in the
// input, and the result is at most a few hundred bytes, whatever the input.
std::string FilterGuiSettings(std::string_view bytes);

}  // namespace tarn
