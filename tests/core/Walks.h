#pragma once
// Positions a known number of steps from solved, for the solver's tests and
// benchmarks: a walk of single steps from solved, none taking back the one
// before, is solved in at most as many steps by the walk played backwards.
// And the check of an answer: replayed on a copy of the board.
#include "model/Board.h"
#include "model/BoardKinds.h"
#include "model/Random.h"
#include "model/Turn.h"

#include <optional>
#include <vector>

namespace walks {

// Every single step of the board: each working centre, both ways, in
// reading order.
inline std::vector<TTurn> WorkingTurns(const TBoard& board) {
  std::vector<TTurn> turns;
  for (int r = 1; r <= board.RowCount; ++r)
    for (int c = 1; c <= board.ColCount; ++c)
      if (!board.CentreAt(r, c)->Ring.empty())
        for (bool advance : {false, true})
          turns.push_back({r, c, advance});
  return turns;
}

// `length` single steps from the board's position, none taking back the one
// before.
inline void Walk(TBoard& board, int length, TRandom& random) {
  const std::vector<TTurn> turns = WorkingTurns(board);
  std::optional<TTurn> last;
  for (int i = 0; i < length; ++i) {
    TTurn turn;
    do {
      turn = turns[static_cast<std::size_t>(random.Below(static_cast<int>(turns.size())))];
    } while (last && turn == Reversed(*last));
    Play(board, turn);
    last = turn;
  }
}

// Whether the turns, played on a copy of the board (of puzzle `kind`),
// solve it.
inline bool Solves(int kind, const TBoard& board, const std::vector<TTurn>& turns) {
  const auto copy = CreateBoard(kind, board.Level, false);
  copy->SetColours(board.Colours());
  for (const TTurn& turn : turns)
    if (!Play(*copy, turn)) return false;
  return copy->IsSolved();
}

} // namespace walks
