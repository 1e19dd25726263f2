#pragma once
// The solver: the turns that bring a position back to the solved board.
// It works on a detached copy of the position (TPosition), so that the
// window can hand it to a worker thread and play on meanwhile; the answer
// names centres and directions, to be replayed with TBtn::Advance and
// TBtn::Retreat on the board the position was taken from.
#include "model/Board.h"
#include "model/Turn.h"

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
// std::nullopt when `stop` was requested before the end, or when no
// sequence of turns can solve the position.
std::optional<std::vector<TSolveStep>> Solve(const TPosition& position, std::stop_token stop = {});
