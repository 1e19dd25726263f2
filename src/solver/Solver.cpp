#include "solver/Solver.h"

#include "solver/SolverBeam.h"
#include "solver/SolverLayout.h"

#include <algorithm>

namespace {

// The search's budget: the work of about this many nanoseconds on a
// typical machine, counted in estimated positions, each weighed by what it
// costs, so that the answer does not depend on the machine's speed.
constexpr double SearchBudget = 8e6;
constexpr int MinWidth = 16;
// Positions from which the 3-cycles are tried when the budget runs out.
constexpr int Endings = 16;
// Where the 3-cycles cannot finish (an orbit of a handful of cells, which
// no board of the game has), the search is tried again with four times
// the budget, a few times.
constexpr int Attempts = 3;
constexpr int MaxWidth = 1 << 16;

// What estimating one position costs, in the budget's unit (measured): a
// share of the search's own work, and the pieces a step moves, each much
// dearer when the estimate reads tables.
double EstimateCost(const solver::TLayout& layout) {
  double moves = 0;
  for (const solver::TStep& step : layout.Puzzle.Steps())
    moves += static_cast<double>(step.Moves.size());
  moves /= static_cast<double>(std::max<std::size_t>(1, layout.Puzzle.Steps().size()));
  return 20.0 + (layout.Estimate.TableCount() > 0 ? 11.0 : 2.0) * moves;
}

// The endgame's moves are tried from this many of the closest positions:
// the first few are where the shortest ending nearly always starts.
constexpr std::size_t MacroEndings = 4;

// The way to the position, then home from there: by the endgame's moves
// as far as they go (when `macros`), then by 3-cycles; or by 3-cycles
// alone, whichever is shorter.
std::optional<std::vector<int>> FinishFrom(const solver::TLayout& layout,
                                           const solver::TBeamResult::TEnding& ending, bool macros,
                                           std::stop_token stop) {
  std::optional<std::vector<int>> best;
  auto offer = [&](std::vector<int> steps, const solver::TColours& colours) {
    auto rest = layout.Cycles.Finish(colours, stop);
    if (!rest) return;
    steps.insert(steps.end(), rest->begin(), rest->end());
    if (!best || steps.size() < best->size()) best = std::move(steps);
  };
  offer(ending.Way, ending.Colours);
  if (macros) {
    solver::TColours colours = ending.Colours;
    std::vector<int> steps = ending.Way;
    const std::vector<int> more = layout.Macros.Improve(colours, layout.Goal, stop);
    steps.insert(steps.end(), more.begin(), more.end());
    offer(std::move(steps), colours);
  }
  return best;
}

// Longer than any answer the search makes: its bound.
int Unbounded(const solver::TPuzzle& puzzle) { return 64 + 16 * puzzle.CellCount(); }

} // namespace

TPosition CapturePosition(const TBoard& board) {
  TPosition position;
  position.Rows = board.RowCount;
  position.Cols = board.ColCount;
  for (int r = 1; r <= board.RowCount; ++r)
    for (int c = 1; c <= board.ColCount; ++c)
      position.Colours.push_back(board.CellAt(r, c)->Colour);
  for (int r = 1; r <= board.RowCount; ++r)
    for (int c = 1; c <= board.ColCount; ++c) {
      const TBtn* centre = board.CentreAt(r, c);
      if (!centre || centre->Ring.empty()) continue;
      TPositionRing ring{r, c, {}};
      for (const TPnt* cell : centre->Ring)
        ring.Cells.push_back(position.Index(cell->Row, cell->Col));
      position.Rings.push_back(std::move(ring));
    }
  return position;
}

std::optional<std::vector<TSolveStep>> Solve(const TPosition& position, std::stop_token stop) {
  if (stop.stop_requested()) return std::nullopt;
  // Whether the position can be solved at all is told from its orbits
  // before any table is made, so that a hopeless one is answered at once.
  {
    const solver::TPuzzle puzzle(position);
    const auto start = puzzle.Admit(position.Colours);
    if (!start) return std::nullopt;
    if (*start == puzzle.Goal()) return std::vector<TSolveStep>{};
  }
  const auto layout = solver::LayoutOf(position, stop);
  if (!layout) return std::nullopt;
  const solver::TPuzzle& puzzle = layout->Puzzle;
  const solver::TColours start = *puzzle.Admit(position.Colours);

  std::optional<std::vector<int>> best;
  double budget = SearchBudget / EstimateCost(*layout);
  for (int attempt = 0; attempt < Attempts && !best; ++attempt, budget *= 4) {
    auto result =
        solver::BeamSearch(puzzle, layout->Estimate, layout->Goal, start,
                           {budget, MinWidth, MaxWidth, Unbounded(puzzle), Endings}, stop);
    if (stop.stop_requested()) return std::nullopt;
    best = std::move(result.Steps);
    // The budget ran out before the end: the endgame's moves and the
    // 3-cycles finish, from whichever of the closest positions the search
    // met makes it shortest.
    if (!best)
      for (std::size_t i = 0; i < result.Closest.size(); ++i) {
        auto steps = FinishFrom(*layout, result.Closest[i], i < MacroEndings, stop);
        if (steps && (!best || steps->size() < best->size())) best = std::move(steps);
      }
    if (stop.stop_requested()) return std::nullopt;
    if (!best) continue;
    // The answer is replayed before it is given: a key shared by two
    // positions could otherwise pass off a wrong one.
    puzzle.Shorten(*best);
    solver::TColours colours = start;
    for (int step : *best)
      puzzle.Apply(step, colours);
    if (colours != puzzle.Goal()) best.reset();
  }
  if (!best) return std::nullopt;
  std::vector<TSolveStep> answer;
  for (int step : *best)
    answer.push_back(puzzle.Describe(step));
  return answer;
}
