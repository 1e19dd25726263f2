// A game's par (the solver's way from its start) and whether help was used.
#include "session/GameSession.h"
#include "session/Par.h"

#include "core/Puzzles.h"
#include "core/SessionGames.h"

#include "model/BoardKinds.h"
#include "model/Scrambler.h"
#include "session/GameNumber.h"
#include "session/SavedGame.h"
#include "solver/Solver.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stop_token>
#include <utility>
#include <variant>
#include <vector>

namespace {

using namespace sessiongames;

using TGame = TCountingGame;

// The scramble settings of the shipped data file, for the games laid out
// from numbers; the program's own are put back afterwards.
class ShippedScramble {
public:
  ShippedScramble() : coefficient_(Gyre::RNDCOEFICIENT), percent_(Gyre::RNDPERCENT) {
    Gyre::RNDCOEFICIENT = 3;
    Gyre::RNDPERCENT = 33;
  }
  ~ShippedScramble() {
    Gyre::RNDCOEFICIENT = coefficient_;
    Gyre::RNDPERCENT = percent_;
  }

private:
  int coefficient_, percent_;
};

TEST(Par, OnlyTheCurrentGamesParIsKeptAndOnlyOnce) {
  TGame game;
  game.Session.NewGame({3, 2, 77});
  const std::uint64_t first = game.Session.GameSerial();
  game.Session.NewGame({3, 2, 78});
  const std::uint64_t second = game.Session.GameSerial();
  EXPECT_NE(first, second);
  EXPECT_FALSE(game.Session.Par());

  game.Session.OfferPar(first, 5);
  EXPECT_FALSE(game.Session.Par()) << "a par of the game before";
  const int changes = game.View.Changes;
  game.Session.OfferPar(second, 7);
  EXPECT_EQ(game.Session.Par(), 7);
  EXPECT_EQ(game.View.Changes, changes + 1) << "the game kept in progress holds its par";
  game.Session.OfferPar(second, 3);
  EXPECT_EQ(game.Session.Par(), 7);

  // A new board forgets it; an unscrambled one is no game and has none.
  game.Session.NewBoard(0, 0, false);
  EXPECT_FALSE(game.Session.Par());
  game.Session.OfferPar(game.Session.GameSerial(), 4);
  EXPECT_FALSE(game.Session.Par());
}

TEST(Help, NotedByAShownMoveAndBySolverTurnsForgottenByANewBoard) {
  TGame game;
  StartScrambled(game.Session, 4, 1, 11);
  EXPECT_FALSE(game.Session.Helped());
  game.Session.NoteHelp();
  EXPECT_TRUE(game.Session.Helped());

  StartScrambled(game.Session, 4, 1, 12);
  EXPECT_FALSE(game.Session.Helped());
  // The player's turns are no help; one turn of a solve is.
  ASSERT_TRUE(game.Session.Turn({2, 2, true}));
  game.Session.Land();
  EXPECT_FALSE(game.Session.Helped());
  const auto way = Solve(CapturePosition(*game.Session.Board()));
  ASSERT_TRUE(way && !way->empty());
  ASSERT_TRUE(game.Session.OfferPlan(game.Session.Generation(), *way));
  ASSERT_TRUE(game.Session.StartSolving());
  ASSERT_TRUE(game.Session.SolverTurn(way->front()));
  EXPECT_TRUE(game.Session.Helped());
  // Taking the solver's turn back does not take back the help.
  game.Session.Land();
  ASSERT_TRUE(game.Session.Undo());
  game.Session.Land();
  EXPECT_TRUE(game.Session.Helped());
}

// Through the file's text into a fresh session, which keeps the par it
// brings over a later offer.
TEST(ParAndHelp, ASavedGameCarriesThem) {
  for (const bool helped : {false, true}) {
    SCOPED_TRACE(helped);
    TGame game;
    game.Session.NewGame({6, 1, 4242});
    game.Session.OfferPar(game.Session.GameSerial(), 13);
    if (helped) game.Session.NoteHelp();
    const auto read = ReadSavedGame(WriteSavedGame(game.Session.Save()));
    ASSERT_TRUE(std::holds_alternative<TSavedGame>(read));

    TGame loaded;
    loaded.Session.Load(std::get<TSavedGame>(read));
    EXPECT_EQ(loaded.Session.Par(), 13);
    EXPECT_EQ(loaded.Session.Helped(), helped);
    loaded.Session.OfferPar(loaded.Session.GameSerial(), 9);
    EXPECT_EQ(loaded.Session.Par(), 13);
  }
}

// A saved game without a par gets the one worked out for it when loaded.
TEST(ParAndHelp, ALoadedGameWithoutAParTakesTheOneOffered) {
  TGame game;
  game.Session.NewGame({6, 1, 4242});
  const TSavedGame saved = game.Session.Save();
  ASSERT_FALSE(saved.Par);
  TGame loaded;
  loaded.Session.Load(saved);
  loaded.Session.OfferPar(loaded.Session.GameSerial(), 9);
  EXPECT_EQ(loaded.Session.Par(), 9);
}

// The par is the length of the solver's answer for the start the game
// number lays out, also when worked out after turns and a restart.
class ParOfEveryPuzzle : public testing::TestWithParam<puzzles::KindLevel> {};

TEST_P(ParOfEveryPuzzle, IsTheSolversWayFromTheStart) {
  const ShippedScramble scramble;
  const TGameNumber number{GetParam().Kind, GetParam().Level, 2024};
  const auto way = Solve(CapturePosition(*LayOutGame(number, 3, 33)));
  ASSERT_TRUE(way);

  TGame game;
  game.Session.NewGame(number);
  // Two turns of working centres, a restart, and one more turn.
  std::vector<TTurn> turns;
  const TBoard& board = *game.Session.Board();
  for (int r = 1; r < board.RowCount && turns.size() < 3; ++r)
    for (int c = 1; c < board.ColCount && turns.size() < 3; ++c)
      if (board.CentreAt(r, c) && !board.CentreAt(r, c)->Ring.empty())
        turns.push_back({r, c, c % 2 == 0});
  ASSERT_EQ(turns.size(), 3u);
  for (std::size_t i = 0; i < turns.size(); ++i) {
    ASSERT_TRUE(game.Session.Turn(turns[i]));
    game.Session.Land();
    if (i == 1) {
      ASSERT_TRUE(game.Session.Restart());
    }
  }
  EXPECT_EQ(ParOf(game.Session.StartPosition()), static_cast<int>(way->size()));
}

INSTANTIATE_TEST_SUITE_P(AllPuzzles, ParOfEveryPuzzle, testing::ValuesIn(puzzles::From()),
                         puzzles::Name);

TEST(Par, NoneForAStoppedSolveOrAPositionWithoutAWay) {
  std::stop_source stop;
  stop.request_stop();
  const auto board = LayOutGame({5, 1, 7}, 3, 33);
  EXPECT_FALSE(ParOf(CapturePosition(*board), stop.get_token()));
  TPosition crossed = CapturePosition(*CreateBoard(5, 1, false));
  // The hexagon board's two halves never trade pieces.
  std::swap(crossed.Colours.front(), crossed.Colours.back());
  ASSERT_NE(crossed.Colours.front(), crossed.Colours.back());
  EXPECT_FALSE(ParOf(crossed));
}

} // namespace
