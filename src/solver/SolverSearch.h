#pragma once
// One search for a way from a position to solved, as both of the solver's
// stages make it: the beam search (solver/SolverBeam.h), and where its
// budget runs out before the end, the endgame's moves and the 3-cycles
// from the closest positions it met.
#include "solver/SolverLayout.h"

#include <optional>
#include <stop_token>
#include <vector>

namespace solver {

// The work of one search, in the unit of the budgets: about a nanosecond
// on a typical machine, but counted, never timed, so that answers do not
// depend on the machine's speed or load.
struct TSearchResult {
  // The steps (indices into TPuzzle::Steps), shortened; nothing when the
  // search found no way of fewer than the steps asked for, or was stopped.
  std::optional<std::vector<int>> Steps;
  double Work = 0;
};

// A way from `start` to solved within `budget` units of work, of fewer
// than `shorter` steps, the search keeping at most `maxWidth` positions
// per depth (its memory grows with it).
// The search is guided by `guide`, or by the layout's own estimate.
TSearchResult SearchWay(const TLayout& layout, const TColours& start, double budget, int shorter,
                        int maxWidth, std::stop_token stop, const TEstimate* guide = nullptr);

// The first stage's answer: one search with the quick budget, tried again
// with more where it finds no way at all. Nothing when stopped or when no
// way was found.
std::optional<std::vector<int>> QuickWay(const TLayout& layout, const TColours& start,
                                         std::stop_token stop);

// The quick budget, in units of work: what QuickWay's first search spends.
inline constexpr double QuickBudget = 8e6;
// QuickWay's widest depth.
inline constexpr int QuickMaxWidth = 1 << 16;

} // namespace solver
