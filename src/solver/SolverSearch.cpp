#include "solver/SolverSearch.h"

#include "solver/SolverBeam.h"

#include <algorithm>

namespace solver {

namespace {

constexpr int MinWidth = 16;
// Positions from which the 3-cycles are tried when the budget runs out.
constexpr int Endings = 16;
// The endgame's moves are tried from this many of the closest positions:
// the first few are where the shortest ending nearly always starts.
constexpr std::size_t MacroEndings = 4;
// Where the 3-cycles cannot finish (an orbit of a handful of cells, which
// no board of the game has), the search is tried again with four times
// the budget, a few times.
constexpr int Attempts = 3;

// What estimating one position costs, in units of work (measured): a
// share of the search's own work, and the pieces a step moves, each much
// dearer when the estimate reads tables.
double EstimateCost(const TLayout& layout, const TEstimate& estimate) {
  double moves = 0;
  for (const TStep& step : layout.Puzzle.Steps())
    moves += static_cast<double>(step.Moves.size());
  moves /= static_cast<double>(std::max<std::size_t>(1, layout.Puzzle.Steps().size()));
  return 20.0 + (estimate.TableCount() > 0 ? 11.0 : 2.0) * moves;
}

// Longer than any answer the search makes: its bound.
int Unbounded(const TPuzzle& puzzle) { return 64 + 16 * puzzle.CellCount(); }

// The way to the position, then home from there: by the endgame's moves
// as far as they go (when `macros`), then by 3-cycles; or by 3-cycles
// alone, whichever is shorter.
std::optional<std::vector<int>> FinishFrom(const TLayout& layout,
                                           const TBeamResult::TEnding& ending, bool macros,
                                           std::stop_token stop) {
  std::optional<std::vector<int>> best;
  auto offer = [&](std::vector<int> steps, const TColours& colours) {
    auto rest = layout.Cycles.Finish(colours, stop);
    if (!rest) return;
    steps.insert(steps.end(), rest->begin(), rest->end());
    if (!best || steps.size() < best->size()) best = std::move(steps);
  };
  offer(ending.Way, ending.Colours);
  if (macros) {
    TColours colours = ending.Colours;
    std::vector<int> steps = ending.Way;
    const std::vector<int> more = layout.Macros.Improve(colours, layout.Goal, stop);
    steps.insert(steps.end(), more.begin(), more.end());
    offer(std::move(steps), colours);
  }
  return best;
}

} // namespace

TSearchResult SearchWay(const TLayout& layout, const TColours& start, double budget, int shorter,
                        int maxWidth, std::stop_token stop, const TEstimate* guide) {
  const TPuzzle& puzzle = layout.Puzzle;
  const TEstimate& estimate = guide ? *guide : layout.Estimate;
  const double cost = EstimateCost(layout, estimate);
  TSearchResult result;
  const int bound = std::min(shorter, Unbounded(puzzle));
  auto beam = BeamSearch(puzzle, estimate, layout.Goal, start,
                         {budget / cost, MinWidth, maxWidth, bound, Endings}, stop);
  result.Work = static_cast<double>(beam.Estimated) * cost;
  if (stop.stop_requested()) return result;
  std::optional<std::vector<int>> best = std::move(beam.Steps);
  // The budget ran out before the end: the endgame's moves and the
  // 3-cycles finish, from whichever of the closest positions the search
  // met makes it shortest.
  if (!best)
    for (std::size_t i = 0; i < beam.Closest.size(); ++i) {
      auto steps = FinishFrom(layout, beam.Closest[i], i < MacroEndings, stop);
      if (steps && (!best || steps->size() < best->size())) best = std::move(steps);
    }
  if (stop.stop_requested() || !best) return result;
  // The way is replayed before it is given: a key shared by two positions
  // could otherwise pass off a wrong one.
  puzzle.Shorten(*best);
  if (static_cast<int>(best->size()) < shorter && puzzle.Solves(start, *best))
    result.Steps = std::move(best);
  return result;
}

std::optional<std::vector<int>> QuickWay(const TLayout& layout, const TColours& start,
                                         std::stop_token stop) {
  double budget = QuickBudget;
  for (int attempt = 0; attempt < Attempts; ++attempt, budget *= 4) {
    auto result = SearchWay(layout, start, budget, Unbounded(layout.Puzzle), QuickMaxWidth, stop);
    if (stop.stop_requested()) return std::nullopt;
    if (result.Steps) return result.Steps;
  }
  return std::nullopt;
}

} // namespace solver
