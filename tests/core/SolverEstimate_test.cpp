// The improvement's estimate on boards of big rings: each colour's
// arrangements near home are read from a table of their fewest steps home,
// checked here against a breadth-first search of the test's own over that
// colour's cells alone.
#include "core/Walks.h"

#include "model/BoardKinds.h"
#include "model/Random.h"
#include "solver/Solver.h"
#include "solver/SolverEstimate.h"
#include "solver/SolverPuzzle.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <vector>

namespace {

using namespace walks;

// The cells of one colour, a bit per cell index.
std::uint64_t CellsOf(const std::vector<int>& colours, int colour) {
  std::uint64_t cells = 0;
  for (std::size_t cell = 0; cell < colours.size(); ++cell)
    if (colours[cell] == colour) cells |= 1ULL << cell;
  return cells;
}

// The fewest steps that bring the pieces on `cells` into the row of
// `colour`, the other pieces ignored; -1 when more than `depth`.
int ColourDistance(const solver::TPuzzle& puzzle, const TPosition& solved, int colour,
                   std::uint64_t cells, int depth) {
  const std::uint64_t home = CellsOf(solved.Colours, colour);
  std::map<std::uint64_t, int> met{{home, 0}};
  std::vector<std::uint64_t> layer{home};
  for (int d = 0; d <= depth; ++d) {
    if (met.contains(cells)) return met.at(cells);
    std::vector<std::uint64_t> next;
    for (std::uint64_t from : layer)
      for (int step = 0; step < static_cast<int>(puzzle.Steps().size()); ++step) {
        std::uint64_t to = from;
        for (auto [a, b] : puzzle.Steps()[static_cast<std::size_t>(step)].Moves)
          to &= ~(1ULL << a);
        for (auto [a, b] : puzzle.Steps()[static_cast<std::size_t>(step)].Moves)
          if (from >> a & 1) to |= 1ULL << b;
        if (met.emplace(to, d + 1).second) next.push_back(to);
      }
    layer.swap(next);
  }
  return -1;
}

// Positions a few steps from solved, where every colour is within the
// tables: the estimate is the sum of the colours' own fewest steps home.
// The 6 x 6 Rect and Diagonal boards and the 6 x 8 Diagonal board, the
// three of the longest answers before the tables.
TEST(SolverNearTables, NearHomeTheEstimateIsTheSumOfEachColoursFewestSteps) {
  constexpr int WalkLength = 3;
  for (const auto& [kind, level] : {std::pair{6, 2}, std::pair{8, 2}, std::pair{8, 3}}) {
    const auto solvedBoard = CreateBoard(kind, level, false);
    const TPosition solved = CapturePosition(*solvedBoard);
    const solver::TPuzzle puzzle(solved);
    const solver::TEstimate guide(puzzle, {}, true);
    ASSERT_TRUE(guide.Complete());
    ASSERT_GT(guide.TableCount(), 0);
    TRandom random(7);
    for (int walk = 0; walk < 8; ++walk) {
      SCOPED_TRACE(testing::Message() << kind << "/" << level << " walk " << walk);
      const auto board = CreateBoard(kind, level, false);
      Walk(*board, 1 + walk % WalkLength, random);
      const TPosition position = CapturePosition(*board);
      int sum = 0;
      for (int colour = 1; colour <= position.Rows; ++colour) {
        const int distance =
            ColourDistance(puzzle, solved, colour, CellsOf(position.Colours, colour), WalkLength);
        ASSERT_GE(distance, 0);
        sum += distance;
      }
      const auto colours = *puzzle.Admit(position.Colours);
      std::vector<std::uint64_t> masks(static_cast<std::size_t>(guide.TableCount()));
      std::vector<std::uint8_t> values(masks.size());
      EXPECT_EQ(guide.Start(colours.data(), masks.data(), values.data()), sum);
    }
  }
}

// The search estimates a step's position from its parent's, near home and
// far from it alike: that must be the estimate the position has itself.
TEST(SolverNearTables, TheEstimateAfterAStepIsThatOfThePositionItLeadsTo) {
  for (const auto& [kind, level] : {std::pair{7, 2}, std::pair{8, 3}}) {
    const auto solvedBoard = CreateBoard(kind, level, false);
    const solver::TPuzzle puzzle(CapturePosition(*solvedBoard));
    const solver::TEstimate guide(puzzle, {}, true);
    const std::size_t tables = static_cast<std::size_t>(guide.TableCount());
    TRandom random(11);
    for (int length : {2, 6, 30}) {
      SCOPED_TRACE(testing::Message() << kind << "/" << level << " walk of " << length);
      const auto board = CreateBoard(kind, level, false);
      Walk(*board, length, random);
      const auto colours = *puzzle.Admit(CapturePosition(*board).Colours);
      std::vector<std::uint64_t> masks(tables);
      std::vector<std::uint8_t> values(tables);
      const int estimate = guide.Start(colours.data(), masks.data(), values.data());
      for (int step = 0; step < static_cast<int>(puzzle.Steps().size()); ++step) {
        std::uint64_t key = puzzle.KeyOf(colours);
        const int after =
            guide.After(step, colours.data(), masks.data(), values.data(), estimate, key);
        auto next = colours;
        puzzle.Apply(step, next);
        std::vector<std::uint64_t> nextMasks(tables);
        std::vector<std::uint8_t> nextValues(tables);
        EXPECT_EQ(after, guide.Start(next.data(), nextMasks.data(), nextValues.data()));
        EXPECT_EQ(key, puzzle.KeyOf(next));
        auto followed = masks;
        auto followedValues = values;
        guide.Follow(step, colours.data(), followed.data(), followedValues.data());
        EXPECT_EQ(followed, nextMasks);
        EXPECT_EQ(followedValues, nextValues);
      }
    }
  }
}

} // namespace
