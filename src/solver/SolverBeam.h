#pragma once
// Beam search: from the position, a breadth-first search that keeps only
// the most promising positions of every depth, by the estimate, and never
// returns to a position it has kept before. Its answer is usually close to
// the shortest; the goal table (solver/SolverGoal.h) makes the end of it
// exact.
#include "solver/SolverEstimate.h"
#include "solver/SolverGoal.h"
#include "solver/SolverPuzzle.h"

#include <optional>
#include <stop_token>
#include <vector>

namespace solver {

// How much the search may do: it stops when it has estimated `Budget`
// positions. Each depth keeps as many positions as the budget left allows
// for the depths still to come, foreseen from how fast the best estimate
// has fallen so far.
struct TBeamLimits {
  double Budget = 0;
  int MinWidth = 1; // positions kept per depth, however little is left
  int MaxWidth = 1;
  int Shorter = 1; // only answers of fewer steps than this are wanted
  int Endings = 1; // positions to report when the budget runs out
};

struct TBeamResult {
  // The steps (indices into TPuzzle::Steps) from the start to solved;
  // nothing when the budget ran out first, or the stop came.
  std::optional<std::vector<int>> Steps;
  // Without an answer: the positions of lowest estimate met (a few, best
  // first), each with the way to it, from where another method can go on.
  struct TEnding {
    std::vector<int> Way;
    TColours Colours;
  };
  std::vector<TEnding> Closest;
  // The positions estimated, the measure of the search's work.
  long Estimated = 0;
};

TBeamResult BeamSearch(const TPuzzle& puzzle, const TEstimate& estimate, const TGoalTable& goal,
                       const TColours& start, TBeamLimits limits, std::stop_token stop);

} // namespace solver
