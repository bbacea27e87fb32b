// Level set-up cost per row of the level table, next to the time the engine
// alone takes to produce the same number of outputs, measured in the same
// run; Solved on the largest board; and the longest LoadLevel call (the work
// between a "Next level" or "Try Again" press and the next frame) with boards
// prepared ahead and without; and the game's draw forms next to the standard
// library's.
//
// Usage: level_setup_cost [boards-per-row (default 400)] [presses (default 60)]
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

#include "board/counting_engine.h"
#include "board/draws.h"
#include "game/level/app.h"
#include "game/level/level_config.h"
#include "game/level/level_setup.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

using tarn::CountingEngine;

double Percentile(std::vector<double> values, double p) {
  std::sort(values.begin(), values.end());
  const auto at = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
  return values[at];
}

volatile std::uint64_t sink_value = 0;

// Time of `outputs` raw engine calls from the same seed.
double EngineAloneMs(std::uint32_t seed, std::uint64_t outputs) {
  std::mt19937 engine(seed);
  std::mt19937::result_type mix = 0;
  const auto start = Clock::now();
  for (std::uint64_t i = 0; i < outputs; ++i) mix ^= engine();
  const double ms = Ms(Clock::now() - start);
  sink_value = mix;
  return ms;
}

// `draw_factor` is the cost of the draw forms per output over the raw
// engine's (DrawsAlone): engine time × it estimates the same draws alone.
void SetUpTable(std::uint32_t boards, double draw_factor) {
  std::printf("%-4s %-8s %10s %10s %10s %12s %12s %10s %8s %10s %8s\n", "row", "size", "median ms",
              "p99 ms", "worst ms", "median outs", "worst outs", "engine ms", "ratio", "draws ms",
              "ratio");
  double worst_vs_draws = 0.0;
  char summary[6][160];
  const std::atomic<bool> never{false};
  for (std::size_t index = 0; index < tarn::kLevelConfig.size(); ++index) {
    const tarn::LevelConfig& row = tarn::kLevelConfig[index];
    std::vector<double> setup_ms, engine_ms, outputs;
    for (std::uint32_t seed = 1; seed <= boards; ++seed) {
      CountingEngine counter{std::mt19937(seed)};
      (void)tarn::SetUpBoardWith(row, counter, never);
      std::mt19937 rng(seed);
      const auto start = Clock::now();
      const tarn::Board board = tarn::SetUpBoard(row, rng);
      setup_ms.push_back(Ms(Clock::now() - start));
      engine_ms.push_back(EngineAloneMs(seed, counter.calls));
      outputs.push_back(static_cast<double>(counter.calls));
      sink_value = board.cells[0];
    }
    const double median = Percentile(setup_ms, 0.5);
    const double engine_median = Percentile(engine_ms, 0.5);
    const double draws_median = engine_median * draw_factor;
    std::printf("%-4zu %2dx%-5d %10.3f %10.3f %10.3f %12.0f %12.0f %10.3f %8.2f %10.3f %8.2f\n", index,
                row.width, row.height, median, Percentile(setup_ms, 0.99), Percentile(setup_ms, 1.0),
                Percentile(outputs, 0.5), Percentile(outputs, 1.0), engine_median,
                median / engine_median, draws_median, median / draws_median);
    worst_vs_draws = std::max(worst_vs_draws, median / draws_median);
    const double ratio = median / engine_median;
    std::snprintf(summary[index], sizeof summary[index],
                  "SUMMARY|level set-up, row %zu (%dx%d), median|engine alone, same outputs|%.2f|<= 1.5|%s",
                  index, row.width, row.height, ratio, ratio <= 1.5 ? "yes" : "no");
  }
  std::printf("(draws ms: engine ms x the draw-form factor above, an estimate of the same draws alone)\n");
  // For bench/run.sh's summary table: figure|baseline|ratio|goal|met.
  for (const char* line : summary) std::printf("%s\n", line);
  std::printf("SUMMARY|level set-up, worst row, median|same draws alone (est.)|%.2f|<= 1.5|%s\n",
              worst_vs_draws, worst_vs_draws <= 1.5 ? "yes" : "no");
}

// The generator's draws by themselves, without any walk: a uniform real of
// two outputs, and after three in ten of them an integer of one more. This is
// the floor under the walk's cost, per output, next to the raw engine.
double DrawsAlone() {
  constexpr std::uint64_t kOutputs = 20000000;
  const double raw = EngineAloneMs(5, kOutputs);
  std::mt19937 engine(5);
  std::uint64_t outputs = 0;
  int picked = 0;
  const auto start = Clock::now();
  while (outputs < kOutputs) {
    outputs += 2;
    if (tarn::Canonical<double>(engine) >= 0.7) {
      picked += tarn::UniformInt(engine, 1, 2);
      ++outputs;
    }
  }
  const double draws = Ms(Clock::now() - start);
  sink_value = static_cast<std::uint64_t>(picked);
  std::printf("Draws alone: %.2f ns per output, raw engine %.2f ns per output, ratio %.2f\n",
              draws * 1e6 / static_cast<double>(outputs), raw * 1e6 / static_cast<double>(kOutputs),
              (draws / static_cast<double>(outputs)) / (raw / static_cast<double>(kOutputs)));
  return (draws / static_cast<double>(outputs)) / (raw / static_cast<double>(kOutputs));
}

// Nanoseconds per draw of `draw` on a fresh engine.
template <typename Draw>
double DrawNs(Draw draw) {
  constexpr int kDraws = 2000000;
  std::mt19937 engine(11);
  std::uint64_t mix = 0;
  const auto start = Clock::now();
  for (int i = 0; i < kDraws; ++i) mix += static_cast<std::uint64_t>(draw(engine));
  const double ms = Ms(Clock::now() - start);
  sink_value = mix;
  return ms * 1e6 / kDraws;
}

// One draw form of the game next to the standard library's form it
// reproduces: medians of seven runs each, taken in turn.
template <typename Ours, typename Standard>
void CompareDrawForm(const char* name, Ours ours, Standard standard) {
  std::vector<double> ours_ns, standard_ns;
  for (int run = 0; run < 7; ++run) {
    ours_ns.push_back(DrawNs(ours));
    standard_ns.push_back(DrawNs(standard));
  }
  const double ours_median = Percentile(ours_ns, 0.5);
  const double standard_median = Percentile(standard_ns, 0.5);
  std::printf("%-22s %10.2f %12.2f %8.2f\n", name, ours_median, standard_median, ours_median / standard_median);
}

// The game's draw forms against the standard library's, per draw. The
// weighted choice is set-up's and the tiles': the standard form built a
// distribution for every draw, the game's reads a table built once.
void DrawFormsTable() {
  static constexpr std::array<double, 5> kVariantOdds =
      tarn::CumulativeProbabilities(std::array{13.0, 10.0, 7.0, 4.0, 1.0});
  std::array<int, 7> deck{0, 1, 2, 3, 4, 5, 6};
  std::printf("%-22s %10s %12s %8s\n", "draw form", "ours ns", "standard ns", "ratio");
  CompareDrawForm(
      "uniform real [0, 1)", [](std::mt19937& e) { return tarn::Canonical<double>(e) >= 0.7; },
      [](std::mt19937& e) { return std::uniform_real_distribution<double>(0.0, 1.0)(e) >= 0.7; });
  CompareDrawForm(
      "uniform int [1, 3]", [](std::mt19937& e) { return tarn::UniformInt(e, 1, 3); },
      [](std::mt19937& e) { return std::uniform_int_distribution<int>(1, 3)(e); });
  CompareDrawForm(
      "weighted choice of 5", [](std::mt19937& e) { return tarn::DiscreteChoice(e, kVariantOdds); },
      [](std::mt19937& e) { return std::discrete_distribution<int>{13, 10, 7, 4, 1}(e); });
  CompareDrawForm(
      "shuffle of 7",
      [&deck](std::mt19937& e) {
        tarn::Shuffle(deck.begin(), deck.end(), e);
        return deck[0];
      },
      [&deck](std::mt19937& e) {
        std::shuffle(deck.begin(), deck.end(), e);
        return deck[0];
      });
}

void SolvedTable() {
  std::mt19937 rng(7);
  tarn::Board board = tarn::SetUpBoard(tarn::kLevelConfig[5], rng);
  // Wire it back: a solved board traces every path to its end.
  std::mt19937 wiring(7);
  tarn::Board solved = board;
  for (;;) {
    std::fill(solved.cells.begin(), solved.cells.end(), std::uint8_t{0});
    if (solved.DrawPaths(wiring)) break;
  }
  for (const auto& [name, b] : {std::pair<const char*, const tarn::Board*>{"scrambled", &board},
                                {"solved", &solved}}) {
    constexpr int kCalls = 20000;
    int solved_count = 0;
    const auto start = Clock::now();
    for (int i = 0; i < kCalls; ++i) solved_count += b->Solved();
    std::printf("Solved on 23x15 (%s, %d): %.3f us per call\n", name, solved_count,
                Ms(Clock::now() - start) * 1000.0 / kCalls);
  }
}

// Presses "Next level" or "Try Again" at random; between presses the player
// plays long enough for the worker to finish. Returns the longest LoadLevel.
std::vector<double> PressTimes(bool prefetch, int presses) {
  std::vector<double> times;
  std::mt19937 script(99);
  for (std::uint32_t seed = 1; static_cast<int>(times.size()) < presses; ++seed) {
    auto app = std::unique_ptr<tarn::App>(new tarn::App{.seed = seed});
    app->prefetch.enabled = prefetch;
    app->LoadLevel(0);
    for (std::uint64_t level = 0; level < 6 && static_cast<int>(times.size()) < presses;) {
      if (script() % 2 == 0) ++level;
      app->prefetch.Wait();
      const auto start = Clock::now();
      app->LoadLevel(level);
      times.push_back(Ms(Clock::now() - start));
    }
  }
  return times;
}

}  // namespace

int main(int argc, char** argv) {
  const auto boards = static_cast<std::uint32_t>(argc > 1 ? std::atoi(argv[1]) : 400);
  const int presses = argc > 2 ? std::atoi(argv[2]) : 60;
  std::printf("Level set-up, %u boards per row (seeds 1..%u)\n", boards, boards);
  const double draw_factor = DrawsAlone();
  SetUpTable(boards, draw_factor);
  std::printf("\n");
  DrawFormsTable();
  std::printf("\n");
  SolvedTable();
  std::printf("\nLoadLevel on a press (%d presses of retry/next over levels 0-5)\n", presses);
  for (bool prefetch : {false, true}) {
    const std::vector<double> times = PressTimes(prefetch, presses);
    std::printf("%-22s median %8.3f ms  p99 %8.3f ms  worst %8.3f ms\n",
                prefetch ? "boards prepared ahead" : "set up in place", Percentile(times, 0.5),
                Percentile(times, 0.99), Percentile(times, 1.0));
  }
  return 0;
}
