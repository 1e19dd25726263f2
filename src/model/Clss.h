#pragma once
// Cells and rotation centres: the smallest objects of the puzzle model.
// A turn never moves cells, only their contents (colour and picture).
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

  // Contents at position i move to i + 1, the last to position 0.
  virtual void Advance();
  // Contents at position i move to i - 1, position 0 to the last.
  virtual void Retreat();
};
