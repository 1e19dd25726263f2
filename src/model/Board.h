#pragma once
// The puzzle board: the grid of cells with one rotation centre per
// position, the solved start position, the row score and the solved test.
// The board is puzzle kind 1; the other kinds (model/BoardKinds.h) differ
// only in their ring wiring. Colours are row numbers: in the solved
// position row r holds colour r, so a board has RowCount colours.
#include "model/Cells.h"

#include <array>
#include <memory>
#include <vector>

inline constexpr int LevelCount = 3;

struct TGridSize {
  int Rows = 0;
  int Cols = 0;
};

// The grid of a level: 4 x 6, 6 x 6 and 6 x 8 (rows x columns); 0 x 0 for
// any other level, which gives a board without cells.
TGridSize GridSize(int level);

class TBoard {
public:
  static constexpr int MaxGrid = 20;

  // Kind 1: every inner centre turns its 2 x 2 block clockwise.
  TBoard(int level, bool scramble);
  virtual ~TBoard();
  TBoard(const TBoard&) = delete;
  TBoard& operator=(const TBoard&) = delete;

  // 1-based [row][column]; only 1..RowCount x 1..ColCount are filled.
  std::array<std::array<std::unique_ptr<TPnt>, MaxGrid + 1>, MaxGrid + 1> Cells;
  std::array<std::array<std::unique_ptr<TBtn>, MaxGrid + 1>, MaxGrid + 1> Centres;
  int RowCount = 0;
  int ColCount = 0;
  int Level = 0;

  // nullptr outside the board.
  TPnt* CellAt(int row, int col) const;
  TBtn* CentreAt(int row, int col) const;

  // Whole percent of the row's cells that hold the row's own colour.
  int RowScore(int row) const;
  bool IsSolved() const;
  // The cells' colours in reading order, row by row; SetColours puts such
  // a list back (only the colours: the pictures are the view's to move).
  std::vector<int> Colours() const;
  void SetColours(const std::vector<int>& colours);
  // True when some centre's ring holds at least one cell.
  bool HasWorkingCentre() const;

  // The scrambler's operations, with the program's stored settings and its
  // clock-seeded generator; they live with the scrambler
  // (model/Scrambler.cpp), which also takes settings and a generator of
  // the caller's choice.
  //
  // Random turns until no row or column is too concentrated in one colour
  // and no row scores above the allowed percentage.
  void Scramble();
  // Signed turn count for a centre: -(1..n-1) twice as often as +(1..n-1);
  // the scrambler makes |T| + 1 single steps for a count T.
  static int RandomTurn(const TBtn& centre);
  // Is some colour too frequent in the row (column)? With the coefficient
  // the scrambler uses for the stored settings.
  bool RowConcentrated(int row) const;
  bool ColConcentrated(int col) const;

protected:
  struct Deferred {};
  // For the derived kinds: they build themselves once their own wiring is
  // in place, since a base constructor cannot reach a derived override.
  TBoard(int level, Deferred) : Level(level) {}
  void Build(bool scramble);

  virtual void CreateCells();
  // Kind 1's wiring is with the other kinds' (model/BoardKinds.cpp).
  virtual void WireRings();
};
