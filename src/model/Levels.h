#pragma once
// The puzzle board, its eight kinds, the scrambler, the puzzle catalogue
// and the board factory.
#include "model/Clss.h"

#include <array>
#include <initializer_list>
#include <memory>
#include <string>

// Ring shapes around the corner shared by the cells (r, c), (r, c+1),
// (r+1, c) and (r+1, c+1). All but Zigzag run clockwise from the leftmost
// cell of the ring's top row; Zigzag lists a 2 x 2 block in reading order.
enum class RingShape { Square, Zigzag, Wide, Tall, Octagon, Slash, Backslash };

struct TRingSpec {
  int Row;
  int Col;
  RingShape Shape;
};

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

  // Random turns until no row or column is too concentrated in one colour
  // and no row scores above the allowed percentage.
  void Scramble();
  // Signed turn count for a centre: -(1..n-1) twice as often as +(1..n-1).
  static int RandomTurn(const TBtn& centre);
  // Is some colour too frequent in the row (column)? With the coefficient
  // the scrambler uses for the current settings.
  bool RowConcentrated(int row) const;
  bool ColConcentrated(int col) const;
  // True when some centre's ring holds at least one cell.
  bool HasWorkingCentre() const;

protected:
  struct Deferred {};
  // For the derived kinds: they build themselves once their own wiring is
  // in place, since a base constructor cannot reach a derived override.
  TBoard(int level, Deferred) : Level(level) {}
  void Build(bool scramble);

  virtual void CreateCells();
  virtual void WireRings();

  // Appends cells to the ring of the centre at (row, col).
  void AddToRing(int row, int col, std::initializer_list<std::pair<int, int>> cells);
  void AddShape(int row, int col, RingShape shape);
  // Every inner centre (or those with an even row + column) gets the shape.
  void WireInnerGrid(RingShape shape, bool evenOnly);
  // A fixed layout per level; other levels get no rings.
  void WireLayout(std::initializer_list<TRingSpec> level1, std::initializer_list<TRingSpec> level2,
                  std::initializer_list<TRingSpec> level3);
};

// The concentration limit for a line of n cells with coefficient k, worked
// in extended precision and truncated, at most 50 (with 6 cells and k = 5 it
// is 29, not 30).
int ConcentrationLimit(int n, int k);

// The coefficient and percentage the scrambler actually uses: values with
// which some puzzle could never finish are replaced by safe ones.
int ScrambleCoefficient(int stored);
int ScramblePercent(int stored);

#define GYRE_BOARD_KIND(Name)                                                   \
  class Name : public TBoard {                                                  \
  public:                                                                       \
    Name(int level, bool scramble) : TBoard(level, Deferred{}) { Build(scramble); } \
                                                                                \
  protected:                                                                    \
    void WireRings() override;                                                  \
  };

GYRE_BOARD_KIND(TSquareBoard)   // kind 2
GYRE_BOARD_KIND(TSwapBoard)     // kind 3
GYRE_BOARD_KIND(TSemiswapBoard) // kind 4
GYRE_BOARD_KIND(THexagonBoard)  // kind 5
GYRE_BOARD_KIND(TRectBoard)     // kind 6
GYRE_BOARD_KIND(TMiscBoard)     // kind 7
GYRE_BOARD_KIND(TDiagBoard)     // kind 8

#undef GYRE_BOARD_KIND

// Catalogue entry of one puzzle at one level.
struct TLevel {
  bool Valid = false;
  std::string Group;
  std::string Name;
  std::string Caption;
};

inline constexpr int KindCount = 8;
inline constexpr int LevelCount = 3;

// The current puzzle kind and level; 0 until set.
inline int LastKind = 0;
inline int LastLevel = 0;

void GetLevelInfo(int kind, int level, TLevel& info);
void ListGroups(std::string& list);
void ListGroupPuzzles(const std::string& group, std::string& list);

// A new board of the kind's class (kind 1 and unknown kinds: TBoard),
// without touching the remembered kind and level.
std::unique_ptr<TBoard> MakeBoardOfKind(int kind, int level, bool scramble);

// A new board of the kind's class; kind or level 0 stands for the last one.
std::unique_ptr<TBoard> CreateBoard(int kind, int level, bool scramble);
