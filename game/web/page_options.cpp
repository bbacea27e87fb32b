#include "game/web/page_options.h"

#include <charconv>
#include <limits>

#include "game/level/level_config.h"

namespace tarn {

namespace {

// The value of the first `name=` in `query`, or nothing.
std::optional<std::string_view> Value(std::string_view query, std::string_view name) {
  while (!query.empty()) {
    const std::size_t end = query.find('&');
    const std::string_view pair = query.substr(0, end);
    const std::size_t equals = pair.find('=');
    if (equals != std::string_view::npos && pair.substr(0, equals) == name) {
      return pair.substr(equals + 1);
    }
    if (end == std::string_view::npos) break;
    query.remove_prefix(end + 1);
  }
  return std::nullopt;
}

// `text` as a whole decimal number from `low` to `high`, or nothing: a sign,
// a space or anything after the digits makes it no number.
std::optional<std::uint64_t> Whole(std::optional<std::string_view> text, std::uint64_t low,
                                   std::uint64_t high) {
  if (!text || text->empty()) return std::nullopt;
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
  if (error != std::errc{} || end != text->data() + text->size()) return std::nullopt;
  if (value < low || value > high) return std::nullopt;
  return value;
}

}  // namespace

PageOptions ReadPageOptions(std::string_view query) {
  if (!query.empty() && query.front() == '?') query.remove_prefix(1);
  PageOptions options;
  if (const auto seed = Whole(Value(query, "seed"), 0, std::numeric_limits<std::uint32_t>::max())) {
    options.seed = static_cast<std::uint32_t>(*seed);
  }
  options.level = Whole(Value(query, "level"), 0, kLevelConfig.size() - 1).value_or(0);
  options.frames =
      Whole(Value(query, "frames"), 1, std::numeric_limits<std::uint64_t>::max()).value_or(0);
  return options;
}

}  // namespace tarn
