#pragma once
// The solver: the turns that bring a position back to the solved board.
// It works on a detached copy of the position (TPosition), so that the
// window can hand it to a worker thread and play on meanwhile; the answer
// names centres and directions, to be replayed with TBtn::Advance and
// TBtn::Retreat on the board the position was taken from.
#include "model/Board.h"
#include "model/Turn.h"

#include <functional>
#include <optional>
#include <stop_token>
#include <vector>

// The solver answers in the turns the player makes (model/Turn.h).
using TSolveStep = TTurn;

// One working centre: its place and its ring, position 0 first, as cell
// indices (see TPosition::Index).
struct TPositionRing {
  int Row = 0;
  int Col = 0;
  std::vector<int> Cells;
};

// A board position detached from the board: a plain copyable value, safe
// to hand to another thread (no pointers into the board).
struct TPosition {
  int Rows = 0;
  int Cols = 0;
  // The colour of every cell in reading order: Colours[Index(r, c)].
  std::vector<int> Colours;
  // The centres with a non-empty ring, in reading order of the centres.
  std::vector<TPositionRing> Rings;

  // The index of the cell at (row, col), both 1-based.
  int Index(int row, int col) const { return (row - 1) * Cols + (col - 1); }
};

TPosition CapturePosition(const TBoard& board);

// The turns that solve the position, in order (empty when already solved);
// std::nullopt when `stop` was requested before the end, when no sequence
// of turns can solve the position, or at once when the position is no
// board of a size the solver takes (solver/SolverPuzzle.h: Workable).
//
// The answer comes in two stages. A quick one first: a beam search whose
// end is exact, finished by the endgame's moves and 3-cycles (about ten
// milliseconds). Then that way is made shorter: a wider search from the
// start, then searches from positions along the way, each spliced in where
// it reaches solved sooner, until no position is left to try or a fixed
// amount of work is spent (up to about eight times the quick stage's,
// eleven on the boards of big rings whose guide reads near tables; on
// the hexagon board of 4 x 6 cells the answer is then a shortest one). The
// work is counted in positions, never in time, so the same position always
// gets the same answer, on any machine and under any load.
std::optional<std::vector<TSolveStep>> Solve(const TPosition& position, std::stop_token stop = {});

// Hands over the quick answer as soon as it is found.
using TFirstAnswer = std::function<void(const std::vector<TSolveStep>&)>;

// Solve, telling `first` the quick answer (on the calling thread, before
// the improvement starts) so that a player need not wait for the final
// one. The final answer, returned, is never longer than the quick one; it
// is the same as Solve's. `first` is not called when the position is
// already solved, cannot be solved, or the stop came before the quick
// answer was found. A stop during the improvement gives std::nullopt, as
// for Solve: whoever wants to keep the quick answer has it from `first`.
std::optional<std::vector<TSolveStep>> Solve(const TPosition& position, std::stop_token stop,
                                             const TFirstAnswer& first);

// The quick answer alone, without the improvement (what `first` is told).
std::optional<std::vector<TSolveStep>> SolveQuickly(const TPosition& position,
                                                    std::stop_token stop = {});
