#pragma once
// The solver's endgame: short step sequences that move only a few pieces,
// for the last pieces out of place. Where two big rings share cells, the
// commutator A B A' B' of their steps (four steps, or six or eight with
// double turns) carries only three to six pieces, and with a short setup
// S before and its reverse after it carries those of other cells instead.
// Since pieces of one colour are alike, such a move that puts more pieces
// home than it takes away is progress, even when it is no 3-cycle; it
// costs a fraction of the pure 3-cycles (solver/SolverCycles.h) that those
// rings make only from powers and pairs of commutators. Boards whose rings
// are all 2 x 2 blocks get no moves: their 3-cycles are four steps already.
#include "solver/SolverGoal.h"
#include "solver/SolverPuzzle.h"

#include <array>
#include <cstdint>
#include <stop_token>
#include <vector>

namespace solver {

class TMacroTable {
public:
  // Only sequences that move at most this many pieces are kept.
  static constexpr int MaxSupport = 6;
  // The longest setup, in steps, and the most times a step of a base is
  // made in a row (a double turn).
  static constexpr int SetupDepth = 2;
  static constexpr int MaxTurn = 2;
  // The fewest steps of any move: a commutator of two single steps.
  static constexpr int MinLength = 4;

  TMacroTable(const TPuzzle& puzzle, std::stop_token stop);

  bool Complete() const { return complete_; }
  std::size_t Size() const { return macros_.size(); }

  // Brings the position as close to solved as these moves can, and
  // answers the steps made: the move that puts the most pieces home for its
  // length, again and again, until the goal table knows the way home or no
  // move puts more pieces home than it takes away.
  std::vector<int> Improve(TColours& colours, const TGoalTable& goal,
                           std::stop_token stop = {}) const;

private:
  // One move: its steps are the setup's, the base's, then the setup's
  // reverse; the piece on Moves[i].first goes to Moves[i].second.
  struct TMacro {
    std::int32_t Base = 0;
    std::array<std::int8_t, SetupDepth> Setup{}; // -1 past the setup's end
    std::uint8_t Length = 0;
    std::uint8_t Support = 0;
    std::array<std::pair<std::uint8_t, std::uint8_t>, MaxSupport> Moves{};
  };

  void FindBases(std::stop_token stop);
  void Conjugate(std::stop_token stop);
  std::vector<int> StepsOf(const TMacro& macro) const;
  int HomeCount(const TColours& colours) const;
  // The move to make next, or nullptr when none puts more pieces home
  // than it takes away.
  const TMacro* BestMove(const TColours& colours, int outOfPlace) const;
  void IndexByMove();

  const TPuzzle& puzzle_;
  bool complete_ = true;
  std::vector<std::vector<int>> bases_;
  // Each base's effect: (from, to) for every piece it carries.
  std::vector<std::vector<std::pair<std::uint8_t, std::uint8_t>>> baseMoves_;
  std::vector<TMacro> macros_;
  // The moves that carry a piece from cell f to cell t: indices into
  // macros_, byPair_[byPairStart_[f * cells + t] ..
  // byPairStart_[f * cells + t + 1]).
  std::vector<std::uint32_t> byPairStart_;
  std::vector<std::uint32_t> byPair_;
  std::vector<std::vector<int>> homeCells_; // by colour: the cells of its row
};

} // namespace solver
