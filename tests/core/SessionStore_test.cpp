// What outlives a game, as the session decides it: the win recorded when
// its turn lands, the game kept after every settled change and forgotten
// when it is over, the storage faults told once, and a report that belongs
// to the game it was made for whatever game comes in meanwhile.
#include "session/GameSession.h"

#include "core/FakePlayerStore.h"
#include "core/SessionGames.h"

#include "model/BoardKinds.h"
#include "session/SavedGame.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace {

using namespace sessiongames;

// B and Reversed(B) cancel out, so tests can insert that pair to add moves while keeping the
// position.
constexpr TTurn A{1, 1, true};
constexpr TTurn B{2, 3, false};

// Session is declared last because its constructor takes View and Store and it must not outlive
// them. The clock captures `this` to read Now, so a copied or moved TStoreGame would leave its
// session reading the old object's time. Hint is switched off so that the hint report does not get
// in the way of the reports under test.
struct TStoreGame {
  TStoreGame() : Session(View, Store, {1000, [this] { return Now; }}) { Store.Hint = false; }
  std::int64_t Now = 5000;
  TCountingView View;
  TFakeStore Store;
  TGameSession Session;

  // A game in progress that `last` solves, kept as such.
  void OneTurnAway(int kind = 1, int level = 1, TTurn last = A) {
    Session.NewBoard(kind, level, true);
    SetSolved(*Session.Board());
    // The turn is made on the board and not through the session, so it does not count as a move:
    // playing `last` next wins with a move count of 1.
    ASSERT_TRUE(Play(*Session.Board(), Reversed(last)));
    // The colours were changed without the session taking part. Loading its own save makes it
    // adopt the present position as a game in progress.
    Session.Load(Session.Save());
    ASSERT_TRUE(Session.Playing());
  }
  // Turn starts the glide and Land settles it, which is when a win is recorded. A failed ASSERT
  // here returns from this helper alone; the calling test goes on.
  void PlayerTurn(TTurn turn) {
    ASSERT_TRUE(Session.Turn(turn));
    Session.Land();
  }
};

TEST(SessionStore, AWinIsRecordedWhenItsTurnLandsBeforeAnyReport) {
  TStoreGame game;
  game.OneTurnAway();
  ASSERT_TRUE(game.Store.Kept());
  // This pair costs two moves and restores the position, so A still solves the board, as move 3.
  game.PlayerTurn(B);
  game.PlayerTurn(Reversed(B));
  game.Now += 61000;
  // Started but not landed, so the store can be checked while the turn still glides.
  ASSERT_TRUE(game.Session.Turn(A));
  EXPECT_TRUE(game.Store.Wins.empty()) << "a gliding turn has not won yet";
  game.Session.Land();

  ASSERT_EQ(game.Store.Wins.size(), 1u);
  EXPECT_EQ(game.Store.Wins[0].Moves, 3);
  EXPECT_EQ((game.Store.Records[{1, 1}].Won), 1);
  EXPECT_FALSE(game.Store.Kept()) << "a game won does not come back";
  EXPECT_EQ(game.Session.DueReport(), TReport::Success);
  EXPECT_TRUE(game.Session.LastWin().NewRecord);
  EXPECT_FALSE(game.Session.LastWin().Helped);
  EXPECT_EQ(game.Session.LastWin().Win.Moves, 3);
  EXPECT_GE(game.Session.LastWin().Win.TimeMs, 61000);

  // The same puzzle won again in more moves is no new record.
  game.Session.TakeReport();
  game.Session.ReportClosed();
  game.OneTurnAway();
  // Five moves this time against three before. Now is not advanced in this game, so the test also
  // shows that a shorter time does not make up for more moves.
  game.PlayerTurn(B);
  game.PlayerTurn(Reversed(B));
  game.PlayerTurn(B);
  game.PlayerTurn(Reversed(B));
  game.PlayerTurn(A);
  EXPECT_FALSE(game.Session.LastWin().NewRecord);
  EXPECT_EQ((game.Store.Records[{1, 1}].Won), 2);
}

TEST(SessionStore, AWinWithHelpEntersNoRecord) {
  TStoreGame game;
  game.OneTurnAway();
  game.Session.NoteHelp();
  game.PlayerTurn(A);
  // Help keeps the win out of the records, yet it still counts as a win otherwise: LastWin
  // describes it and the kept game is dropped.
  EXPECT_TRUE(game.Store.Wins.empty());
  EXPECT_TRUE(game.Session.LastWin().Helped);
  EXPECT_FALSE(game.Store.Kept());
}

TEST(SessionStore, LeavingDuringTheWinningGlideKeepsTheWin) {
  TStoreGame game;
  game.OneTurnAway();
  ASSERT_TRUE(game.Session.Turn(A));
  // No Land comes before this, so Leave itself has to settle the gliding turn. With false an
  // unfinished game would stay kept; the store is expected to be empty here because the game was
  // won.
  game.Session.Leave(false);
  EXPECT_EQ(game.Store.Wins.size(), 1u);
  EXPECT_FALSE(game.Store.Kept());
}

TEST(SessionStore, TheKeptGameFollowsEveryChangeWithoutBeingWrittenWhole) {
  TStoreGame game;
  StartScrambled(game.Session, 1, 2, 11);
  game.Session.Load(game.Session.Save());
  // Counted after the load, so that whole writes made while setting up do not matter; from here on
  // the number must not grow.
  const int wholeAtStart = game.Store.WholeKeeps;
  game.PlayerTurn(A);
  game.PlayerTurn(B);
  game.PlayerTurn(A);
  ASSERT_TRUE(game.Session.Undo());
  game.Session.Land();
  // Restart sets the position at once and is a step of the history: the Undo after it takes back
  // the restart, not a turn, and the Redo repeats it. None of the three needs a Land, unlike the
  // undone turn above.
  ASSERT_TRUE(game.Session.Restart());
  ASSERT_TRUE(game.Session.Undo());
  ASSERT_TRUE(game.Session.Redo());
  game.Session.OfferPar(game.Session.GameSerial(), 17);
  game.Session.NoteHelp();
  // The clock moves after the last change to the game, so these 4321 ms can reach the kept game
  // only through Leave.
  game.Now += 4321;
  game.Session.Leave(false);

  EXPECT_EQ(game.Store.WholeKeeps, wholeAtStart);
  ASSERT_TRUE(game.Store.Kept());
  const TSavedGame saved = game.Session.Save();
  EXPECT_EQ(*game.Store.Kept(), saved);
  EXPECT_EQ(game.Store.Kept()->Par, 17);
  EXPECT_TRUE(game.Store.Kept()->Helped);
  EXPECT_EQ(game.Store.Kept()->PlayingTime, game.Session.PlayingTime())
      << "leaving keeps the clock as it stands";
}

TEST(SessionStore, AnAbandonedGameIsForgottenOneCutShortIsKept) {
  for (const bool abandoned : {true, false}) {
    TStoreGame game;
    StartScrambled(game.Session, 1, 2, 3);
    game.Session.Load(game.Session.Save());
    game.PlayerTurn(A);
    game.Session.Leave(abandoned);
    EXPECT_EQ(game.Store.Kept().has_value(), !abandoned);
  }
}

TEST(SessionStore, EachFaultIsToldOnceAndAgainOnlyWhenItChanges) {
  TStoreGame game;
  StartScrambled(game.Session, 1, 2, 3);
  game.Session.Load(game.Session.Save());
  EXPECT_TRUE(game.Session.TakeStorageNotices().empty());

  game.Store.GameFail = "No space left on device";
  // Two turns fail to be kept for the same reason, but one notice is expected. Taking the notices
  // also empties the list, so the next count starts from zero.
  game.PlayerTurn(A);
  game.PlayerTurn(B);
  auto notices = game.Session.TakeStorageNotices();
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0], (TStorageNotice{TKeptPart::Game, "No space left on device", {}}));

  game.Store.GameFail = "Read-only file system";
  game.PlayerTurn(A);
  game.PlayerTurn(B);
  notices = game.Session.TakeStorageNotices();
  ASSERT_EQ(notices.size(), 1u) << "another reason is told";
  EXPECT_EQ(notices[0].Reason, "Read-only file system");

  // Kept again, then failing again: told again.
  game.Store.GameFail.clear();
  // Storing works again here, which ends the fault. The reason that follows is the same text as
  // before and must still be told as new.
  game.Session.NewBoard(0, 0, true);
  EXPECT_TRUE(game.Session.TakeStorageNotices().empty());
  game.Store.GameFail = "Read-only file system";
  game.PlayerTurn(A);
  EXPECT_EQ(game.Session.TakeStorageNotices().size(), 1u);
}

TEST(SessionStore, RecordsAndHintThatCannotBeStoredNeitherStopPlayNorTheReport) {
  TStoreGame game;
  game.Store.RecordsFail = "Permission denied";
  game.OneTurnAway();
  game.PlayerTurn(A);
  EXPECT_EQ(game.Session.DueReport(), TReport::Success);
  EXPECT_EQ(game.Session.LastWin().Win.Moves, 1);
  const auto notices = game.Session.TakeStorageNotices();
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].Part, TKeptPart::Records);

  TFakeStore store;
  TCountingView view;
  // This session has its own store because TStoreGame turns the hint off. With 1 as the first
  // option, a single landed turn makes the hint due.
  TGameSession hinted(view, store, {1, {}});
  store.SettingsFail = "Permission denied";
  StartScrambled(hinted, 1, 2, 3);
  ASSERT_TRUE(hinted.Turn(A));
  hinted.Land();
  // Taking the hint report counts it as shown in the store. The failing settings add a notice but
  // do not hold the report back.
  EXPECT_EQ(hinted.TakeReport(), TReport::Hint);
  EXPECT_EQ(store.HintsShown, 1);
  EXPECT_EQ(hinted.TakeStorageNotices().size(), 1u);
}

TEST(SessionStore, AGameCutShortComesBackAndOneThatDoesNotReadIsTold) {
  TStoreGame first;
  StartScrambled(first.Session, 3, 1, 9);
  first.Session.Load(first.Session.Save());
  first.PlayerTurn(A);
  first.Session.Leave(false);

  TStoreGame second;
  second.Store.CutShort = first.Store.Kept();
  second.Store.UnreadFile = "Unfinished-2.gyrandel.unread";
  EXPECT_TRUE(second.Session.BringBackCutShort(true));
  // Playing time is part of the save; the two can be equal because neither game's clock has moved.
  EXPECT_EQ(second.Session.Save(), *first.Store.Kept());
  const auto notices = second.Session.TakeStorageNotices();
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].Part, TKeptPart::PutAside);
  EXPECT_EQ(notices[0].File, "Unfinished-2.gyrandel.unread");
}

TEST(SessionStore, EveryGameTheSessionReachesReadsBack) {
  TStoreGame game;
  StartScrambled(game.Session, 1, 1, 5);
  TSavedGame start = game.Session.Save();
  // Starting at the largest int means that one more counted turn would overflow unless the session
  // stops counting there.
  start.HintTurns = INT_MAX;
  game.Session.Load(start);
  // Past the most steps a file holds: the oldest go.
  for (int i = 0; i <= TGameSession::MaxHistory; ++i) {
    // Alternating Reversed(A) and A keeps the position within one turn of the start. The loop runs
    // MaxHistory + 1 times, one turn more than the history's limit.
    ASSERT_TRUE(game.Session.Turn(i % 2 ? A : Reversed(A)));
    game.Session.Land();
  }
  const TSavedGame saved = game.Session.Save();
  EXPECT_LE(static_cast<int>(saved.Steps.size()), MaxSavedSteps);
  EXPECT_EQ(saved.HintTurns, INT_MAX) << "the count does not overflow";
  const auto read = ReadSavedGame(WriteSavedGame(saved));
  ASSERT_TRUE(std::holds_alternative<TSavedGame>(read));
  EXPECT_EQ(std::get<TSavedGame>(read), saved);
  ASSERT_TRUE(game.Store.Kept());
  EXPECT_EQ(*game.Store.Kept(), saved);
  // The start moved on with the steps given up: restart and undo still
  // lead where they should.
  ASSERT_TRUE(game.Session.Restart());
  // The saved start is the position after the steps given up, not the original scramble, so
  // Restart is compared with saved.Start.
  EXPECT_EQ(game.Session.Board()->Colours(), saved.Start);
  ASSERT_TRUE(game.Session.Undo());
  EXPECT_EQ(game.Session.MoveCount(), saved.MoveCount);
}

// ----------------------------------------------- a report and its game

struct TWayIn {
  const char* Name;
  std::function<void(TStoreGame&)> BringIn;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of TWayIn.
// Without it a failing case would print the raw bytes of the parameter.
void PrintTo(const TWayIn& way, std::ostream* out) { *out << way.Name; }

class ReportAndWayIn : public testing::TestWithParam<TWayIn> {};

const TGameNumber Number{4, 2, 58213};

// Here the report is still waiting when the other game arrives, and TakeReport must then find
// nothing.
TEST_P(ReportAndWayIn, AReportDueIsDroppedByTheGameThatComesIn) {
  TStoreGame game;
  game.OneTurnAway();
  game.PlayerTurn(A);
  ASSERT_EQ(game.Session.DueReport(), TReport::Success);
  GetParam().BringIn(game);
  const TSavedGame arrived = game.Session.Save();
  EXPECT_EQ(game.Session.TakeReport(), TReport::None);
  EXPECT_EQ(game.Session.Save(), arrived);
  EXPECT_TRUE(game.Session.Playing());
}

// Here the report was already taken, so it can no longer be dropped. Closing it normally puts up a
// fresh board, which would wipe out the game that has just arrived; the session and the store must
// both still hold that game.
TEST_P(ReportAndWayIn, AReportOnShowNeverActsOnTheGameThatCameIn) {
  TStoreGame game;
  game.OneTurnAway();
  game.PlayerTurn(A);
  ASSERT_EQ(game.Session.TakeReport(), TReport::Success);
  GetParam().BringIn(game);
  const TSavedGame arrived = game.Session.Save();
  game.Session.ReportClosed();
  EXPECT_EQ(game.Session.Save(), arrived);
  EXPECT_TRUE(game.Session.Playing());
  ASSERT_TRUE(game.Store.Kept());
  EXPECT_EQ(*game.Store.Kept(), arrived);
}

INSTANTIATE_TEST_SUITE_P(
    SessionStore, ReportAndWayIn,
    testing::Values(TWayIn{"NewGame", [](TStoreGame& g) { g.Session.NewBoard(0, 0, true); }},
                    TWayIn{"OtherPuzzle", [](TStoreGame& g) { g.Session.NewBoard(5, 2, true); }},
                    TWayIn{"GameNumber", [](TStoreGame& g) { g.Session.NewGame(Number); }},
                    TWayIn{"SavedGame",
                           [](TStoreGame& g) {
                             // A separate session with its own store plays this game, so the
                             // session under test meets it for the first time through Load.
                             TStoreGame other;
                             other.Session.NewGame({1, 2, 884596});
                             other.PlayerTurn(B);
                             g.Session.Load(other.Session.Save());
                           }},
                    TWayIn{"CutShort",
                           [](TStoreGame& g) {
                             TStoreGame other;
                             other.Session.NewGame({1, 1, 816912});
                             other.PlayerTurn(A);
                             g.Store.CutShort = other.Session.Save();
                             ASSERT_TRUE(g.Session.BringBackCutShort(true));
                           }}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(SessionStore, AfterTheReportOfAWinAFreshBoardWaits) {
  TStoreGame game;
  // A puzzle other than the helper's default, to show that the fresh board keeps the kind and
  // level of the game just won.
  game.OneTurnAway(3, 2, A);
  game.PlayerTurn(A);
  ASSERT_EQ(game.Session.TakeReport(), TReport::Success);
  game.Session.ReportClosed();
  EXPECT_TRUE(game.Session.Idle());
  EXPECT_TRUE(game.Session.Board()->IsSolved());
  EXPECT_EQ(game.Session.Kind(), 3);
  EXPECT_EQ(game.Session.Level(), 2);
  EXPECT_FALSE(game.Store.Kept());
}

} // namespace
