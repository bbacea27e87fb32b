#include "game/settings/gui_settings_filter.h"

#include <array>
#include <cstddef>
#include <optional>

namespace tarn {
namespace {

// The windows whose settings are kept: the two outcome windows, and the
// window Dear ImGui itself opens in every frame and saves with them.
constexpr std::array<std::string_view, 3> kOwnedWindows = {"Success", "Failure", "Debug##Default"};

struct IntPair {
  int first = 0;
  int second = 0;
};

// The keys of one kept window, each only when it was given in range.
struct WindowKeys {
  std::optional<IntPair> pos;
  std::optional<IntPair> size;
  std::optional<int> collapsed;
};

// All of `text` as a decimal integer with an optional minus sign, within
// [lowest, highest]. No sign of plus, no spaces, no other base.
std::optional<int> ParseInt(std::string_view text, int lowest, int highest) {
  const bool negative = !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  long value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    // Far past any range asked for: stops here, before any overflow.
    if (value > 1'000'000) return std::nullopt;
  }
  if (negative) value = -value;
  if (value < lowest || value > highest) return std::nullopt;
  return static_cast<int>(value);
}

// All of `text` as two such integers separated by one comma.
std::optional<IntPair> ParsePair(std::string_view text, int lowest, int highest) {
  const std::size_t comma = text.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  const std::optional<int> first = ParseInt(text.substr(0, comma), lowest, highest);
  const std::optional<int> second = ParseInt(text.substr(comma + 1), lowest, highest);
  if (!first || !second) return std::nullopt;
  return IntPair{*first, *second};
}

// Takes one key line into `keys` when it is one of the three keys, well
// formed and in range; anything else leaves `keys` as it was.
void ReadKey(std::string_view line, WindowKeys& keys) {
  constexpr std::string_view kPos = "Pos=";
  constexpr std::string_view kSize = "Size=";
  constexpr std::string_view kCollapsed = "Collapsed=";
  if (line.starts_with(kPos)) {
    // A window may stand partly off the screen, to the left or above.
    const auto pos =
        ParsePair(line.substr(kPos.size()), -kGuiSettingsLargestSide, kGuiSettingsLargestSide);
    if (pos) keys.pos = pos;
  } else if (line.starts_with(kSize)) {
    // 0 is no size: Dear ImGui writes it for a window it has settings for but
    // has not shown, and takes a saved size only when both sides are above 0.
    const auto size = ParsePair(line.substr(kSize.size()), 0, kGuiSettingsLargestSide);
    if (size) keys.size = size;
  } else if (line.starts_with(kCollapsed)) {
    const auto collapsed = ParseInt(line.substr(kCollapsed.size()), 0, 1);
    if (collapsed) keys.collapsed = collapsed;
  }
}

// The index in kOwnedWindows of the window that a section header line names,
// or nothing when the line is any other header.
std::optional<std::size_t> OwnedWindow(std::string_view header) {
  constexpr std::string_view kOpening = "[Window][";
  if (!header.starts_with(kOpening) || !header.ends_with(']')) return std::nullopt;
  const std::string_view name = header.substr(kOpening.size(), header.size() - kOpening.size() - 1);
  for (std::size_t i = 0; i < kOwnedWindows.size(); ++i) {
    if (name == kOwnedWindows[i]) return i;
  }
  return std::nullopt;
}

// The game's own section beside the windows: the remembered mute.
constexpr std::string_view kSoundSection = "[Tarn][Sound]";

// Takes a "Muted=0" or "Muted=1" line of the sound section into `muted`;
// anything else leaves it as it was.
void ReadSoundKey(std::string_view line, int& muted) {
  constexpr std::string_view kMuted = "Muted=";
  if (!line.starts_with(kMuted)) return;
  const auto value = ParseInt(line.substr(kMuted.size()), 0, 1);
  if (value) muted = *value;
}

}  // namespace

std::string FilterGuiSettings(std::string_view bytes) {
  std::array<WindowKeys, kOwnedWindows.size()> windows{};
  WindowKeys* current = nullptr;  // the kept section being read, if any
  int muted = -1;                 // the sound section's one key; -1: not given
  bool in_sound = false;          // the sound section is being read
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = bytes.size();
    const std::string_view line = bytes.substr(start, end - start);
    start = end + 1;
    if (line.starts_with('[')) {
      // Any header ends the section before it: the keys after a header that
      // is not kept (or not well formed) belong to no kept window.
      current = nullptr;
      in_sound = line == kSoundSection;
      if (in_sound) muted = -1;
      if (const std::optional<std::size_t> owned = OwnedWindow(line)) {
        windows[*owned] = WindowKeys{};
        current = &windows[*owned];
      }
    } else if (current != nullptr) {
      ReadKey(line, *current);
    } else if (in_sound) {
      ReadSoundKey(line, muted);
    }
  }

  std::string kept;
  for (std::size_t i = 0; i < windows.size(); ++i) {
    const WindowKeys& keys = windows[i];
    // A section with no usable key is dropped: given to Dear ImGui empty, it
    // would still move its window to the corner.
    if (!keys.pos && !keys.size && !keys.collapsed) continue;
    kept += "[Window][";
    kept += kOwnedWindows[i];
    kept += "]\n";
    if (keys.pos) {
      kept +=
          "Pos=" + std::to_string(keys.pos->first) + "," + std::to_string(keys.pos->second) + "\n";
    }
    if (keys.size) {
      kept += "Size=" + std::to_string(keys.size->first) + "," + std::to_string(keys.size->second) +
              "\n";
    }
    if (keys.collapsed) kept += "Collapsed=" + std::to_string(*keys.collapsed) + "\n";
    kept += "\n";
  }
  if (muted >= 0) kept += std::string(kSoundSection) + "\nMuted=" + std::to_string(muted) + "\n\n";
  return kept;
}

}  // namespace tarn
