#include "model/BoardKinds.h"
#include "model/Random.h"
#include "solver/Solver.h"
#include "solver/SolverGoal.h"
#include "solver/SolverMacros.h"
#include "solver/SolverPuzzle.h"

#include "core/Puzzles.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

namespace {

// The kinds with rings bigger than a 2 x 2 block, where the endgame's
// moves are made.
constexpr int FirstBigRingKind = 5;

int HomeCount(const solver::TPuzzle& puzzle, const solver::TColours& colours) {
  int count = 0;
  for (int cell = 0; cell < puzzle.CellCount(); ++cell)
    count += colours[static_cast<std::size_t>(cell)] == puzzle.Target(cell);
  return count;
}

// A puzzle with its tables, made once per test.
struct Tables {
  explicit Tables(const puzzles::KindLevel& which)
      : Board(CreateBoard(which.Kind, which.Level, false)), Position(CapturePosition(*Board)),
        Puzzle(Position), Goal(Puzzle, 20'000, {}), Macros(Puzzle, {}) {}
  std::unique_ptr<TBoard> Board;
  TPosition Position;
  solver::TPuzzle Puzzle;
  solver::TGoalTable Goal;
  solver::TMacroTable Macros;

  int RandomStep(TRandom& random) const {
    return random.Below(static_cast<int>(Puzzle.Steps().size()));
  }
};

class EndgameMoves : public testing::TestWithParam<puzzles::KindLevel> {};

// Far from solved, the moves put pieces home.
TEST_P(EndgameMoves, PutPiecesHomeFarFromSolved) {
  const Tables tables(GetParam());
  ASSERT_TRUE(tables.Macros.Complete());
  ASSERT_GT(tables.Macros.Size(), 0u);
  TRandom random(41 + static_cast<std::uint64_t>(GetParam().Kind * 10 + GetParam().Level));
  for (int round = 0; round < 3; ++round) {
    solver::TColours colours = tables.Puzzle.Goal();
    for (int i = 0; i < 3000; ++i)
      tables.Puzzle.Apply(tables.RandomStep(random), colours);
    const int before = HomeCount(tables.Puzzle, colours);
    EXPECT_FALSE(tables.Macros.Improve(colours, tables.Goal).empty());
    EXPECT_GT(HomeCount(tables.Puzzle, colours), before);
  }
}

// A few pieces out of place, as a commutator of two overlapping turns led
// there by a setup of two steps leaves them: the moves always put pieces
// home, and nearly always all of them, in no more steps than it took to
// make the position. (Not always: the move that puts the most pieces home
// per step can leave two pieces to swap, which the 3-cycles then do.)
TEST_P(EndgameMoves, FinishAFewPiecesOutOfPlaceAsQuicklyAsTheyWereMade) {
  const Tables tables(GetParam());
  const solver::TPuzzle& puzzle = tables.Puzzle;
  TRandom random(43 + static_cast<std::uint64_t>(GetParam().Kind * 10 + GetParam().Level));
  constexpr int Rounds = 40;
  int finished = 0;
  for (int round = 0; round < Rounds;) {
    const int a = tables.RandomStep(random), b = tables.RandomStep(random);
    const int timesA = random.Below(2) + 1, timesB = random.Below(2) + 1;
    const int first = tables.RandomStep(random), second = tables.RandomStep(random);
    if (second == puzzle.Inverse(first)) continue;
    std::vector<int> word{first, second};
    word.insert(word.end(), static_cast<std::size_t>(timesA), a);
    word.insert(word.end(), static_cast<std::size_t>(timesB), b);
    word.insert(word.end(), static_cast<std::size_t>(timesA), puzzle.Inverse(a));
    word.insert(word.end(), static_cast<std::size_t>(timesB), puzzle.Inverse(b));
    word.insert(word.end(), {puzzle.Inverse(second), puzzle.Inverse(first)});
    // The word carries a piece for every cell whose own mark moves.
    solver::TColours marks(static_cast<std::size_t>(puzzle.CellCount()));
    std::iota(marks.begin(), marks.end(), std::uint8_t{0});
    solver::TColours colours = puzzle.Goal();
    for (int step : word) {
      puzzle.Apply(step, marks);
      puzzle.Apply(step, colours);
    }
    int carried = 0;
    for (std::size_t cell = 0; cell < marks.size(); ++cell)
      carried += marks[cell] != cell;
    const int home = HomeCount(puzzle, colours);
    if (home == puzzle.CellCount() || carried > solver::TMacroTable::MaxSupport) continue;
    ++round;
    const std::vector<int> steps = tables.Macros.Improve(colours, tables.Goal);
    EXPECT_GT(HomeCount(puzzle, colours), home) << "made in " << word.size() << " steps";
    finished += colours == puzzle.Goal() && steps.size() <= word.size();
  }
  EXPECT_GE(finished, Rounds * 9 / 10);
}

INSTANTIATE_TEST_SUITE_P(BigRings, EndgameMoves, testing::ValuesIn(puzzles::From(FirstBigRingKind)),
                         puzzles::Name);

// Where every ring is a 2 x 2 block the 3-cycles are short already: no
// moves are made, and a position far from solved is left as it was.
TEST(EndgameMoves, NoneOnBoardsOfSmallRings) {
  const Tables tables({1, 3});
  EXPECT_TRUE(tables.Macros.Complete());
  EXPECT_EQ(tables.Macros.Size(), 0u);
  TRandom random(47);
  solver::TColours colours = tables.Puzzle.Goal();
  for (int i = 0; i < 3000; ++i)
    tables.Puzzle.Apply(tables.RandomStep(random), colours);
  const solver::TColours before = colours;
  EXPECT_TRUE(tables.Macros.Improve(colours, tables.Goal).empty());
  EXPECT_EQ(colours, before);
}

} // namespace
