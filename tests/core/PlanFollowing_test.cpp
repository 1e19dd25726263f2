// Following the solver's plan through the session, as the player does with
// "Show a move": the solver is asked whenever the session wants a plan, and
// the player plays the shown turn or, now and then, a turn of their own or
// an undo. However the fresh answers differ, the shown moves must lead to
// the solved board.
#include "session/GameSession.h"

#include "core/SessionGames.h"

#include "model/BoardKinds.h"
#include "model/Random.h"
#include "model/Scrambler.h"
#include "solver/Solver.h"

#include "core/Puzzles.h"
#include "core/Walks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <vector>

namespace {

using namespace sessiongames;
using namespace walks;

using TGame = TCountingGame;

// The solver's answer for the present position.
std::vector<TTurn> Answer(const TGame& game) {
  const auto answer = Solve(CapturePosition(game.Board()));
  EXPECT_TRUE(answer.has_value());
  return answer.value_or(std::vector<TTurn>{});
}

bool OfferAnswer(TGame& game) {
  return game.Session.OfferPlan(game.Session.Generation(), Answer(game));
}

// The big-ring boards, on which a fresh answer can start by taking back the
// turn just shown.
class PlanFollowingBigRings : public testing::TestWithParam<puzzles::KindLevel> {};

TEST_P(PlanFollowingBigRings, ReachesTheEndAroundTurnsOffThePlan) {
  const auto [kind, level] = GetParam();
  for (std::uint64_t seed = 1; seed <= 3; ++seed) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    TGame game;
    StartScrambled(game.Session, kind, level, seed * 100 + kind * 10 + level);
    const std::vector<TTurn> working = WorkingTurns(game.Board());
    TRandom random(seed);

    ASSERT_TRUE(game.Session.WantsPlan());
    ASSERT_TRUE(OfferAnswer(game));
    const int firstPlan = static_cast<int>(game.Session.Plan().size());
    // Every turn on the plan shortens it by one, every other action
    // lengthens it by one at most, and a fresh answer never lengthens it.
    int moves = 0;
    int offPlan = 0;
    while (!game.Board().IsSolved() && moves < 10 * firstPlan + 100) {
      if (game.Session.WantsPlan()) {
        ASSERT_TRUE(OfferAnswer(game));
      }
      const auto shown = game.Session.NextPlannedTurn();
      ASSERT_TRUE(shown.has_value()) << "after " << moves << " moves";
      ++moves;
      if (moves % 7 == 0) {
        TTurn own;
        do {
          own = working[static_cast<std::size_t>(random.Below(static_cast<int>(working.size())))];
        } while (own == *shown);
        ASSERT_TRUE(game.Session.Turn(own));
        ++offPlan;
      } else if (moves % 11 == 0) {
        ASSERT_TRUE(game.Session.Undo());
        ++offPlan;
      } else {
        ASSERT_TRUE(game.Session.Turn(*shown));
      }
      game.Session.Land();
    }
    EXPECT_TRUE(game.Board().IsSolved()) << moves << " moves, first plan " << firstPlan;
    EXPECT_LE(moves, firstPlan + 2 * offPlan) << offPlan << " moves off the plan";
    EXPECT_EQ(game.Session.DueReport(), TReport::Success);
  }
}

INSTANTIATE_TEST_SUITE_P(PlanFollowing, PlanFollowingBigRings,
                         testing::Values(puzzles::KindLevel{7, 3}, puzzles::KindLevel{5, 3},
                                         puzzles::KindLevel{8, 3}, puzzles::KindLevel{7, 2},
                                         puzzles::KindLevel{8, 2}, puzzles::KindLevel{6, 3}),
                         puzzles::Name);

TEST(PlanFollowing, AFreshAnswerThatTakesBackTheShownTurnDoesNotLoop) {
  // On this Misc 6 x 8 position a fresh answer starts with a left turn of
  // the centre at row 3, column 4, and the fresh answer after it with the
  // right turn that takes it back: showing each fresh answer's first turn
  // went back and forth for ever.
  TGame game;
  game.Session.NewBoard(7, 3, true);
  const char* const rows[] = {"11111111", "22232222", "33333234",
                              "44534444", "55554555", "66666666"};
  for (int r = 1; r <= 6; ++r)
    for (int c = 1; c <= 8; ++c)
      game.Board().CellAt(r, c)->Colour = rows[r - 1][c - 1] - '0';
  ASSERT_FALSE(game.Board().IsSolved());

  ASSERT_TRUE(OfferAnswer(game));
  const std::size_t firstPlan = game.Session.Plan().size();
  std::size_t moves = 0;
  while (!game.Board().IsSolved() && moves <= firstPlan) {
    const auto shown = game.Session.NextPlannedTurn();
    ASSERT_TRUE(shown.has_value());
    ASSERT_TRUE(game.Session.Turn(*shown));
    game.Session.Land();
    ++moves;
    if (game.Board().IsSolved()) break;
    // A fresh answer at every position, wanted or not.
    const std::size_t before = game.Session.Plan().size();
    ASSERT_TRUE(OfferAnswer(game));
    EXPECT_LE(game.Session.Plan().size(), before) << "after " << moves << " moves";
  }
  EXPECT_TRUE(game.Board().IsSolved());
  EXPECT_LE(moves, firstPlan);
  EXPECT_EQ(game.Session.DueReport(), TReport::Success);
}

TEST(PlanFollowing, AnAnswerForAnOlderPositionIsDropped) {
  TGame game;
  StartScrambled(game.Session, 1, 2, 21);
  const std::uint64_t start = game.Session.Generation();
  const std::vector<TTurn> atStart = Answer(game);
  ASSERT_FALSE(atStart.empty());

  // No plan yet: an answer of no turns for an unsolved board gives none,
  // nor does one worked out before the latest turn.
  EXPECT_FALSE(game.Session.OfferPlan(start, {}));
  const TTurn own = Reversed(atStart.front());
  ASSERT_TRUE(game.Session.Turn(own));
  EXPECT_FALSE(game.Session.OfferPlan(start, atStart));
  EXPECT_TRUE(game.Session.WantsPlan());
  EXPECT_FALSE(game.Session.NextPlannedTurn());

  // With a plan known, a stale answer shorter than it is dropped as well.
  const std::uint64_t afterOwn = game.Session.Generation();
  const std::vector<TTurn> fresh = Answer(game);
  ASSERT_TRUE(game.Session.OfferPlan(afterOwn, fresh));
  const TTurn offPlan = fresh.front() == own ? Reversed(own) : own;
  ASSERT_TRUE(game.Session.Turn(offPlan));
  const std::deque<TTurn> plan = game.Session.Plan();
  ASSERT_EQ(plan.size(), fresh.size() + 1) << "the way back leads the plan";
  EXPECT_EQ(plan.front(), Reversed(offPlan));
  EXPECT_TRUE(game.Session.OfferPlan(afterOwn, {fresh.begin() + 1, fresh.end()}));
  EXPECT_EQ(game.Session.Plan(), plan);

  // An answer for this position that is longer than the plan is not taken.
  std::vector<TTurn> longer(plan.begin(), plan.end());
  longer.insert(longer.begin(), {offPlan, Reversed(offPlan)});
  EXPECT_TRUE(game.Session.OfferPlan(game.Session.Generation(), longer));
  EXPECT_EQ(game.Session.Plan(), plan);
  EXPECT_FALSE(game.Session.WantsPlan());
}

} // namespace
