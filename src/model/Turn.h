#pragma once
// One single-step turn of a centre, as the player makes it, as undo and redo
// replay it and as the solver proposes it.
#include "model/Board.h"

struct TTurn {
  int Row = 0; // the centre, 1-based
  int Col = 0;
  // True: TBtn::Advance (the right mouse button); false: TBtn::Retreat (the
  // left button).
  bool Advance = false;

  friend bool operator==(const TTurn&, const TTurn&) = default;
};

// The turn that takes this one back.
constexpr TTurn Reversed(TTurn turn) {
  turn.Advance = !turn.Advance;
  return turn;
}

// The mouse button that makes the turn: 0 left, 1 right.
constexpr int MouseButtonOf(const TTurn& turn) { return turn.Advance ? 1 : 0; }

// Turns the centre's ring on the board; false, with nothing changed, when
// the turn names no working centre of the board.
bool Play(TBoard& board, const TTurn& turn);
