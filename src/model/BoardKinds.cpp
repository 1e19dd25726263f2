/*
 * Decides which cells each rotation centre of a board turns, and in what order. A WireRings
 * override picks either one small shape for the whole inner grid or a hand-placed list per level;
 * both go through AddShape, which turns a shape into cell positions, and AddToRing, which stores
 * the cell pointers in the centre's ring. The cells and centres must exist before wiring starts.
 * The order within a ring matters as much as its members, because a turn passes contents from each
 * position to the next.
 */
#include "model/BoardKinds.h"

#include <initializer_list>
#include <utility>

namespace {

// Ring shapes around the corner shared by the cells (r, c), (r, c+1),
// (r+1, c) and (r+1, c+1). All but Zigzag run clockwise from the leftmost
// cell of the ring's top row; Zigzag lists a 2 x 2 block in reading order.
enum class RingShape { Square, Zigzag, Wide, Tall, Octagon, Slash, Backslash };

struct TRingSpec {
  int Row;
  int Col;
  RingShape Shape;
};

// Appends cells to the ring of the centre at (row, col).
void AddToRing(TBoard& board, int row, int col, std::initializer_list<std::pair<int, int>> cells) {
  // Neither lookup is checked here, and CellAt and CentreAt give nullptr outside the grid, so a
  // shape has to fit on the board around its centre. Entries are appended, so wiring the same
  // centre twice would lengthen its ring.
  TBtn* centre = board.CentreAt(row, col);
  for (auto [r, c] : cells)
    centre->Ring.push_back(board.CellAt(r, c));
}

// The shape sets how far a centre must stay from the edge. Square and Zigzag need one more row and
// column after (r, c). Wide also needs columns c - 1 to c + 2, Tall rows r - 1 to r + 2, and the
// last three shapes need both.
void AddShape(TBoard& board, int r, int c, RingShape shape) {
  switch (shape) {
  case RingShape::Square:
    AddToRing(board, r, c, {{r, c}, {r, c + 1}, {r + 1, c + 1}, {r + 1, c}});
    break;
  case RingShape::Zigzag:
    // A block a b / c d becomes d a / b c after one Advance, where Square would give c a / d b.
    AddToRing(board, r, c, {{r, c}, {r, c + 1}, {r + 1, c}, {r + 1, c + 1}});
    break;
  case RingShape::Wide:
    AddToRing(board, r, c,
              {{r, c - 1},
               {r, c},
               {r, c + 1},
               {r, c + 2},
               {r + 1, c + 2},
               {r + 1, c + 1},
               {r + 1, c},
               {r + 1, c - 1}});
    break;
  case RingShape::Tall:
    AddToRing(board, r, c,
              {{r - 1, c},
               {r - 1, c + 1},
               {r, c + 1},
               {r + 1, c + 1},
               {r + 2, c + 1},
               {r + 2, c},
               {r + 1, c},
               {r, c}});
    break;
  case RingShape::Octagon:
    // At (2, 2) this is (1,2), (1,3), (2,4), (3,4), (4,3), (4,2), (3,1), (2,1): the inner 2 x 2
    // cells stay still.
    AddToRing(board, r, c,
              {{r - 1, c},
               {r - 1, c + 1},
               {r, c + 2},
               {r + 1, c + 2},
               {r + 2, c + 1},
               {r + 2, c},
               {r + 1, c - 1},
               {r, c - 1}});
    break;
  case RingShape::Slash:
    AddToRing(board, r, c,
              {{r - 1, c + 1},
               {r - 1, c + 2},
               {r, c + 2},
               {r + 1, c + 1},
               {r + 2, c},
               {r + 2, c - 1},
               {r + 1, c - 1},
               {r, c}});
    break;
  case RingShape::Backslash:
    // Slash mirrored left to right, but listed afresh from the top left so that it still runs
    // clockwise.
    AddToRing(board, r, c,
              {{r - 1, c - 1},
               {r - 1, c},
               {r, c + 1},
               {r + 1, c + 2},
               {r + 2, c + 2},
               {r + 2, c + 1},
               {r + 1, c},
               {r, c - 1}});
    break;
  }
}

// Every inner centre (or those with an even row + column) gets the shape;
// the centres of the last row and column have no block to turn.
void WireInnerGrid(TBoard& board, RingShape shape, bool evenOnly) {
  // Stopping one short keeps r + 1 and c + 1 on the board. A 4 x 6 grid gets 15 rings, or 8 with
  // evenOnly.
  for (int r = 1; r < board.RowCount; ++r)
    for (int c = 1; c < board.ColCount; ++c)
      if (!evenOnly || (r + c) % 2 == 0) AddShape(board, r, c, shape);
}

// A fixed layout per level; other levels get no rings.
void WireLayout(TBoard& board, std::initializer_list<TRingSpec> level1,
                std::initializer_list<TRingSpec> level2, std::initializer_list<TRingSpec> level3) {
  const std::initializer_list<TRingSpec>* layout = nullptr;
  switch (board.Level) {
  case 1: layout = &level1; break;
  case 2: layout = &level2; break;
  case 3: layout = &level3; break;
  default: return; // no rings for a level without cells
  }
  for (const TRingSpec& ring : *layout)
    AddShape(board, ring.Row, ring.Col, ring.Shape);
}

constexpr RingShape Sq = RingShape::Square;
constexpr RingShape Wd = RingShape::Wide;
constexpr RingShape Tl = RingShape::Tall;
constexpr RingShape Oc = RingShape::Octagon;
constexpr RingShape Sl = RingShape::Slash;
constexpr RingShape Bs = RingShape::Backslash;

} // namespace

void TBoard::WireRings() { WireInnerGrid(*this, RingShape::Square, false); }
void TSquareBoard::WireRings() { WireInnerGrid(*this, RingShape::Square, true); }
void TSwapBoard::WireRings() { WireInnerGrid(*this, RingShape::Zigzag, false); }
void TSemiswapBoard::WireRings() { WireInnerGrid(*this, RingShape::Zigzag, true); }

void THexagonBoard::WireRings() {
  // The squares move the cells that the octagons leave out: the octagon at (2, 2) skips (1, 1),
  // which the square at (1, 1) turns.
  WireLayout(*this, {{1, 1, Sq}, {1, 5, Sq}, {2, 2, Oc}, {2, 4, Oc}, {3, 1, Sq}, {3, 5, Sq}},
             {{1, 1, Sq},
              {1, 5, Sq},
              {2, 2, Oc},
              {2, 4, Oc},
              {4, 2, Oc},
              {4, 4, Oc},
              {5, 1, Sq},
              {5, 5, Sq}},
             {{1, 1, Sq},
              {1, 4, Sq},
              {1, 7, Sq},
              {2, 2, Oc},
              {2, 6, Oc},
              {3, 4, Oc},
              {4, 2, Oc},
              {4, 6, Oc},
              {5, 1, Sq},
              {5, 4, Sq},
              {5, 7, Sq}});
}

void TRectBoard::WireRings() {
  // At levels 1 and 3 the wide rings stay within row pairs 1-2, 3-4 and 5-6, so only the tall
  // rings carry pieces from one pair to another.
  WireLayout(*this, {{1, 2, Wd}, {1, 4, Wd}, {2, 3, Tl}, {3, 2, Wd}, {3, 4, Wd}},
             {{1, 3, Wd}, {2, 1, Tl}, {2, 5, Tl}, {3, 3, Tl}, {4, 1, Tl}, {4, 5, Tl}, {5, 3, Wd}},
             {{1, 2, Wd},
              {1, 6, Wd},
              {2, 4, Tl},
              {3, 2, Wd},
              {3, 6, Wd},
              {4, 4, Tl},
              {5, 2, Wd},
              {5, 6, Wd}});
}

void TMiscBoard::WireRings() {
  // At level 3 the octagon at (3, 4) is the only link between the six wide rings, which share no
  // cells.
  WireLayout(*this, {{1, 2, Wd}, {1, 4, Wd}, {2, 3, Oc}, {3, 2, Wd}, {3, 4, Wd}},
             {{1, 1, Sq},
              {1, 5, Sq},
              {2, 2, Tl},
              {2, 4, Tl},
              {3, 1, Tl},
              {3, 3, Oc},
              {3, 5, Tl},
              {4, 2, Tl},
              {4, 4, Tl},
              {5, 1, Sq},
              {5, 5, Sq}},
             {{1, 2, Wd}, {1, 6, Wd}, {3, 2, Wd}, {3, 4, Oc}, {3, 6, Wd}, {5, 2, Wd}, {5, 6, Wd}});
}

void TDiagBoard::WireRings() {
  // Level 1 has four rows and each of these shapes is four high, so row 2 is the only one where
  // they fit.
  WireLayout(*this, {{2, 1, Tl}, {2, 2, Sl}, {2, 3, Oc}, {2, 4, Bs}, {2, 5, Tl}},
             {{1, 3, Wd},
              {2, 2, Bs},
              {2, 4, Sl},
              {3, 1, Tl},
              {3, 3, Oc},
              {3, 5, Tl},
              {4, 2, Sl},
              {4, 4, Bs},
              {5, 3, Wd}},
             {{1, 4, Wd},
              {2, 2, Bs},
              {2, 6, Sl},
              {3, 1, Tl},
              {3, 4, Oc},
              {3, 7, Tl},
              {4, 2, Sl},
              {4, 6, Bs},
              {5, 4, Wd}});
}

std::unique_ptr<TBoard> CreateBoard(int kind, int level, bool scramble) {
  // A new kind needs its own case here as well as a higher KindCount, or it falls through to the
  // kind 1 board.
  switch (kind) {
  case 2: return std::make_unique<TSquareBoard>(level, scramble);
  case 3: return std::make_unique<TSwapBoard>(level, scramble);
  case 4: return std::make_unique<TSemiswapBoard>(level, scramble);
  case 5: return std::make_unique<THexagonBoard>(level, scramble);
  case 6: return std::make_unique<TRectBoard>(level, scramble);
  case 7: return std::make_unique<TMiscBoard>(level, scramble);
  case 8: return std::make_unique<TDiagBoard>(level, scramble);
  default: return std::make_unique<TBoard>(level, scramble);
  }
}
