#include "tests/game/solver_fixture.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <queue>

namespace tarn::testing {

namespace {

std::uint8_t TurnClockwise(std::uint8_t mask) {
  return static_cast<std::uint8_t>(((mask << 1) | (mask >> 3)) & 15);
}

Pos Step(Pos pos, int side) {
  switch (side) {
    case 1: return {pos.x, pos.y - 1};
    case 2: return {pos.x + 1, pos.y};
    case 4: return {pos.x, pos.y + 1};
    default: return {pos.x - 1, pos.y};
  }
}

int OppositeSide(int side) { return ((side << 2) | (side >> 2)) & 15; }

std::size_t SideIndex(int side) { return side == 1 ? 0 : side == 2 ? 1 : side == 4 ? 2 : 3; }

constexpr int kSides[4] = {1, 2, 4, 8};

// Where a signal entering through side `entry` leaves, as the tracer has it:
// straight on through straights and crossings, round the other open side of
// anything else. 0 for a cell the signal cannot enter.
int ExitSide(std::uint8_t mask, int entry) {
  if ((mask & entry) == 0) return 0;
  if (mask == 5 || mask == 10 || mask == 15) return OppositeSide(entry);
  for (int side : {1, 4, 8, 2}) {  // the tracer's order: up, down, left, right
    if (side != entry && (mask & side) != 0) return side;
  }
  return 0;
}

// The rotation of `mask` that takes a signal in by `entry` and out by `exit`,
// or 0 if none does.
std::uint8_t RotationFor(std::uint8_t mask, int entry, int exit) {
  for (int turn = 0; turn < 4; ++turn, mask = TurnClockwise(mask)) {
    if (ExitSide(mask, entry) == exit) return mask;
  }
  return 0;
}

// One signal's route: the cells it passes and the sides it enters and leaves.
struct Hop {
  std::size_t cell;
  int entry;
  int exit;
};

// Routing by negotiated congestion, as circuit routers do it. Each signal in
// turn takes its cheapest route through the states "in this cell, entered by
// that side", where any cell may take any rotation; crossings pass every
// signal straight through and are free to share, but any other cell may
// carry only one signal, so a cell wanted by several grows dearer, now and
// in later rounds, until every signal has found a route of its own.
struct Router {
  const Board& board;
  std::vector<double> history;  // lasting cost of cells that were fought over
  std::vector<int> users;       // signals passing each cell in this round
  double present_factor = 0.5;

  std::size_t Index(Pos pos) const {
    return static_cast<std::size_t>(pos.y * board.width + pos.x);
  }

  bool Shared(std::size_t i) const { return board.cells[i] == 15; }

  double EnterCost(std::size_t i) const {
    if (Shared(i)) return 1.0;
    return (1.0 + history[i]) * (1.0 + present_factor * users[i]);
  }

  // The cheapest route of one signal, with the other signals' routes as
  // they stand; empty if the sink cannot be reached at all.
  std::vector<Hop> Route(const Board::SourceSink& source, std::int32_t sink_row) const {
    const std::size_t states = board.cells.size() * 4;
    std::vector<double> cost(states, std::numeric_limits<double>::infinity());
    std::vector<std::size_t> came_from(states, states);
    std::vector<int> came_exit(states, 0);
    using Entry = std::pair<double, std::size_t>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    const std::size_t first_cell = Index({0, source.row});
    const std::size_t start = first_cell * 4 + SideIndex(8);
    cost[start] = EnterCost(first_cell);
    open.push({cost[start], start});
    std::size_t best_end = states;
    double best = std::numeric_limits<double>::infinity();
    while (!open.empty()) {
      const auto [c, state] = open.top();
      open.pop();
      if (c > cost[state] || c >= best) continue;
      const std::size_t i = state / 4;
      const int entry = kSides[state % 4];
      const Pos pos{static_cast<std::int32_t>(i) % board.width,
                    static_cast<std::int32_t>(i) / board.width};
      for (int exit : kSides) {
        if (exit == entry || RotationFor(board.cells[i], entry, exit) == 0) continue;
        const Pos next = Step(pos, exit);
        if (!board.Inside(next)) {
          if (next.x == board.width && next.y == sink_row && c < best) {
            best = c;
            best_end = state;
          }
          continue;
        }
        const std::size_t j = Index(next);
        const std::size_t next_state = j * 4 + SideIndex(OppositeSide(exit));
        const double next_cost = c + EnterCost(j);
        if (next_cost < cost[next_state]) {
          cost[next_state] = next_cost;
          came_from[next_state] = state;
          came_exit[next_state] = exit;
          open.push({next_cost, next_state});
        }
      }
    }
    std::vector<Hop> hops;
    if (best_end == states) return hops;
    int exit = 2;
    for (std::size_t state = best_end; state != states; state = came_from[state]) {
      hops.push_back({state / 4, kSides[state % 4], exit});
      exit = came_exit[state];
    }
    return {hops.rbegin(), hops.rend()};
  }
};

}  // namespace

std::optional<std::vector<std::uint8_t>> SolveByRotation(const Board& board) {
  Router router{board, std::vector<double>(board.cells.size(), 0.0),
                std::vector<int>(board.cells.size(), 0)};
  std::vector<std::vector<Hop>> routes(board.sources.size());
  auto sink_row = [&](std::int32_t id) {
    for (const Board::SourceSink& sink : board.sinks) {
      if (sink.id == id) return sink.row;
    }
    return -1;
  };
  for (int round = 0; round < 3000; ++round) {
    for (std::size_t s = 0; s < routes.size(); ++s) {
      for (const Hop& hop : routes[s]) --router.users[hop.cell];
      routes[s] = router.Route(board.sources[s], sink_row(board.sources[s].id));
      if (routes[s].empty()) return std::nullopt;  // no way at all to this sink
      for (const Hop& hop : routes[s]) ++router.users[hop.cell];
    }
    bool clash = false;
    for (std::size_t i = 0; i < board.cells.size(); ++i) {
      if (!router.Shared(i) && router.users[i] > 1) {
        clash = true;
        router.history[i] += 0.5;
      }
    }
    router.present_factor = std::min(router.present_factor * 1.3, 1e6);
    if (clash) continue;
    std::vector<std::uint8_t> cells = board.cells;
    for (const auto& route : routes) {
      for (const Hop& hop : route) cells[hop.cell] = RotationFor(board.cells[hop.cell], hop.entry, hop.exit);
    }
    // The tracer has the last word.
    Board check = board;
    check.cells = cells;
    if (check.Solved()) return cells;
  }
  return std::nullopt;
}

int ClockwiseTurns(std::uint8_t from, std::uint8_t to) {
  std::uint8_t mask = from;
  for (int turns = 0; turns < 4; ++turns, mask = TurnClockwise(mask)) {
    if (mask == to) return turns;
  }
  return -1;
}

}  // namespace tarn::testing
