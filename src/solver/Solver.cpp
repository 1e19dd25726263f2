/*
 * Copies a board into a plain position and finds the turns that solve such a position. The three
 * public entry points all run SolveIn and differ only in the callback and in whether the
 * improvement runs. SolveIn first admits the colours, then builds the layout, and searches with
 * step numbers that become turns only on the way out.
 */
#include "solver/Solver.h"

#include "solver/SolverImprove.h"
#include "solver/SolverLayout.h"
#include "solver/SolverSearch.h"

TPosition CapturePosition(const TBoard& board) {
  TPosition position;
  position.Rows = board.RowCount;
  // Index multiplies by Cols, so this must be set before the rings are read: with 6 columns, cell
  // (2, 3) becomes 1 * 6 + 2 = 8.
  position.Cols = board.ColCount;
  position.Colours = board.Colours();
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

namespace {

// Step numbers are indices into one puzzle's steps, so `puzzle` must be the one they were found
// with.
std::vector<TSolveStep> Described(const solver::TPuzzle& puzzle, const std::vector<int>& steps) {
  std::vector<TSolveStep> answer;
  for (int step : steps)
    answer.push_back(puzzle.Describe(step));
  return answer;
}

// Both stages, or the quick one alone (`improve` false).
std::optional<std::vector<TSolveStep>> SolveIn(const TPosition& position, std::stop_token stop,
                                               const TFirstAnswer* first, bool improve) {
  if (stop.stop_requested()) return std::nullopt;
  // Whether the position can be solved at all is told from its orbits
  // before any table is made, so that a hopeless one is answered at once.
  {
    const solver::TPuzzle puzzle(position);
    const auto start = puzzle.Admit(position.Colours);
    if (!start) return std::nullopt;
    // An empty list means already solved, unlike std::nullopt, and returning here leaves `first`
    // uncalled.
    if (*start == puzzle.Goal()) return std::vector<TSolveStep>{};
  }
  const auto layout = solver::LayoutOf(position, stop);
  if (!layout) return std::nullopt;
  const solver::TPuzzle& puzzle = layout->Puzzle;
  // Read without a test, relying on the layout's puzzle admitting the colours that passed above.
  const solver::TColours start = *puzzle.Admit(position.Colours);

  auto steps = solver::QuickWay(*layout, start, stop);
  if (!steps) return std::nullopt;
  // Tests both the pointer, null in the overloads without a callback, and the function itself,
  // since calling an empty std::function throws.
  if (first && *first) (*first)(Described(puzzle, *steps));
  if (!improve) return Described(puzzle, *steps);
  if (!solver::ImprovePlan(*layout, start, *steps, stop)) return std::nullopt;
  return Described(puzzle, *steps);
}

} // namespace

std::optional<std::vector<TSolveStep>> Solve(const TPosition& position, std::stop_token stop) {
  return SolveIn(position, std::move(stop), nullptr, true);
}

std::optional<std::vector<TSolveStep>> Solve(const TPosition& position, std::stop_token stop,
                                             const TFirstAnswer& first) {
  return SolveIn(position, std::move(stop), &first, true);
}

std::optional<std::vector<TSolveStep>> SolveQuickly(const TPosition& position,
                                                    std::stop_token stop) {
  return SolveIn(position, std::move(stop), nullptr, false);
}
