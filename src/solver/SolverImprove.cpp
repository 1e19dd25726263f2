#include "solver/SolverImprove.h"

#include "solver/SolverSearch.h"

#include <algorithm>

namespace solver {

namespace {

// The work the improvement may spend, in all, and the share of it that
// goes to one wider search from the start. Where the guide reads near
// tables, the searches find shorter ways for longer, and their answers
// are the farthest from the shortest: there they get more, as much as
// keeps the final answer within 0.3 s of processor time.
constexpr double ImproveBudget = 8 * QuickBudget;
constexpr double NearImproveBudget = 11 * QuickBudget;
constexpr double WideShare = 0.5;
// Each round searches again from this many positions spread along the
// way, each with at most the quick budget; a search from a position part
// way along that reaches solved sooner replaces the rest of the way.
constexpr int Restarts = 4;
constexpr int MaxRounds = 8;
// The improvement's searches keep at most this many positions per depth:
// wider ones found no shorter ways, and took far more memory.
constexpr int MaxWidth = 2048;
// Less than this is not worth a search.
constexpr double LeastSearch = QuickBudget / 4;

// The positions along the way: before each step, then solved.
std::vector<TColours> PositionsAlong(const TPuzzle& puzzle, const TColours& start,
                                     const std::vector<int>& steps) {
  std::vector<TColours> positions{start};
  for (int step : steps) {
    positions.push_back(positions.back());
    puzzle.Apply(step, positions.back());
  }
  return positions;
}

} // namespace

bool ImprovePlan(const TLayout& layout, const TColours& start, std::vector<int>& steps,
                 std::stop_token stop) {
  const TPuzzle& puzzle = layout.Puzzle;
  double spent = 0;
  // A way is taken only when it is shorter and solves the position.
  auto offer = [&](std::vector<int> way) {
    puzzle.Shorten(way);
    if (way.size() < steps.size() && puzzle.Solves(start, way)) steps = std::move(way);
  };

  // Where every orbit has its table, the shortest way is known outright.
  const TOrbitTables* orbits = layout.Orbits(stop);
  if (stop.stop_requested()) return false;
  if (orbits && orbits->Exact()) {
    if (auto shortest = orbits->ShortestWay(start)) offer(std::move(*shortest));
    return !stop.stop_requested();
  }

  const TEstimate* guide = layout.Guide(stop);
  if (stop.stop_requested()) return false;
  const double budget = TEstimate::MakesNearTables(puzzle) ? NearImproveBudget : ImproveBudget;
  auto wide = SearchWay(layout, start, budget * WideShare, static_cast<int>(steps.size()), MaxWidth,
                        stop, guide);
  spent += wide.Work;
  if (stop.stop_requested()) return false;
  if (wide.Steps) offer(std::move(*wide.Steps));

  // A search is made once from any one position: made again, it would
  // find the same.
  std::vector<std::uint64_t> searched;
  for (int round = 0; round < MaxRounds && budget - spent >= LeastSearch; ++round) {
    const std::vector<int> way = steps;
    const std::vector<TColours> positions = PositionsAlong(puzzle, start, way);
    const std::size_t n = way.size();
    for (int k = 1; k <= Restarts && budget - spent >= LeastSearch; ++k) {
      // Every other round halfway between the points of the round before.
      const std::size_t at = (n * static_cast<std::size_t>(2 * k - 1 + round % 2)) /
                             (2 * static_cast<std::size_t>(Restarts));
      if (at == 0 || at >= n) continue;
      const std::uint64_t key = puzzle.KeyOf(positions[at]);
      if (std::find(searched.begin(), searched.end(), key) != searched.end()) continue;
      searched.push_back(key);
      const double share = std::min(QuickBudget, (budget - spent) / (Restarts - k + 1));
      auto rest = SearchWay(layout, positions[at], share,
                            static_cast<int>(steps.size() - std::min(steps.size(), at)), MaxWidth,
                            stop, guide);
      spent += rest.Work;
      if (stop.stop_requested()) return false;
      if (!rest.Steps) continue;
      std::vector<int> spliced(way.begin(), way.begin() + static_cast<std::ptrdiff_t>(at));
      spliced.insert(spliced.end(), rest.Steps->begin(), rest.Steps->end());
      offer(std::move(spliced));
    }
  }
  return !stop.stop_requested();
}

} // namespace solver
