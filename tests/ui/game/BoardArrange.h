#pragma once
// Puts a board one turn from solved, as a player who has nearly solved it
// would leave it: every row its own colour, then the given centre turned
// forward, and every piece picture standing on its cell. A left click on
// that centre then solves the board.
#include "game/BoardView.h"
#include "model/Board.h"

#include <QWidget>

#include <map>
#include <vector>

inline void ArrangeOneTurnFromSolved(TBoard& board, TBtn& centre) {
  std::map<int, std::vector<TViewControl*>> byColour;
  for (int r = 1; r <= board.RowCount; ++r)
    for (int c = 1; c <= board.ColCount; ++c)
      if (board.CellAt(r, c)->Colour != 0)
        byColour[board.CellAt(r, c)->Colour].push_back(board.CellAt(r, c)->Image);
  for (int r = 1; r <= board.RowCount; ++r)
    for (int c = 1; c <= board.ColCount; ++c) {
      TPnt* cell = board.CellAt(r, c);
      if (cell->Colour == 0) continue; // outside the puzzle's shape
      cell->Colour = r;
      cell->Image = byColour[r].back();
      byColour[r].pop_back();
    }
  centre.Advance();
  for (int r = 1; r <= board.RowCount; ++r)
    for (int c = 1; c <= board.ColCount; ++c)
      if (auto* picture = dynamic_cast<QWidget*>(board.CellAt(r, c)->Image))
        picture->move(PieceOrigin(c), PieceOrigin(r));
}
