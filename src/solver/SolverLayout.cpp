#include "solver/SolverLayout.h"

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
      Cycles(Puzzle, stop), Macros(Puzzle, stop) {}

const TOrbitTables* TLayout::Orbits(std::stop_token stop) const {
  std::scoped_lock lock(orbitsMutex_);
  if (!orbits_) {
    auto tables = std::make_unique<const TOrbitTables>(Puzzle, stop);
    if (!tables->Complete()) return nullptr;
    orbits_ = std::move(tables);
  }
  return orbits_.get();
}

const TEstimate* TLayout::Guide(std::stop_token stop) const {
  // Elsewhere the guide would be the quick estimate made again.
  if (!TEstimate::MakesNearTables(Puzzle)) return &Estimate;
  std::scoped_lock lock(guideMutex_);
  if (!guide_) {
    auto guide = std::make_unique<const TEstimate>(Puzzle, stop, true);
    if (!guide->Complete()) return nullptr;
    guide_ = std::move(guide);
  }
  return guide_.get();
}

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
  // One layout is kept: the window plays one puzzle at a time. The one of
  // another puzzle goes before the new one is made, so that the tables of
  // two puzzles never take memory together (the whole program stays under
  // 50 MB); going back costs one rebuild, a fraction of a second.
  {
    std::scoped_lock lock(mutex);
    recent.clear();
  }
  auto layout = std::make_shared<const TLayout>(position, stop);
  if (!layout->Complete()) return nullptr;
  std::scoped_lock lock(mutex);
  if (recent.empty()) recent.emplace_front(std::move(wiring), layout);
  return layout;
}

} // namespace solver
