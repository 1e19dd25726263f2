#include "model/RingSense.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

struct SenseCase {
  const char* shape;
  std::vector<std::pair<int, int>> cells; // (row, col) in ring order
  TRingSense advance;
};

TRingSense SenseOf(const std::vector<std::pair<int, int>>& cells) {
  std::vector<std::unique_ptr<TPnt>> owned;
  TBtn centre(4, 3);
  for (auto [row, col] : cells) {
    owned.push_back(std::make_unique<TPnt>(col, row, 1));
    centre.Ring.push_back(owned.back().get());
  }
  return AdvanceSense(centre);
}

TEST(RingSense, TheWayAdvanceTurnsFollowsTheRingsPathOnTheScreen) {
  const SenseCase cases[] = {
      // Along the top to the right, then down: clockwise with rows downwards.
      {"square", {{3, 4}, {3, 5}, {4, 5}, {4, 4}}, TRingSense::Clockwise},
      {"square backwards", {{3, 4}, {4, 4}, {4, 5}, {3, 5}}, TRingSense::Anticlockwise},
      {"square from another cell", {{4, 5}, {4, 4}, {3, 4}, {3, 5}}, TRingSense::Clockwise},
      {"wide",
       {{3, 3}, {3, 4}, {3, 5}, {3, 6}, {4, 6}, {4, 5}, {4, 4}, {4, 3}},
       TRingSense::Clockwise},
      {"octagon",
       {{2, 4}, {2, 5}, {3, 6}, {4, 6}, {5, 5}, {5, 4}, {4, 3}, {3, 3}},
       TRingSense::Clockwise},
      // A 2 x 2 block in reading order crosses itself: no one way round.
      {"zigzag", {{3, 4}, {3, 5}, {4, 4}, {4, 5}}, TRingSense::Neither},
      {"two cells", {{3, 4}, {3, 5}}, TRingSense::Neither},
      {"empty", {}, TRingSense::Neither},
  };
  for (const SenseCase& c : cases)
    EXPECT_EQ(SenseOf(c.cells), c.advance) << c.shape;
}

} // namespace
