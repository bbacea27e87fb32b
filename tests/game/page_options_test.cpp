#include "game/web/page_options.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string_view>

namespace tarn {
namespace {

struct QueryCase {
  std::string_view query;
  std::optional<std::uint32_t> seed;
  std::uint64_t level;
  std::uint64_t frames;
};

// Every value the page cannot take whole leaves the game as it is without
// it: the crypto seed, row 0, no end.
TEST(PageOptions, TakesWholeNumbersInRangeAndNothingElse) {
  const QueryCase cases[] = {
      {"", std::nullopt, 0, 0},
      {"?", std::nullopt, 0, 0},
      {"?seed=7&level=5&frames=90", 7u, 5, 90},
      {"seed=7", 7u, 0, 0},  // without its "?"
      {"?seed=0&level=0", 0u, 0, 0},
      {"?seed=4294967295", 4294967295u, 0, 0},   // the last seed
      {"?seed=4294967296", std::nullopt, 0, 0},  // one past it
      {"?seed=99999999999999999999999", std::nullopt, 0, 0},
      {"?seed=&level=&frames=", std::nullopt, 0, 0},
      {"?seed=-1&level=-0&frames=+5", std::nullopt, 0, 0},
      {"?seed= 7&level=5 &frames=0x10", std::nullopt, 0, 0},
      {"?seed=7.0&level=6&frames=0", std::nullopt, 0,
       0},  // row 6 is past the table; 0 frames is no end
      {"?seed=%37", std::nullopt, 0, 0},
      {"?seed&level", std::nullopt, 0, 0},
      {"?seed=1&seed=2&level=3&level=bad", 1u, 3, 0},  // the first of a name counts
      {"?xseed=1&seedx=2&Seed=3", std::nullopt, 0, 0},
      {"?&&seed=5&&", 5u, 0, 0},
      {"?frames=18446744073709551615", std::nullopt, 0, 18446744073709551615u},
  };
  for (const QueryCase& c : cases) {
    const PageOptions options = ReadPageOptions(c.query);
    EXPECT_EQ(options.seed, c.seed) << c.query;
    EXPECT_EQ(options.level, c.level) << c.query;
    EXPECT_EQ(options.frames, c.frames) << c.query;
  }
}

}  // namespace
}  // namespace tarn
