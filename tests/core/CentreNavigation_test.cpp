#include "model/BoardKinds.h"
#include "model/CentreNavigation.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

namespace {

using Place = std::pair<int, int>; // row, column

Place PlaceOf(const TBtn* centre) { return centre ? Place{centre->Row, centre->Col} : Place{0, 0}; }

TEST(CentreNavigation, ArrowsStepToTheNearestCentreAheadOrStay) {
  struct Case {
    int kind, level;
    Place from;
    TDirection direction;
    Place to; // {0, 0}: the selection stays
  };
  const Case cases[] = {
      // Every inner centre: one step along the grid.
      {1, 1, {2, 3}, TDirection::Right, {2, 4}},
      {1, 1, {2, 3}, TDirection::Up, {1, 3}},
      {1, 1, {1, 3}, TDirection::Up, {0, 0}},
      {1, 1, {3, 5}, TDirection::Right, {0, 0}},
      {1, 1, {3, 5}, TDirection::Down, {0, 0}},
      // The square kind's checkerboard: the diagonal neighbour is nearer
      // than the next centre straight ahead; of two equally near ones, the
      // one clockwise of the arrow.
      {2, 1, {1, 1}, TDirection::Right, {2, 2}},
      {2, 1, {2, 2}, TDirection::Right, {3, 3}},
      {2, 1, {2, 2}, TDirection::Down, {3, 1}},
      {2, 1, {2, 2}, TDirection::Left, {1, 1}},
      {2, 1, {2, 2}, TDirection::Up, {1, 3}},
      {2, 1, {1, 5}, TDirection::Right, {0, 0}},
      // The hexagon layout: from a corner square into the octagon beside it.
      {5, 1, {1, 1}, TDirection::Right, {2, 2}},
      {5, 1, {1, 1}, TDirection::Down, {2, 2}},
      {5, 1, {2, 2}, TDirection::Down, {3, 1}},
      {5, 1, {2, 4}, TDirection::Left, {2, 2}},
      // An X of rings: its middle is reached from every corner.
      {7, 1, {1, 2}, TDirection::Right, {2, 3}},
      {7, 1, {3, 4}, TDirection::Up, {2, 3}},
  };
  for (const Case& c : cases) {
    auto board = CreateBoard(c.kind, c.level, false);
    const TBtn* from = board->CentreAt(c.from.first, c.from.second);
    ASSERT_TRUE(from && !from->Ring.empty());
    EXPECT_EQ(PlaceOf(NeighbourCentre(*board, *from, c.direction)), c.to)
        << "kind " << c.kind << " level " << c.level << " from " << c.from.first << ","
        << c.from.second << " direction " << static_cast<int>(c.direction);
  }
}

TEST(CentreNavigation, TheSelectionStartsNearTheMiddle) {
  struct Case {
    int kind, level;
    Place middle;
  };
  const Case cases[] = {
      {1, 1, {2, 3}},
      {1, 2, {3, 3}},
      {1, 3, {3, 4}},
      // No centre at the middle corner: the nearest one, upper first.
      {2, 1, {1, 3}},
      {5, 1, {2, 2}},
      {6, 2, {3, 3}},
  };
  for (const Case& c : cases) {
    auto board = CreateBoard(c.kind, c.level, false);
    EXPECT_EQ(PlaceOf(MiddleCentre(*board)), c.middle) << "kind " << c.kind << " level " << c.level;
  }
  EXPECT_EQ(MiddleCentre(*CreateBoard(1, 0, false)), nullptr);
}

TEST(CentreNavigation, EveryWorkingCentreOfEveryPuzzleIsReachableByArrows) {
  for (int kind = 1; kind <= KindCount; ++kind)
    for (int level = 1; level <= LevelCount; ++level) {
      auto board = CreateBoard(kind, level, false);
      std::set<Place> working;
      for (int r = 1; r <= board->RowCount; ++r)
        for (int c = 1; c <= board->ColCount; ++c)
          if (!board->CentreAt(r, c)->Ring.empty()) working.insert({r, c});
      // From every centre, every other one: the arrows must never strand
      // the selection in a part of the board.
      for (const Place& start : working) {
        std::set<Place> reached{start};
        std::vector<const TBtn*> todo{board->CentreAt(start.first, start.second)};
        while (!todo.empty()) {
          const TBtn* at = todo.back();
          todo.pop_back();
          for (TDirection d :
               {TDirection::Left, TDirection::Right, TDirection::Up, TDirection::Down})
            if (const TBtn* next = NeighbourCentre(*board, *at, d);
                next && reached.insert(PlaceOf(next)).second)
              todo.push_back(next);
        }
        EXPECT_EQ(reached, working) << "kind " << kind << " level " << level << " from "
                                    << start.first << "," << start.second;
      }
    }
}

} // namespace
