/*
 * Carries a turn out as one Advance or Retreat of its centre.
 */
#include "model/Turn.h"

bool Play(TBoard& board, const TTurn& turn) {
  TBtn* centre = board.CentreAt(turn.Row, turn.Col);
  if (!centre || centre->Ring.empty()) return false;
  if (turn.Advance)
    centre->Advance();
  else
    centre->Retreat();
  return true;
}
