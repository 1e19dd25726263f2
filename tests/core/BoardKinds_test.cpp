/*
 * Checks the boards of the eight puzzle kinds at three levels: grid sizes, rings, turns, row
 * scores and ownership of view controls. Boards are built through CreateBoard or a concrete class,
 * left unscrambled so that each row starts in its own colour, then turned through their centres
 * and compared with tables. The EveryPuzzle tests run once per kind and level pair from the shared
 * puzzle list, while the Levels tests loop over their own cases. A CountedControl reports its
 * destruction to a counter owned by the test, so that counter has to outlive the control.
 */
#include "model/BoardKinds.h"

#include "core/Puzzles.h"
#include "core/RingTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <numeric>
#include <set>
#include <vector>

using rings::Place;

namespace {

// The board of a kind, unscrambled, without the factory's memory.
std::unique_ptr<TBoard> MakeBoard(int kind, int level) { return CreateBoard(kind, level, false); }

// Keeps the order of the ring, so a comparison with an expected list also checks the starting cell
// and the direction of a turn.
std::vector<Place> RingPlaces(const TBtn& centre) {
  std::vector<Place> places;
  for (const TPnt* cell : centre.Ring)
    places.emplace_back(cell->Row, cell->Col);
  return places;
}

// Rows count from 1 on the board but from 0 in the result: element 0 is the score of row 1.
std::vector<int> RowScores(const TBoard& board) {
  std::vector<int> scores;
  for (int r = 1; r <= board.RowCount; ++r)
    scores.push_back(board.RowScore(r));
  return scores;
}

// Cells that some turn can carry a piece between, grouped (a piece never
// leaves its group). Cells on no ring form groups of their own.
std::vector<std::set<Place>> PieceClasses(const TBoard& board) {
  // A union-find forest: a cell whose parent is itself stands for its group.
  std::map<Place, Place> parent;
  // Follows parents up to the group's root, shortening the path on the way: with a under b under
  // c, the first step hangs a directly under c. Only cells already in the map may be asked for,
  // because operator[] would silently add any other.
  std::function<Place(Place)> root = [&](Place p) {
    while (parent[p] != p)
      p = parent[p] = parent[parent[p]];
    return p;
  };
  // Each cell starts as its own root. This has to be finished before the rings are joined, and it
  // leaves a cell on no ring in a group of one.
  for (int r = 1; r <= board.RowCount; ++r)
    for (int c = 1; c <= board.ColCount; ++c)
      parent[{r, c}] = {r, c};
  for (int r = 1; r <= board.RowCount; ++r)
    for (int c = 1; c <= board.ColCount; ++c) {
      // Joining each later cell to the first is enough to connect a whole ring. Starting at 1 also
      // means that ring[0] is not touched when the ring is empty.
      const auto& ring = board.CentreAt(r, c)->Ring;
      for (std::size_t i = 1; i < ring.size(); ++i)
        parent[root({ring[i]->Row, ring[i]->Col})] = root({ring[0]->Row, ring[0]->Col});
    }
  // Calling root while walking the map is allowed: it may change parents, but the keys it meets
  // all exist already, so nothing is inserted.
  std::map<Place, std::set<Place>> groups;
  for (auto& [place, unused] : parent)
    groups[root(place)].insert(place);
  // Groups come out in the order of their root cells. Which cell ends up as root depends on the
  // order of joining, so callers should not count on a group's index.
  std::vector<std::set<Place>> result;
  for (auto& [unused, group] : groups)
    result.push_back(group);
  return result;
}

// A view control that counts its own destruction.
class CountedControl : public TViewControl {
public:
  explicit CountedControl(int& freed) : freed_(freed) {}
  ~CountedControl() override { ++freed_; }

private:
  // A reference, so the count can still be read after the control is gone.
  int& freed_;
};

class EveryPuzzle : public testing::TestWithParam<puzzles::KindLevel> {};

} // namespace

TEST(Levels, GridSizeByLevel) {
  struct Case {
    int level, rows, cols;
  };
  const Case cases[] = {{1, 4, 6}, {2, 6, 6}, {3, 6, 8}};
  for (int kind = 1; kind <= 8; ++kind)
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << "kind " << kind << " level " << c.level);
      const auto board = MakeBoard(kind, c.level);
      EXPECT_EQ(board->Level, c.level);
      EXPECT_EQ(board->RowCount, c.rows);
      EXPECT_EQ(board->ColCount, c.cols);
      for (int r = 1; r <= c.rows; ++r)
        for (int col = 1; col <= c.cols; ++col) {
          // The lookup must return the very object in the grid, at the same 1-based row and
          // column, and not merely an equal one. The null checks are ASSERTs because the lines
          // below dereference both pointers.
          const TPnt* cell = board->CellAt(r, col);
          const TBtn* centre = board->CentreAt(r, col);
          ASSERT_NE(cell, nullptr);
          ASSERT_NE(centre, nullptr);
          EXPECT_EQ(cell, board->Cells[r][col].get());
          EXPECT_EQ(centre, board->Centres[r][col].get());
          EXPECT_EQ(cell->Row, r);
          EXPECT_EQ(cell->Col, col);
          EXPECT_EQ(centre->Row, r);
          EXPECT_EQ(centre->Col, col);
          EXPECT_EQ(cell->Image, nullptr);
          EXPECT_EQ(cell->Frame, nullptr);
        }
      // Nothing outside the board, in the lookups or in the grids.
      for (auto [r, col] : {Place{0, 1}, Place{1, 0}, Place{c.rows + 1, 1}, Place{1, c.cols + 1},
                            Place{-1, -1}, Place{21, 21}}) {
        EXPECT_EQ(board->CellAt(r, col), nullptr) << r << "," << col;
        EXPECT_EQ(board->CentreAt(r, col), nullptr) << r << "," << col;
      }
      // Reads the grids directly one step past the edge, at level 1 Cells[5][1] and Centres[1][7].
      // The grids have slots there, which must stay null.
      EXPECT_EQ(board->Cells[c.rows + 1][1], nullptr);
      EXPECT_EQ(board->Centres[1][c.cols + 1], nullptr);
    }
}

TEST(Levels, LevelOutsideTheRangeGivesAnEmptySolvedBoard) {
  for (int kind = 1; kind <= 8; ++kind)
    for (int level : {0, 4, -1, 99}) {
      SCOPED_TRACE(testing::Message() << "kind " << kind << " level " << level);
      const auto board = MakeBoard(kind, level);
      // The board keeps the level it was asked for even though it has no cells for it.
      EXPECT_EQ(board->Level, level);
      EXPECT_EQ(board->RowCount, 0);
      EXPECT_EQ(board->ColCount, 0);
      EXPECT_EQ(board->CellAt(1, 1), nullptr);
      EXPECT_EQ(board->CentreAt(1, 1), nullptr);
      EXPECT_EQ(board->Cells[1][1], nullptr);
      EXPECT_EQ(board->Centres[1][1], nullptr);
      // With no rows there is nothing out of place, so the board counts as solved; having no
      // working centre sets it apart from a playable solved board.
      EXPECT_TRUE(board->IsSolved());
      EXPECT_FALSE(board->HasWorkingCentre());
    }
}

TEST_P(EveryPuzzle, NewBoardIsSolvedWithRowColours) {
  const auto [kind, level] = GetParam();
  const auto board = MakeBoard(kind, level);
  for (int r = 1; r <= board->RowCount; ++r) {
    for (int c = 1; c <= board->ColCount; ++c)
      EXPECT_EQ(board->CellAt(r, c)->Colour, r);
    EXPECT_EQ(board->RowScore(r), 100);
  }
  EXPECT_TRUE(board->IsSolved());
  EXPECT_TRUE(board->HasWorkingCentre());
}

TEST_P(EveryPuzzle, EveryCentreHasExactlyItsRing) {
  const auto [kind, level] = GetParam();
  const auto board = MakeBoard(kind, level);
  const rings::Layout expected = rings::Expected(kind, level);
  // An empty table would expect each centre to have an empty ring, and a board without any rings
  // would then pass.
  ASSERT_FALSE(expected.empty());
  for (int r = 1; r <= board->RowCount; ++r)
    for (int c = 1; c <= board->ColCount; ++c) {
      SCOPED_TRACE(testing::Message() << "centre " << r << "," << c);
      const TBtn& centre = *board->CentreAt(r, c);
      const auto it = expected.find({r, c});
      if (it == expected.end()) {
        // A centre missing from the table still exists on the board, but must have no ring.
        EXPECT_TRUE(centre.Ring.empty());
        continue;
      }
      EXPECT_EQ(RingPlaces(centre), it->second);
      // The ring holds the board's own cells, each once.
      std::set<const TPnt*> distinct(centre.Ring.begin(), centre.Ring.end());
      EXPECT_EQ(distinct.size(), centre.Ring.size());
      for (const TPnt* cell : centre.Ring)
        EXPECT_EQ(cell, board->CellAt(cell->Row, cell->Col));
    }
}

// Every working centre: n turns of an n-cell ring bring every piece and
// its picture back, and no fewer do.
TEST_P(EveryPuzzle, FullCircleOfTurnsRestoresEveryRing) {
  const auto [kind, level] = GetParam();
  const auto board = MakeBoard(kind, level);
  // Declared before the pictures so that it is destroyed after them: their destructors still write
  // to it.
  int freed = 0;
  std::vector<std::unique_ptr<CountedControl>> pictures;
  for (int r = 1; r <= board->RowCount; ++r)
    for (int c = 1; c <= board->ColCount; ++c) {
      // Cells of one row share a colour, so colours alone could miss a piece that moved within its
      // row. A distinct picture in each cell makes every move visible.
      pictures.push_back(std::make_unique<CountedControl>(freed));
      board->CellAt(r, c)->Image = pictures.back().get();
    }
  // Records colour and picture together in fixed row order, so two snapshots are equal only if
  // each piece is back in its cell with its picture.
  auto snapshot = [&] {
    std::vector<std::pair<int, const TViewControl*>> contents;
    for (int r = 1; r <= board->RowCount; ++r)
      for (int c = 1; c <= board->ColCount; ++c)
        contents.emplace_back(board->CellAt(r, c)->Colour, board->CellAt(r, c)->Image);
    return contents;
  };
  const auto start = snapshot();
  for (int r = 1; r <= board->RowCount; ++r)
    for (int c = 1; c <= board->ColCount; ++c) {
      TBtn& centre = *board->CentreAt(r, c);
      const int n = static_cast<int>(centre.Ring.size());
      if (n == 0) continue;
      SCOPED_TRACE(testing::Message() << "centre " << r << "," << c);
      for (int i = 1; i <= n; ++i) {
        centre.Advance();
        // Compares two truth values, so it checks both halves at once: for a ring of 4, turns 1 to
        // 3 must differ from the start and turn 4 must match it.
        EXPECT_EQ(snapshot() == start, i == n) << "after " << i << " advances";
      }
      // The advances have just restored the start, so the retreats begin from the same state, and
      // so does the next centre.
      for (int i = 1; i <= n; ++i) {
        centre.Retreat();
        EXPECT_EQ(snapshot() == start, i == n) << "after " << i << " retreats";
      }
    }
  // The pictures stay owned here, not by the board.
  for (int r = 1; r <= board->RowCount; ++r)
    for (int c = 1; c <= board->ColCount; ++c)
      board->CellAt(r, c)->Image = nullptr;
}

// Gives each EveryPuzzle test one run per entry of the list. A TEST_P added to this fixture is
// covered without further registration.
INSTANTIATE_TEST_SUITE_P(AllKindsAndLevels, EveryPuzzle, testing::ValuesIn(puzzles::From()),
                         puzzles::Name);

TEST(Levels, WorkingCentreCounts) {
  // kind -> working centres at levels 1, 2, 3
  const std::map<int, std::vector<int>> counts = {
      {1, {15, 25, 35}}, {2, {8, 13, 18}}, {3, {15, 25, 35}}, {4, {8, 13, 18}},
      {5, {6, 8, 11}},   {6, {5, 7, 8}},   {7, {5, 11, 7}},   {8, {5, 9, 9}},
  };
  for (const auto& [kind, perLevel] : counts)
    for (int level = 1; level <= 3; ++level) {
      const auto board = MakeBoard(kind, level);
      int working = 0;
      for (int r = 1; r <= board->RowCount; ++r)
        for (int c = 1; c <= board->ColCount; ++c)
          working += !board->CentreAt(r, c)->Ring.empty();
      EXPECT_EQ(working, perLevel[level - 1]) << "kind " << kind << " level " << level;
    }
}

TEST(Levels, RowScoreIsTruncatedPercent) {
  struct Case {
    int level;
    std::vector<int> scores; // with 0, 1, 2, ... cells of the row's colour
  };
  // The fraction is cut off, not rounded: 1 of 6 is 16.67 and gives 16, 7 of 8 is 87.5 and gives
  // 87. So 100 appears only for a full row.
  const Case cases[] = {
      {1, {0, 16, 33, 50, 66, 83, 100}},
      {3, {0, 12, 25, 37, 50, 62, 75, 87, 100}},
  };
  for (const auto& c : cases) {
    TBoard board(c.level, false);
    // Fills row 2 from the left with its own colour and the rest with colour 3. The other rows
    // stay complete, so row 2 alone decides whether the board is solved.
    for (int own = 0; own <= board.ColCount; ++own) {
      for (int col = 1; col <= board.ColCount; ++col)
        board.CellAt(2, col)->Colour = col <= own ? 2 : 3;
      EXPECT_EQ(board.RowScore(2), c.scores[static_cast<std::size_t>(own)])
          << "level " << c.level << ", " << own << " own cells";
      EXPECT_EQ(board.IsSolved(), own == board.ColCount);
    }
  }
}

// One turn on the solved board: the cells that change, and the row scores.
TEST(Levels, OneTurnOnTheSolvedBoard) {
  struct Change {
    int row, col, colour;
  };
  struct Case {
    int kind, level, row, col;
    bool advance;
    // A listed cell may keep its colour, as {1, 2, 1} does in the first case.
    std::vector<Change> changes; // empty: only the scores are checked
    std::vector<int> scores;
  };
  // In the first case the four cells, taken clockwise from 1,1, hold 1, 1, 2, 2 and become 2, 1,
  // 1, 2. Rows 1 and 2 each keep five of six own cells, which scores 83. The last case is on eight
  // columns, where one foreign cell gives 87 and two give 75.
  const Case cases[] = {
      {1, 1, 1, 1, true, {{1, 1, 2}, {1, 2, 1}, {2, 2, 1}, {2, 1, 2}}, {83, 83, 100, 100}},
      {1, 1, 1, 1, false, {{1, 1, 1}, {1, 2, 2}, {2, 2, 2}, {2, 1, 1}}, {83, 83, 100, 100}},
      {2, 1, 2, 4, true, {{2, 4, 3}, {2, 5, 2}, {3, 5, 2}, {3, 4, 3}}, {100, 83, 83, 100}},
      {3, 1, 1, 1, true, {{1, 1, 2}, {1, 2, 1}, {2, 1, 1}, {2, 2, 2}}, {83, 83, 100, 100}},
      {4, 1, 2, 4, false, {{2, 4, 2}, {2, 5, 3}, {3, 4, 3}, {3, 5, 2}}, {100, 83, 83, 100}},
      {5,
       1,
       2,
       2,
       true,
       {{1, 2, 2}, {1, 3, 1}, {2, 4, 1}, {3, 4, 2}, {4, 3, 3}, {4, 2, 4}, {3, 1, 4}, {2, 1, 3}},
       {83, 66, 66, 83}},
      {6,
       1,
       2,
       3,
       true,
       {{1, 3, 2}, {2, 3, 3}, {2, 4, 1}, {3, 3, 4}, {3, 4, 2}, {4, 4, 3}},
       {83, 66, 66, 83}},
      {8,
       1,
       2,
       2,
       true,
       {{1, 3, 2}, {2, 2, 3}, {2, 4, 1}, {3, 1, 4}, {3, 3, 2}, {4, 2, 3}},
       {83, 66, 66, 83}},
      {7, 2, 3, 3, true, {}, {100, 83, 66, 66, 83, 100}},
      {6, 3, 4, 4, false, {}, {100, 100, 87, 75, 75, 87}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " level " << c.level << " centre "
                                    << c.row << "," << c.col);
    const auto board = MakeBoard(c.kind, c.level);
    TBtn& centre = *board->CentreAt(c.row, c.col);
    c.advance ? centre.Advance() : centre.Retreat();
    // Without this test an empty list would claim that the turn changed no cell at all.
    if (!c.changes.empty())
      for (int r = 1; r <= board->RowCount; ++r)
        for (int col = 1; col <= board->ColCount; ++col) {
          int expected = r; // unchanged cells keep their row's colour
          for (const Change& ch : c.changes)
            if (ch.row == r && ch.col == col) expected = ch.colour;
          EXPECT_EQ(board->CellAt(r, col)->Colour, expected) << "cell " << r << "," << col;
        }
    EXPECT_EQ(RowScores(*board), c.scores);
    EXPECT_FALSE(board->IsSolved());
  }
}

TEST(Levels, TurnsKeepEveryColourCount) {
  for (int kind = 1; kind <= 8; ++kind) {
    const auto board = MakeBoard(kind, 3);
    for (int r = 1; r <= board->RowCount; ++r)
      for (int c = 1; c <= board->ColCount; ++c) {
        board->CentreAt(r, c)->Advance();
        // Mixes in a second centre, chosen to stay on the 6 by 8 board: c from 1 to 8 gives rows
        // 2, 3, 4, 5, 6, 1, 2, 3, and r is at most 6, a valid column.
        board->CentreAt(c % board->RowCount + 1, r)->Retreat();
      }
    auto colours = board->Colours();
    std::sort(colours.begin(), colours.end());
    // Built already sorted: eight 1s, then eight 2s, up to eight 6s, 48 in all. Sorting the
    // board's colours first makes the comparison independent of where the pieces lie.
    std::vector<int> expected;
    for (int colour = 1; colour <= board->RowCount; ++colour)
      expected.insert(expected.end(), static_cast<std::size_t>(board->ColCount), colour);
    EXPECT_EQ(colours, expected) << "kind " << kind;
  }
}

TEST(Levels, HexagonCellsFallIntoTwoClassesAtLevelsOneAndTwo) {
  const std::set<Place> level1Class = {{1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 2}, {2, 4},
                                       {3, 1}, {3, 2}, {3, 4}, {4, 1}, {4, 2}, {4, 3}};
  // The temporary board may vanish after the call, since the classes hold places and not pointers
  // to cells.
  const auto classes1 = PieceClasses(THexagonBoard(1, false));
  ASSERT_EQ(classes1.size(), 2u);
  // Either index is accepted because the order of the classes follows their roots. The two classes
  // share out all 24 cells, so finding one of them fixes the other.
  EXPECT_TRUE(classes1[0] == level1Class || classes1[1] == level1Class);
  EXPECT_EQ(classes1[0].size(), 12u);

  const auto classes2 = PieceClasses(THexagonBoard(2, false));
  ASSERT_EQ(classes2.size(), 2u);
  EXPECT_EQ(classes2[0].size(), 18u);
  EXPECT_EQ(classes2[1].size(), 18u);
}

TEST(Levels, HexagonLevelThreeLeavesFourCellsOffEveryRing) {
  const THexagonBoard board(3, false);
  std::set<Place> onRing;
  for (int r = 1; r <= board.RowCount; ++r)
    for (int c = 1; c <= board.ColCount; ++c)
      for (const TPnt* cell : board.CentreAt(r, c)->Ring)
        onRing.insert({cell->Row, cell->Col});
  // The complement of the cells on rings: 4 of 48, whose pieces can never move.
  std::set<Place> offRing;
  for (int r = 1; r <= board.RowCount; ++r)
    for (int c = 1; c <= board.ColCount; ++c)
      if (!onRing.count({r, c})) offRing.insert({r, c});
  EXPECT_EQ(offRing, (std::set<Place>{{2, 3}, {2, 6}, {5, 3}, {5, 6}}));
}

TEST(Levels, LargeRingKindsConnectEveryCell) {
  for (int kind = 6; kind <= 8; ++kind)
    for (int level = 1; level <= 3; ++level) {
      const auto board = MakeBoard(kind, level);
      const auto classes = PieceClasses(*board);
      // One class also proves that no cell is off the rings, as such a cell would form a class of
      // its own.
      ASSERT_EQ(classes.size(), 1u) << "kind " << kind << " level " << level;
      EXPECT_EQ(classes[0].size(), static_cast<std::size_t>(board->RowCount * board->ColCount));
    }
}

TEST(Levels, DestroyingTheBoardFreesEachViewControlOnce) {
  // Both counters live outside the block, because the board's destructor runs at its end and they
  // are read afterwards.
  int freed = 0;
  int made = 0;
  {
    TRectBoard board(1, false);
    for (int r = 1; r <= board.RowCount; ++r)
      for (int c = 1; c <= board.ColCount; ++c) {
        // Leaves out 8 of the 24 cells. The other 16 get a picture and the 8 of them in odd
        // columns also a frame, so 24 controls are made.
        if ((r + c) % 3 == 0) continue; // some cells never get their controls
        board.CellAt(r, c)->Image = new CountedControl(freed);
        ++made;
        if (c % 2 == 0) continue; // and some only a picture
        board.CellAt(r, c)->Frame = new CountedControl(freed);
        ++made;
      }
    // Pictures travel: the board must free them wherever they ended up.
    board.CentreAt(2, 3)->Advance();
    board.CentreAt(1, 2)->Retreat();
    // A turn only passes pictures from cell to cell and must not delete one.
    EXPECT_EQ(freed, 0);
  }
  EXPECT_GT(made, 20);
  // A leaked control would leave the count too low, and one freed twice could push it too high.
  EXPECT_EQ(freed, made);
}
