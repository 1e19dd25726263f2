#include "model/SolverLayout.h"

#include <algorithm>
#include <list>
#include <mutex>
#include <tuple>
#include <utility>

namespace solver {

namespace {

// The goal table holds every position within the deepest layer that keeps
// it at this size: about 3 MB with its filter.
constexpr std::size_t GoalTablePositions = 250'000;
// Layouts kept: the window plays one puzzle at a time; one more spares a
// rebuild when the player goes back and forth between two.
constexpr std::size_t KeptLayouts = 2;

// A layout is known by its grid and its rings; colours do not matter.
struct TWiring {
  int Rows = 0;
  int Cols = 0;
  std::vector<std::tuple<int, int, std::vector<int>>> Rings;
  bool operator==(const TWiring&) const = default;
};

TWiring WiringOf(const TPosition& position) {
  TWiring wiring{position.Rows, position.Cols, {}};
  for (const TPositionRing& ring : position.Rings)
    wiring.Rings.emplace_back(ring.Row, ring.Col, ring.Cells);
  return wiring;
}

} // namespace

TLayout::TLayout(const TPosition& position, std::stop_token stop)
    : Puzzle(position), Estimate(Puzzle, stop), Goal(Puzzle, GoalTablePositions, stop),
      Cycles(Puzzle, stop) {}

std::shared_ptr<const TLayout> LayoutOf(const TPosition& position, std::stop_token stop) {
  // Most recently used first. The lock is never held while a layout is
  // made, so that a long build on one thread does not keep another from
  // answering its own stop request.
  static std::mutex mutex;
  static std::list<std::pair<TWiring, std::shared_ptr<const TLayout>>> recent;

  TWiring wiring = WiringOf(position);
  {
    std::scoped_lock lock(mutex);
    auto found = std::find_if(recent.begin(), recent.end(),
                              [&](const auto& entry) { return entry.first == wiring; });
    if (found != recent.end()) {
      recent.splice(recent.begin(), recent, found);
      return recent.front().second;
    }
  }
  auto layout = std::make_shared<const TLayout>(position, stop);
  if (!layout->Complete()) return nullptr;
  std::scoped_lock lock(mutex);
  auto found = std::find_if(recent.begin(), recent.end(),
                            [&](const auto& entry) { return entry.first == wiring; });
  if (found == recent.end()) {
    recent.emplace_front(std::move(wiring), layout);
    if (recent.size() > KeptLayouts) recent.pop_back();
  }
  return layout;
}

} // namespace solver
