#include "model/BoardKinds.h"
#include "model/Random.h"
#include "model/Scrambler.h"
#include "solver/Solver.h"
#include "solver/SolverCycles.h"
#include "solver/SolverPuzzle.h"
#include "store/DataFile.h"

#include "core/Puzzles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

// Replays the answer on the board itself, through the centres' own turns.
void Replay(TBoard& board, const std::vector<TSolveStep>& steps) {
  for (const TSolveStep& step : steps) {
    TBtn* centre = board.CentreAt(step.Row, step.Col);
    ASSERT_NE(centre, nullptr) << step.Row << "," << step.Col;
    ASSERT_FALSE(centre->Ring.empty()) << step.Row << "," << step.Col;
    if (step.Advance)
      centre->Advance();
    else
      centre->Retreat();
  }
}

// Solves the board's position and checks the answer on the board.
void ExpectSolves(TBoard& board) {
  const auto steps = Solve(CapturePosition(board));
  ASSERT_TRUE(steps.has_value());
  Replay(board, *steps);
  EXPECT_TRUE(board.IsSolved()) << steps->size() << " steps";
}

// Single steps of random working centres in random directions.
void RandomWalk(TBoard& board, int steps, TRandom& random) {
  std::vector<TBtn*> working;
  for (int r = 1; r <= board.RowCount; ++r)
    for (int c = 1; c <= board.ColCount; ++c)
      if (!board.CentreAt(r, c)->Ring.empty()) working.push_back(board.CentreAt(r, c));
  for (int i = 0; i < steps; ++i) {
    TBtn* centre =
        working[static_cast<std::size_t>(random.Below(static_cast<int>(working.size())))];
    if (random.Below(2) == 0)
      centre->Advance();
    else
      centre->Retreat();
  }
}

class SolverOfEveryPuzzle : public testing::TestWithParam<puzzles::KindLevel> {};

// New games as the program makes them, with the shipped settings, and
// positions far from any scramble, after thousands of random steps. Both
// in one test, so that the puzzle's tables are made once.
TEST_P(SolverOfEveryPuzzle, SolvesScramblesAndLongRandomWalks) {
  const TEncriptor shipped(std::string(GYRE_SHARE_DIR) + "/Gyre.dat", true);
  ASSERT_TRUE(shipped.Loaded());
  const int coefficient = shipped.ReadInteger("RNDCOEFICIENT");
  const int percent = shipped.ReadInteger("RNDPERCENT");
  const auto [kind, level] = GetParam();
  TRandom random(20261216 + static_cast<std::uint64_t>(kind * 10 + level));
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(testing::Message() << "scramble " << round);
    const auto board = CreateBoard(kind, level, false);
    Scramble(*board, coefficient, percent, random);
    ExpectSolves(*board);
  }
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(testing::Message() << "random walk " << round);
    const auto board = CreateBoard(kind, level, false);
    RandomWalk(*board, 5000, random);
    ExpectSolves(*board);
  }
}

// The fallback finishes what the search leaves: here it alone solves
// positions after long random walks, by 3-cycles that leave every other
// piece in place.
TEST_P(SolverOfEveryPuzzle, ThreeCyclesFinishAnyPosition) {
  const auto [kind, level] = GetParam();
  const auto board = CreateBoard(kind, level, false);
  TRandom random(7 + static_cast<std::uint64_t>(kind * 10 + level));
  RandomWalk(*board, 3000, random);
  const TPosition position = CapturePosition(*board);
  const solver::TPuzzle puzzle(position);
  const solver::TCycleTable cycles(puzzle, {});
  ASSERT_TRUE(cycles.Complete());
  const auto steps = cycles.Finish(*puzzle.Admit(position.Colours));
  ASSERT_TRUE(steps.has_value());
  std::vector<TSolveStep> answer;
  for (int step : *steps)
    answer.push_back(puzzle.Describe(step));
  Replay(*board, answer);
  EXPECT_TRUE(board->IsSolved());
}

INSTANTIATE_TEST_SUITE_P(AllPuzzles, SolverOfEveryPuzzle, testing::ValuesIn(puzzles::From()),
                         puzzles::Name);

TEST(Solver, SolvedPositionNeedsNoSteps) {
  for (const puzzles::KindLevel& puzzle : puzzles::From()) {
    const auto board = CreateBoard(puzzle.Kind, puzzle.Level, false);
    const auto steps = Solve(CapturePosition(*board));
    ASSERT_TRUE(steps.has_value()) << puzzle.Kind << "/" << puzzle.Level;
    EXPECT_TRUE(steps->empty()) << puzzle.Kind << "/" << puzzle.Level;
  }
}

TEST(Solver, SamePositionSameAnswer) {
  const auto board = CreateBoard(8, 1, false);
  TRandom random(99);
  Scramble(*board, 3, 33, random);
  const TPosition position = CapturePosition(*board);
  const auto first = Solve(position);
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(Solve(position), first);
  // Also from another thread, as the window asks for it.
  std::optional<std::vector<TSolveStep>> elsewhere;
  std::thread([&] { elsewhere = Solve(position); }).join();
  EXPECT_EQ(elsewhere, first);
}

TEST(Solver, CapturedPositionHoldsColoursAndRingsAsCellIndices) {
  const auto board = CreateBoard(6, 1, false); // wide and tall rings, some centres without
  board->CentreAt(2, 3)->Advance();
  const TPosition position = CapturePosition(*board);
  EXPECT_EQ(position.Rows, 4);
  EXPECT_EQ(position.Cols, 6);
  ASSERT_EQ(position.Colours.size(), 24u);
  for (int r = 1; r <= 4; ++r)
    for (int c = 1; c <= 6; ++c)
      EXPECT_EQ(position.Colours[static_cast<std::size_t>(position.Index(r, c))],
                board->CellAt(r, c)->Colour);
  std::size_t ring = 0;
  for (int r = 1; r <= 4; ++r)
    for (int c = 1; c <= 6; ++c) {
      const TBtn& centre = *board->CentreAt(r, c);
      if (centre.Ring.empty()) continue;
      ASSERT_LT(ring, position.Rings.size());
      const TPositionRing& captured = position.Rings[ring++];
      EXPECT_EQ(captured.Row, r);
      EXPECT_EQ(captured.Col, c);
      ASSERT_EQ(captured.Cells.size(), centre.Ring.size());
      for (std::size_t i = 0; i < centre.Ring.size(); ++i)
        EXPECT_EQ(captured.Cells[i], position.Index(centre.Ring[i]->Row, centre.Ring[i]->Col));
    }
  EXPECT_EQ(ring, position.Rings.size());
}

// Pieces that no turn can bring together: the hexagon board's two orbits
// at levels 1 and 2, and at level 3 its four cells on no ring. A position
// with colours exchanged across such a boundary, or with a colour no row
// has, has no answer, and says so at once.
TEST(Solver, ColoursAcrossOrbitsHaveNoAnswer) {
  for (int level = 1; level <= 2; ++level) {
    const auto board = CreateBoard(5, level, false);
    const solver::TPuzzle puzzle(CapturePosition(*board));
    ASSERT_EQ(puzzle.OrbitCount(), 2) << level;
    // A cell of each orbit, in different rows.
    const auto& first = puzzle.OrbitCells(0);
    const auto& second = puzzle.OrbitCells(1);
    const auto other = std::find_if(second.begin(), second.end(), [&](int cell) {
      return puzzle.Target(cell) != puzzle.Target(first[0]);
    });
    ASSERT_NE(other, second.end());
    TPosition position = CapturePosition(*board);
    std::swap(position.Colours[static_cast<std::size_t>(first[0])],
              position.Colours[static_cast<std::size_t>(*other)]);
    EXPECT_FALSE(Solve(position).has_value()) << level;
  }
  const auto board = CreateBoard(5, 3, false);
  TRandom random(5);
  Scramble(*board, 3, 33, random);
  TPosition position = CapturePosition(*board);
  // (2, 3) is on no ring; its piece changes places with one of another row.
  const int fixed = position.Index(2, 3), elsewhere = position.Index(4, 4);
  ASSERT_NE(position.Colours[static_cast<std::size_t>(fixed)],
            position.Colours[static_cast<std::size_t>(elsewhere)]);
  std::swap(position.Colours[static_cast<std::size_t>(fixed)],
            position.Colours[static_cast<std::size_t>(elsewhere)]);
  EXPECT_FALSE(Solve(position).has_value());

  TPosition foreign = CapturePosition(*CreateBoard(1, 1, false));
  foreign.Colours[3] = 7; // level 1 has rows 1 to 4
  EXPECT_FALSE(Solve(foreign).has_value());
  foreign.Colours.pop_back();
  EXPECT_FALSE(Solve(foreign).has_value());
}

// Positions made by hand that are no board the solver takes: no answer,
// at once, whatever their sizes would make it allocate or overflow. Each
// case spoils a scrambled 4 x 6 board, which as it is has an answer.
TEST(Solver, PositionsOfNoBoardHaveNoAnswer) {
  const auto board = CreateBoard(1, 1, false);
  TRandom random(17);
  Scramble(*board, 3, 33, random);
  const TPosition game = CapturePosition(*board);
  // Resizes the grid, with a colour of some row for every cell.
  auto sized = [](TPosition position, int rows, int cols) {
    position.Rows = rows;
    position.Cols = cols;
    position.Colours.assign(static_cast<std::size_t>(std::max(0, rows) * std::max(0, cols)), 1);
    return position;
  };
  struct Case {
    const char* name;
    TPosition position;
  };
  std::vector<Case> cases = {
      {"no rows", sized(game, 0, 6)},
      {"negative rows", sized(game, -4, 6)},
      {"no columns", sized(game, 4, 0)},
      {"negative columns", sized(game, 4, -6)},
      {"more rows than a colour byte names", sized(game, 256, 1)},
      {"a million cells", sized(game, 200, 5000)},
  };
  TPosition overflowing = game;
  overflowing.Rows = overflowing.Cols = 1 << 16; // 2^32 cells overflow an int
  cases.push_back({"cells beyond any int", overflowing});
  const int cells = game.Rows * game.Cols;
  for (int outside : {-1, cells, 1 << 30}) {
    TPosition position = game;
    position.Rings[1].Cells[2] = outside;
    cases.push_back({"a ring naming a cell outside", position});
  }
  for (auto [row, col] : {std::pair{0, 2}, std::pair{2, 7}, std::pair{-1, -1}}) {
    TPosition position = game;
    position.Rings[0].Row = row;
    position.Rings[0].Col = col;
    cases.push_back({"a ring centred outside", position});
  }
  TPosition crowded = game;
  while (crowded.Rings.size() <= static_cast<std::size_t>(cells))
    crowded.Rings.push_back(game.Rings[crowded.Rings.size() % game.Rings.size()]);
  cases.push_back({"more rings than cells", crowded});

  ASSERT_TRUE(Solve(game).has_value());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(solver::Workable(c.position));
    EXPECT_FALSE(solver::TPuzzle(c.position).Admit(c.position.Colours).has_value());
    EXPECT_FALSE(Solve(c.position).has_value());
    EXPECT_FALSE(SolveQuickly(c.position).has_value());
  }
}

TEST(Solver, OrbitsAreTheClassesTheStepsJoin) {
  const auto board = CreateBoard(5, 3, false);
  const solver::TPuzzle puzzle(CapturePosition(*board));
  // The four cells on no ring each stand alone; the rest is one orbit.
  int alone = 0;
  for (int orbit = 0; orbit < puzzle.OrbitCount(); ++orbit)
    if (puzzle.OrbitCells(orbit).size() == 1) ++alone;
  EXPECT_EQ(alone, 4);
  EXPECT_EQ(puzzle.OrbitCount(), 5);
  for (const solver::TStep& step : puzzle.Steps())
    for (auto [from, to] : step.Moves)
      EXPECT_EQ(puzzle.OrbitOf(from), puzzle.OrbitOf(to));
}

TEST(Solver, StopRequestedBeforehandGivesNoAnswer) {
  const auto board = CreateBoard(1, 1, false);
  TRandom random(3);
  Scramble(*board, 3, 33, random);
  std::stop_source source;
  source.request_stop();
  EXPECT_FALSE(Solve(CapturePosition(*board), source.get_token()).has_value());
}

// A board bigger than the game's (8 x 8 cells, every inner centre turning
// its 2 x 2 block): making its tables alone takes far longer than the
// moment the stop comes, which must end the solve with no answer. Without
// the stop the same position is solved.
TEST(Solver, StopRequestedMidwayEndsTheSolve) {
  TPosition position;
  position.Rows = position.Cols = 8;
  for (int r = 1; r <= position.Rows; ++r)
    for (int c = 1; c <= position.Cols; ++c)
      position.Colours.push_back(r);
  for (int r = 1; r < position.Rows; ++r)
    for (int c = 1; c < position.Cols; ++c)
      position.Rings.push_back({r,
                                c,
                                {position.Index(r, c), position.Index(r, c + 1),
                                 position.Index(r + 1, c + 1), position.Index(r + 1, c)}});
  const solver::TPuzzle puzzle(position);
  solver::TColours colours = puzzle.Goal();
  TRandom random(11);
  for (int i = 0; i < 3000; ++i)
    puzzle.Apply(random.Below(static_cast<int>(puzzle.Steps().size())), colours);
  position.Colours.assign(colours.begin(), colours.end());

  std::stop_source source;
  std::optional<std::vector<TSolveStep>> answer{std::vector<TSolveStep>{}};
  std::thread worker([&] { answer = Solve(position, source.get_token()); });
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  source.request_stop();
  worker.join();
  EXPECT_FALSE(answer.has_value());

  answer = Solve(position);
  ASSERT_TRUE(answer.has_value());
  for (const TSolveStep& step : *answer) {
    const auto ring =
        std::find_if(position.Rings.begin(), position.Rings.end(), [&](const TPositionRing& r) {
          return r.Row == step.Row && r.Col == step.Col;
        });
    ASSERT_NE(ring, position.Rings.end());
    // The centre's own turn, as TBtn makes it: contents move one place on.
    const auto& cells = ring->Cells;
    const int n = static_cast<int>(cells.size());
    std::vector<int> before(n);
    for (int i = 0; i < n; ++i)
      before[static_cast<std::size_t>(i)] =
          position.Colours[static_cast<std::size_t>(cells[static_cast<std::size_t>(i)])];
    for (int i = 0; i < n; ++i) {
      const int from = step.Advance ? (i + n - 1) % n : (i + 1) % n;
      position.Colours[static_cast<std::size_t>(cells[static_cast<std::size_t>(i)])] =
          before[static_cast<std::size_t>(from)];
    }
  }
  for (int r = 1; r <= position.Rows; ++r)
    for (int c = 1; c <= position.Cols; ++c)
      EXPECT_EQ(position.Colours[static_cast<std::size_t>(position.Index(r, c))], r);
}

TEST(Solver, ShortenKeepsTheEffect) {
  const auto board = CreateBoard(6, 1, false); // 8-cell rings
  const solver::TPuzzle puzzle(CapturePosition(*board));
  const int step = 0, back = puzzle.Inverse(0);
  ASSERT_EQ(puzzle.Order(step), 8);
  struct Case {
    std::vector<int> steps;
    std::size_t shortened;
  };
  const std::vector<Case> cases = {
      {{step, back}, 0},                       // a step and its reverse
      {{step, step, step, step, step}, 3},     // five forward = three back
      {std::vector<int>(8, step), 0},          // once round
      {{step, 2, puzzle.Inverse(2), back}, 0}, // cancels from the middle out
      {{step, step, 2, back, back}, 5},        // another ring between: nothing to do
  };
  for (const Case& c : cases) {
    std::vector<int> steps = c.steps;
    puzzle.Shorten(steps);
    EXPECT_EQ(steps.size(), c.shortened);
    solver::TColours before = puzzle.Goal(), after = puzzle.Goal();
    // Some mixed position, so that any change of effect shows.
    for (int i = 0; i < 7; ++i) {
      puzzle.Apply(i % static_cast<int>(puzzle.Steps().size()), before);
      puzzle.Apply(i % static_cast<int>(puzzle.Steps().size()), after);
    }
    for (int s : c.steps)
      puzzle.Apply(s, before);
    for (int s : steps)
      puzzle.Apply(s, after);
    EXPECT_EQ(before, after);
  }
}

} // namespace
