/*
 * Builds a board of coloured cells and answers questions about its state. The level fixes the grid
 * size, the cells start in the solved position, the rings are wired, and only then may a scramble
 * follow. Rows and columns count from 1, and a row's number is also the colour it must hold, which
 * the scoring relies on.
 */
#include "model/Board.h"

TGridSize GridSize(int level) {
  switch (level) {
  case 1: return {4, 6};
  case 2: return {6, 6};
  case 3: return {6, 8};
  default: return {};
  }
}

TBoard::TBoard(int level, bool scramble) : Level(level) { Build(scramble); }

TBoard::~TBoard() {
  // The board owns the view controls its cells point at.
  for (int r = 1; r <= RowCount; ++r)
    for (int c = 1; c <= ColCount; ++c) {
      // Runs before the cells themselves are released, so their pointers can still be read here.
      TPnt* cell = Cells[r][c].get();
      if (!cell) continue;
      delete cell->Image;
      cell->Image = nullptr;
      delete cell->Frame;
      cell->Frame = nullptr;
    }
}

void TBoard::Build(bool scramble) {
  CreateCells();
  WireRings();
  if (scramble) Scramble();
}

void TBoard::CreateCells() {
  const TGridSize size = GridSize(Level);
  RowCount = size.Rows;
  ColCount = size.Cols;
  // The solved position: row r holds colour r.
  for (int r = 1; r <= RowCount; ++r)
    for (int c = 1; c <= ColCount; ++c) {
      // Column goes before row here, the reverse of the array indexing.
      Cells[r][c] = std::make_unique<TPnt>(c, r, r);
      Centres[r][c] = std::make_unique<TBtn>(c, r);
    }
}

TPnt* TBoard::CellAt(int row, int col) const {
  if (row < 1 || row > RowCount || col < 1 || col > ColCount) return nullptr;
  return Cells[row][col].get();
}

TBtn* TBoard::CentreAt(int row, int col) const {
  if (row < 1 || row > RowCount || col < 1 || col > ColCount) return nullptr;
  return Centres[row][col].get();
}

int TBoard::RowScore(int row) const {
  if (ColCount == 0) return 0;
  int count = 0;
  for (int c = 1; c <= ColCount; ++c)
    if (const TPnt* cell = CellAt(row, c); cell && cell->Colour == row) ++count;
  // Integer division rounds down, so 5 of 6 matches give 83 and only a full row reaches 100.
  return 100 * count / ColCount;
}

bool TBoard::IsSolved() const {
  int solvedRows = 0;
  for (int r = 1; r <= RowCount; ++r)
    if (RowScore(r) == 100) ++solvedRows;
  return solvedRows == RowCount;
}

std::vector<int> TBoard::Colours() const {
  std::vector<int> colours;
  colours.reserve(static_cast<std::size_t>(RowCount * ColCount));
  for (int r = 1; r <= RowCount; ++r)
    for (int c = 1; c <= ColCount; ++c)
      colours.push_back(Cells[r][c]->Colour);
  return colours;
}

// Reads row by row, the order Colours writes; a short list leaves the remaining cells unchanged,
// and surplus values are ignored.
void TBoard::SetColours(const std::vector<int>& colours) {
  auto next = colours.begin();
  for (int r = 1; r <= RowCount && next != colours.end(); ++r)
    for (int c = 1; c <= ColCount && next != colours.end(); ++c)
      Cells[r][c]->Colour = *next++;
}

bool TBoard::HasWorkingCentre() const {
  for (int r = 1; r <= RowCount; ++r)
    for (int c = 1; c <= ColCount; ++c)
      if (!Centres[r][c]->Ring.empty()) return true;
  return false;
}
