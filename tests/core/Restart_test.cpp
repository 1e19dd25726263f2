// Restart, and a game saved and loaded again: the session's history with
// restarts in it, the start it reports and the game it brings back.
#include "session/GameSession.h"

#include "core/SessionGames.h"

#include "model/Scrambler.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using namespace sessiongames;

using TGame = TCountingGame;

// Up to six turns of working centres, in reading order.
std::vector<TTurn> WorkingTurns(const TBoard& board) {
  std::vector<TTurn> turns;
  for (int r = 1; r < board.RowCount && turns.size() < 6; ++r)
    for (int c = 1; c < board.ColCount && turns.size() < 6; ++c)
      if (board.CentreAt(r, c) && !board.CentreAt(r, c)->Ring.empty())
        turns.push_back({r, c, (r + c) % 2 == 0});
  return turns;
}

class Restart : public testing::TestWithParam<int> {};

TEST_P(Restart, GoesBackToTheStartAndUndoTakesItBackAsOneStep) {
  TGame game;
  game.Session.NewGame({GetParam(), 2, 4711});
  const std::vector<int> start = game.Position();
  EXPECT_FALSE(game.Session.CanRestart()) << "nothing to restart at the start";
  const std::vector<TTurn> turns = WorkingTurns(*game.Session.Board());
  ASSERT_GE(turns.size(), 3u);
  game.Play(turns);
  const std::vector<int> played = game.Position();
  const int hints = game.Session.HintTurns();
  ASSERT_TRUE(game.Session.CanRestart());

  ASSERT_TRUE(game.Session.Restart());
  EXPECT_EQ(game.Position(), start);
  EXPECT_EQ(game.Session.MoveCount(), 0);
  EXPECT_EQ(game.Session.HintTurns(), hints) << "a restart is no move of the player's";
  EXPECT_FALSE(game.Session.Turning()) << "no glide";
  EXPECT_EQ(game.View.Resets, 1);
  EXPECT_FALSE(game.Session.CanRestart());

  // A turn after the restart, taken back; then the restart taken back.
  game.Play({turns[0]});
  EXPECT_EQ(game.Session.MoveCount(), 1);
  ASSERT_TRUE(game.Session.Undo());
  game.Session.Land();
  ASSERT_TRUE(game.Session.Undo());
  EXPECT_EQ(game.Position(), played);
  EXPECT_EQ(game.Session.MoveCount(), static_cast<int>(turns.size()));

  // Redo restarts again; undo again and back through every turn.
  ASSERT_TRUE(game.Session.Redo());
  EXPECT_EQ(game.Position(), start);
  EXPECT_EQ(game.Session.MoveCount(), 0);
  ASSERT_TRUE(game.Session.Undo());
  // Each jump tells its own cause, so that it is said as what it was.
  EXPECT_EQ(game.View.ResetCauses,
            (std::vector<TResetCause>{TResetCause::Restarted, TResetCause::Undone,
                                      TResetCause::Redone, TResetCause::Undone}));
  for (std::size_t i = 0; i < turns.size(); ++i) {
    ASSERT_TRUE(game.Session.Undo());
    game.Session.Land();
  }
  EXPECT_EQ(game.Position(), start);
  EXPECT_EQ(game.Session.MoveCount(), 0);
  EXPECT_FALSE(game.Session.CanUndo());
}

INSTANTIATE_TEST_SUITE_P(EveryKind, Restart, testing::Range(1, 9));

TEST(Restart, EndsASolveAndForgetsThePlan) {
  TGame game;
  game.Session.NewGame({7, 1, 99});
  const TTurn turn = WorkingTurns(*game.Session.Board()).front();
  game.Play({turn});
  ASSERT_TRUE(game.Session.OfferPlan(game.Session.Generation(), {Reversed(turn)}));
  ASSERT_TRUE(game.Session.StartSolving());
  ASSERT_TRUE(game.Session.Restart());
  EXPECT_FALSE(game.Session.Solving());
  EXPECT_TRUE(game.Session.WantsPlan());
}

// A game with every kind of step: the player's and the solver's turns, a
// restart, turns undone; saved at every place of its history.
class SaveAndLoad : public testing::TestWithParam<int> {};

TEST_P(SaveAndLoad, BringsBackThePositionTheCountsAndTheHistory) {
  TGame game;
  game.Session.NewGame({GetParam(), 3, 123});
  const std::vector<int> start = game.Position();
  const std::vector<TTurn> turns = WorkingTurns(*game.Session.Board());
  game.Play({turns[0], turns[1], turns[2]});
  ASSERT_TRUE(game.Session.OfferPlan(game.Session.Generation(), {Reversed(turns[2])}));
  ASSERT_TRUE(game.Session.StartSolving());
  ASSERT_TRUE(game.Session.SolverTurn(turns[3]));
  game.Session.Land();
  ASSERT_TRUE(game.Session.Restart());
  game.Play({turns[4], turns[5]});
  const int steps = 7; // 4 turns, the restart, 2 turns

  // Each place of the history: undo back to the start, one place a time.
  for (int place = steps; place >= 0; --place) {
    SCOPED_TRACE(place);
    const TSavedGame saved = game.Session.Save();
    EXPECT_EQ(saved.Start, start);
    EXPECT_EQ(saved.Place, place);
    EXPECT_EQ(static_cast<int>(saved.Steps.size()), steps);
    EXPECT_EQ(saved.MoveCount, game.Session.MoveCount());
    ASSERT_TRUE(saved.Number.has_value());

    TGame loaded;
    loaded.Session.Load(saved);
    EXPECT_EQ(loaded.Position(), game.Position());
    EXPECT_EQ(loaded.Session.MoveCount(), game.Session.MoveCount());
    EXPECT_EQ(loaded.Session.HintTurns(), game.Session.HintTurns());
    EXPECT_EQ(loaded.Session.Number(), game.Session.Number());
    EXPECT_EQ(loaded.Session.Save(), saved);
    EXPECT_TRUE(loaded.Session.Playing());
    // Redo in the loaded game replays what the saved one had undone.
    TGame replay;
    replay.Session.Load(saved);
    while (replay.Session.Redo())
      replay.Session.Land();
    EXPECT_EQ(replay.Session.Save().Place, steps);

    if (place > 0) {
      ASSERT_TRUE(game.Session.Undo());
      game.Session.Land();
    }
  }
  EXPECT_EQ(game.Position(), start);
}

INSTANTIATE_TEST_SUITE_P(EveryKind, SaveAndLoad, testing::Range(1, 9));

TEST(SaveAndLoad, ANumberThatDoesNotGiveTheStartHereIsDropped) {
  TGame game;
  game.Session.NewGame({2, 1, 5});
  TSavedGame saved = game.Session.Save();
  // Another start, as scramble settings of another data file would give.
  std::swap(saved.Start.front(), saved.Start.back());
  ASSERT_NE(saved.Start.front(), saved.Start.back());
  TGame loaded;
  loaded.Session.Load(saved);
  EXPECT_FALSE(loaded.Session.Number().has_value());
  EXPECT_EQ(loaded.Session.Board()->Colours(), saved.Start);
}

TEST(SaveAndLoad, TheGameIsToldToKeepEveryChangeAndAWonGameEnds) {
  TGame game;
  game.Session.NewBoard(1, 1, true);
  SetSolved(*game.Session.Board());
  ASSERT_TRUE(::Play(*game.Session.Board(), {1, 1, false}));
  int changes = game.View.Changes;
  game.Play({{2, 2, true}});
  EXPECT_EQ(game.View.Changes, ++changes) << "a landed turn";
  game.Session.Undo();
  game.Session.Land();
  EXPECT_EQ(game.View.Changes, ++changes) << "an undo";
  game.Session.Redo();
  game.Session.Land();
  EXPECT_EQ(game.View.Changes, ++changes) << "a redo";
  game.Session.Restart();
  EXPECT_EQ(game.View.Changes, ++changes) << "a restart";
  game.Play({{1, 1, true}});
  EXPECT_EQ(game.View.Changes, ++changes) << "the winning turn";
  EXPECT_FALSE(game.Session.Playing());
}

} // namespace
