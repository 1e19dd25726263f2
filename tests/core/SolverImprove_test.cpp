// The solver's second stage: the quick answer told first, then made
// shorter, the same every time, and given up when a stop comes.
#include "core/Walks.h"

#include "model/BoardKinds.h"
#include "model/Random.h"
#include "model/Turn.h"
#include "solver/Solver.h"
#include "solver/SolverPuzzle.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <thread>
#include <vector>

namespace {

using namespace walks;

// A walk of 15 steps on the 6 x 6 Rect board whose quick answer takes 27.
std::unique_ptr<TBoard> LongQuickAnswer() {
  auto board = CreateBoard(6, 2, false);
  TRandom random(1);
  Walk(*board, 15, random);
  board = CreateBoard(6, 2, false);
  Walk(*board, 15, random);
  return board;
}

// The quick answers to these walks were up to 14 steps longer than the
// walk on the 6 x 6 Rect board and 6 on the 6 x 8 Diagonal board.
TEST(SolverImprovement, WalksOfFifteenStepsAreAnsweredInAtMostFourMore) {
  constexpr int Length = 15, Margin = 4;
  for (const auto& [kind, level] : {std::pair{6, 2}, std::pair{8, 3}}) {
    TRandom random(1);
    for (int walk = 0; walk < 6; ++walk) {
      SCOPED_TRACE(testing::Message() << kind << "/" << level << " walk " << walk);
      const auto board = CreateBoard(kind, level, false);
      Walk(*board, Length, random);
      const auto steps = Solve(CapturePosition(*board));
      ASSERT_TRUE(steps.has_value());
      EXPECT_LE(steps->size(), static_cast<std::size_t>(Length + Margin));
      EXPECT_TRUE(Solves(kind, *board, *steps));
    }
  }
}

TEST(SolverImprovement, TellsTheQuickAnswerFirstAndGivesTheSameShorterOneEveryTime) {
  const auto board = LongQuickAnswer();
  const TPosition position = CapturePosition(*board);
  std::vector<std::vector<TSolveStep>> told;
  const auto final =
      Solve(position, {}, [&](const std::vector<TSolveStep>& steps) { told.push_back(steps); });
  ASSERT_TRUE(final.has_value());
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told.front(), SolveQuickly(position));
  EXPECT_LT(final->size(), told.front().size());
  EXPECT_TRUE(Solves(6, *board, told.front()));
  EXPECT_TRUE(Solves(6, *board, *final));

  EXPECT_EQ(Solve(position), final);
  std::optional<std::vector<TSolveStep>> elsewhere;
  std::thread([&] { elsewhere = Solve(position); }).join();
  EXPECT_EQ(elsewhere, final);
}

// Nothing to tell: the position is solved already, or cannot be solved.
TEST(SolverImprovement, TellsNoQuickAnswerWhereThereIsNone) {
  const auto board = CreateBoard(6, 2, false);
  TPosition position = CapturePosition(*board);
  int told = 0;
  const TFirstAnswer count = [&](const std::vector<TSolveStep>&) { ++told; };
  EXPECT_EQ(Solve(position, {}, count), std::vector<TSolveStep>{});
  position.Colours[0] = 7; // a colour no row of the board has
  EXPECT_FALSE(Solve(position, {}, count).has_value());
  EXPECT_EQ(told, 0);
}

// The stop comes once the quick answer is told: the improvement gives up
// and the solve answers nothing, as a solve stopped at any time does.
TEST(SolverImprovement, AStopDuringTheImprovementEndsTheSolveWithNoAnswer) {
  const TPosition position = CapturePosition(*LongQuickAnswer());
  std::stop_source source;
  std::optional<std::vector<TSolveStep>> told;
  const auto final = Solve(position, source.get_token(), [&](const std::vector<TSolveStep>& steps) {
    told = steps;
    source.request_stop();
  });
  EXPECT_TRUE(told.has_value());
  EXPECT_FALSE(final.has_value());
}

// The 4 x 6 hexagon board falls apart into two orbits of twelve cells that
// turn alone, so the fewest steps that solve a position are the sum of
// each orbit's fewest. Here those are found breadth-first over all
// arrangements of each orbit, independently of the solver; the quick
// answers to two of these positions took one and five steps more.
TEST(SolverImprovement, HexagonBoardOf4x6IsAnsweredInTheFewestSteps) {
  const auto solved = CreateBoard(5, 1, false);
  const TPosition home = CapturePosition(*solved);
  const solver::TPuzzle puzzle(home);
  ASSERT_EQ(puzzle.OrbitCount(), 2);

  // An orbit's arrangement: two bits a cell (colours 1 to 4).
  auto code = [&](const std::vector<int>& colours, int orbit) {
    std::uint32_t packed = 0;
    int place = 0;
    for (int cell : puzzle.OrbitCells(orbit))
      packed |= static_cast<std::uint32_t>(colours[static_cast<std::size_t>(cell)] - 1)
                << (2 * place++);
    return packed;
  };
  auto decode = [&](std::uint32_t packed, int orbit) {
    std::vector<int> colours = home.Colours;
    int place = 0;
    for (int cell : puzzle.OrbitCells(orbit))
      colours[static_cast<std::size_t>(cell)] = static_cast<int>(packed >> (2 * place++) & 3) + 1;
    return colours;
  };
  auto distances = [&](int orbit) {
    std::vector<std::uint8_t> distance(std::size_t{1} << 24, 0xFF);
    std::vector<std::uint32_t> layer{code(home.Colours, orbit)};
    distance[layer.front()] = 0;
    for (std::uint8_t depth = 1; !layer.empty(); ++depth) {
      std::vector<std::uint32_t> next;
      for (std::uint32_t packed : layer) {
        const std::vector<int> colours = decode(packed, orbit);
        for (const TPositionRing& ring : home.Rings)
          for (bool advance : {false, true}) {
            std::vector<int> turned = colours;
            const std::size_t n = ring.Cells.size();
            for (std::size_t i = 0; i < n; ++i) // as TBtn turns its ring
              turned[static_cast<std::size_t>(ring.Cells[i])] = colours[static_cast<std::size_t>(
                  ring.Cells[advance ? (i + n - 1) % n : (i + 1) % n])];
            const std::uint32_t reached = code(turned, orbit);
            if (distance[reached] != 0xFF) continue;
            distance[reached] = depth;
            next.push_back(reached);
          }
      }
      layer = std::move(next);
    }
    return distance;
  };

  TRandom random(51);
  std::vector<TPosition> positions;
  for (int i = 0; i < 8; ++i) {
    TPosition position = home;
    for (int orbit = 0; orbit < 2; ++orbit) {
      const std::vector<int>& cells = puzzle.OrbitCells(orbit);
      for (int k = static_cast<int>(cells.size()) - 1; k > 0; --k)
        std::swap(position.Colours[static_cast<std::size_t>(cells[static_cast<std::size_t>(k)])],
                  position.Colours[static_cast<std::size_t>(
                      cells[static_cast<std::size_t>(random.Below(k + 1))])]);
    }
    positions.push_back(std::move(position));
  }
  std::vector<int> fewest(positions.size(), 0);
  for (int orbit = 0; orbit < 2; ++orbit) {
    const std::vector<std::uint8_t> distance = distances(orbit);
    for (std::size_t i = 0; i < positions.size(); ++i)
      fewest[i] += distance[code(positions[i].Colours, orbit)];
  }
  for (std::size_t i = 0; i < positions.size(); ++i) {
    const auto steps = Solve(positions[i]);
    ASSERT_TRUE(steps.has_value());
    EXPECT_EQ(static_cast<int>(steps->size()), fewest[i]) << "position " << i;
  }
}

} // namespace
