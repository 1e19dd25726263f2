#pragma once
// Cells and rotation centres: the smallest objects of the puzzle model.
// TPnt is one cell of the board; TBtn is one rotation centre with its ring,
// the ordered cells that a turn of the centre moves the pieces round.
// A turn never moves cells, only their contents (colour and picture).
// Their constructors take the column before the row, unlike the board's
// CellAt(row, col) and CentreAt(row, col).
#include <vector>

// A control of the board view that a cell points at (its piece picture or
// its frame). The model only keeps and frees it; the window code draws it.
class TViewControl {
public:
  virtual ~TViewControl() = default;
};

class TPnt {
public:
  TPnt() = default; // the empty cell, used as a temporary
  TPnt(int col, int row, int colour) : Colour(colour), Col(col), Row(row) {}
  virtual ~TPnt() = default;

  // Copies the contents (colour and picture); the place stays.
  virtual void Assign(const TPnt& source);

  int Colour = 0;
  TViewControl* Image = nullptr; // travels with Colour
  TViewControl* Frame = nullptr; // belongs to the place
  int Col = 0;
  int Row = 0;
};

// Exchanges the contents of two cells.
void SwapContents(TPnt& a, TPnt& b);

// The centre at (row, col) stands at the corner shared by the cells
// (row, col), (row, col + 1), (row + 1, col) and (row + 1, col + 1), but
// its ring may reach further (up to a 4 x 4 block round that corner).
class TBtn {
public:
  TBtn(int col, int row) : Col(col), Row(row) {}
  virtual ~TBtn() = default;

  // Position 0 of the ring first; the cells belong to the board.
  std::vector<TPnt*> Ring;
  int Col = 0;
  int Row = 0;

  // The cell at a 0-based ring position; std::out_of_range outside it.
  TPnt& RingCell(int index) const;

  // Contents at position i move to i + 1, the last to position 0. Rings
  // list their cells clockwise, so this turns the pieces clockwise on
  // screen, except on the swap kinds, whose 2 x 2 rings are in reading
  // order and so make a zigzag.
  virtual void Advance();
  // Contents at position i move to i - 1, position 0 to the last.
  virtual void Retreat();
};
