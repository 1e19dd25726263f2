#pragma once
// What the solver works out once per board layout and then reuses for
// every position of it: the steps and orbits, the estimate's tables, the
// goal table, the 3-cycles, the endgame's moves and, where a board has them,
// the exact tables of its orbits. Making them takes up to a few hundred
// milliseconds on boards of big rings, far more than a search, so the last
// layouts are kept; they depend on the wiring only, never on a position's
// colours, so a solve gives the same answer whether or not they were kept.
#include "solver/SolverCycles.h"
#include "solver/SolverEstimate.h"
#include "solver/SolverGoal.h"
#include "solver/SolverMacros.h"
#include "solver/SolverOrbitTable.h"
#include "solver/SolverPuzzle.h"

#include <memory>
#include <mutex>
#include <stop_token>

namespace solver {

struct TLayout {
  TLayout(const TPosition& position, std::stop_token stop);
  bool Complete() const {
    return Estimate.Complete() && Goal.Complete() && Cycles.Complete() && Macros.Complete();
  }

  // The exact tables of the orbits, made at the first call: only the
  // answer's second stage reads them, so the quick answer does not wait for
  // them. nullptr when `stop` came while they were being made (they are
  // made again at the next call). Safe to call from any thread.
  const TOrbitTables* Orbits(std::stop_token stop) const;

  // The improvement's estimate: where groups are too big for whole tables
  // on boards of big rings, it reads tables of the arrangements near home
  // (solver/SolverEstimate.h). Made at the first call, as Orbits; nullptr
  // when `stop` came meanwhile. A board without such groups has Estimate
  // for its guide.
  const TEstimate* Guide(std::stop_token stop) const;

  TPuzzle Puzzle;
  TEstimate Estimate;
  TGoalTable Goal;
  TCycleTable Cycles;
  TMacroTable Macros;

private:
  mutable std::mutex orbitsMutex_;
  mutable std::unique_ptr<const TOrbitTables> orbits_;
  mutable std::mutex guideMutex_;
  mutable std::unique_ptr<const TEstimate> guide_;
};

// The layout of the position's board, made or found again; nullptr when
// `stop` was requested while it was being made. Safe to call from any
// thread.
std::shared_ptr<const TLayout> LayoutOf(const TPosition& position, std::stop_token stop);

} // namespace solver
