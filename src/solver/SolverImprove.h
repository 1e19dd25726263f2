#pragma once
// The solver's second stage: a way that solves the position, made shorter.
// The quick way is often far longer than needed on boards of big rings,
// mostly for where its search stopped: it put all but a few pieces home
// early, on a position whose last pieces take many steps. A wider search
// from the start, and searches from positions along the way, meet other
// such positions with shorter endings; whichever reaches solved sooner is
// spliced in. Where every orbit has its exact table
// (solver/SolverOrbitTable.h), the way becomes a shortest one instead.
#include "solver/SolverLayout.h"

#include <stop_token>
#include <vector>

namespace solver {

// Shortens `steps`, a way from `start` to solved, keeping it a way to
// solved; false when `stop` was requested (the steps are then still a way,
// if perhaps a longer one).
bool ImprovePlan(const TLayout& layout, const TColours& start, std::vector<int>& steps,
                 std::stop_token stop);

} // namespace solver
