#pragma once
// The solver's safety net: a way to finish any solvable position, if not
// a short one. It moves pieces by 3-cycles, sequences of steps that carry
// three pieces round three cells and leave every other piece where it
// was: a commutator A B A' B' of two rings that share one cell is one,
// and any step sequence S before and its reverse after one carries three
// other cells round instead. Every 3-cycle it makes puts at least one
// piece home for good, so it finishes after as many as there are pieces
// out of place.
//
// It works within an orbit whose steps yield 3-cycles for every three of
// its cells, which every orbit of more than a handful of cells does on
// the boards of this game; Finish() answers nothing for a position that
// needs any other orbit to change.
#include "solver/SolverPuzzle.h"

#include <cstdint>
#include <optional>
#include <stop_token>
#include <vector>

namespace solver {

class TCycleTable {
public:
  // Boards of more cells than this get no table (its size grows with the
  // cube of the cell count).
  static constexpr int MaxCells = 64;
  // A commutator is made at most this many times over to leave a 3-cycle.
  static constexpr int MaxPower = 4;
  // Commutators that move at most this many cells are paired again when
  // no pair of turns yields a 3-cycle.
  static constexpr int SmallSupport = 8;

  TCycleTable(const TPuzzle& puzzle, std::stop_token stop);

  bool Complete() const { return complete_; }

  // The steps of a 3-cycle that carries the piece at `a` to `b`, the one at
  // `b` to `c` and the one at `c` to `a`; empty when none is known.
  std::vector<int> Cycle(int a, int b, int c) const;

  // Steps that solve the position, or nothing when some piece out of place
  // cannot be moved by 3-cycles, or `stop` is requested.
  std::optional<std::vector<int>> Finish(TColours colours, std::stop_token stop = {}) const;

private:
  // How a 3-cycle of three cells is made: the base commutator it reaches
  // back to, and the first step of the sequence S that leads there.
  struct TEntry {
    std::int32_t Base = -1;   // -1: no 3-cycle known
    std::int32_t Parent = -1; // the cycle S leads to after its first step
    std::int32_t Step = -1;   // S's first step; -1 for a base itself
    std::int32_t Length = 0;  // steps of the whole 3-cycle
  };

  void FindBases(std::stop_token stop);
  std::vector<int> Origins(const std::vector<int>& word) const;
  void TryBase(std::vector<int> word, std::vector<int> at);
  bool EveryOrbitHasBases() const;
  void Spread(std::stop_token stop);
  int Index(int a, int b, int c) const { return (a * cells_ + b) * cells_ + c; }

  const TPuzzle& puzzle_;
  bool complete_ = true;
  int cells_ = 0;
  std::vector<std::vector<int>> bases_; // the base commutators' steps
  std::vector<TEntry> entries_;         // by Index(a, b, c)
};

} // namespace solver
