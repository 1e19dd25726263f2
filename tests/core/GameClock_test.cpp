// The game clock as the session runs it: scripted timelines on a clock
// whose every instant the test sets.
#include "session/GameSession.h"

#include "core/SessionGames.h"

#include "session/SavedGame.h"
#include "solver/Solver.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

namespace {

using namespace sessiongames;

// A session on a scrambled base board, and the clock's time.
struct TTimedGame {
  // The lambda holds this and reads Now at each call, so the session's clock moves as soon as a
  // test changes Now. A copy of this struct would still read the first one's Now, so keep it where
  // it was built.
  TTimedGame() : Session(View, Store, {1000, [this] { return Now; }}) {
    Store.Hint = false;
    NewBoard();
  }

  // Any board put here must accept a turn at (2, 2), since the scripts' "turn" and "back" go there
  // and PlayerTurn asserts that the session takes them.
  void NewBoard() { StartScrambled(Session, 1, 1, 99); }
  void PlayerTurn(const TTurn& turn) {
    ASSERT_TRUE(Session.Turn(turn));
    Session.Land();
  }
  // The player plays the solver's way to the end.
  void Win() {
    // Solved from the position as it stands, so a win can follow any earlier turns; a board
    // already solved fails the next check.
    const auto way = Solve(CapturePosition(*Session.Board()));
    ASSERT_TRUE(way && !way->empty());
    for (const TTurn& turn : *way)
      PlayerTurn(turn);
    ASSERT_TRUE(Session.Board()->IsSolved());
  }
  void SolverTurn() {
    const auto way = Solve(CapturePosition(*Session.Board()));
    ASSERT_TRUE(way && !way->empty());
    // The whole way is offered, but one turn of it is played before solving stops, which leaves
    // the game unfinished with the clock still to be looked at.
    ASSERT_TRUE(Session.OfferPlan(Session.Generation(), *way));
    ASSERT_TRUE(Session.StartSolving());
    ASSERT_TRUE(Session.SolverTurn(*Session.NextPlannedTurn()));
    Session.Land();
    Session.StopSolving();
  }
  // Through the file's text and back into the session.
  void Reload() {
    const auto read = ReadSavedGame(WriteSavedGame(Session.Save()));
    // Without this check a text that does not read would make std::get throw instead of failing
    // with a line number.
    ASSERT_TRUE(std::holds_alternative<TSavedGame>(read));
    Session.Load(std::get<TSavedGame>(read));
  }

  // Not zero, so that a playing time which wrongly took in the clock's own reading would be off by
  // a million.
  std::int64_t Now = 1'000'000;
  TCountingView View;
  TFakeStore Store;
  TGameSession Session;
};

struct TTimeline {
  const char* Name;
  // Steps separated by ";": "wait MS", "expect MS", "turn", "back" (the
  // turn taken back by another turn), "undo", "redo", "restart",
  // "solver", "win", "pause", "resume", "new", "reload".
  const char* Script;
};

void RunScript(TTimedGame& game, const std::string& script) {
  std::istringstream steps(script);
  for (std::string step; std::getline(steps, step, ';');) {
    std::istringstream words(step);
    std::string what;
    std::int64_t ms = 0;
    // A step without a number leaves ms at 0, so a bare "expect" would mean "expect 0".
    words >> what >> ms;
    SCOPED_TRACE(step);
    if (what == "wait")
      game.Now += ms;
    else if (what == "expect")
      EXPECT_EQ(game.Session.PlayingTime(), ms);
    else if (what == "turn")
      game.PlayerTurn({2, 2, true});
    else if (what == "back")
      game.PlayerTurn({2, 2, false});
    else if (what == "undo" || what == "redo") {
      ASSERT_TRUE(what == "undo" ? game.Session.Undo() : game.Session.Redo());
      game.Session.Land();
    } else if (what == "restart")
      ASSERT_TRUE(game.Session.Restart());
    else if (what == "solver")
      game.SolverTurn();
    else if (what == "win")
      game.Win();
    else if (what == "pause")
      game.Session.PauseClock(true);
    else if (what == "resume")
      game.Session.PauseClock(false);
    else if (what == "new")
      game.NewBoard();
    else if (what == "reload")
      game.Reload();
    else
      FAIL() << "no such step";
    // A failed ASSERT in a helper such as Win returns from that helper alone, so the script has to
    // be stopped here. A failed "expect" is not fatal and the later steps still run.
    if (testing::Test::HasFatalFailure()) return;
  }
}

// GoogleTest finds this by its name and argument type, and shows the timeline's name instead of
// the struct's raw bytes.
void PrintTo(const TTimeline& timeline, std::ostream* out) { *out << timeline.Name; }

class GameClock : public testing::TestWithParam<TTimeline> {};

TEST_P(GameClock, CountsThePlayingTime) {
  TTimedGame game;
  RunScript(game, GetParam().Script);
}

// The literals of a script are joined as they stand, so each piece but the last must end in ";".
// In PausesAreNotCounted the clock moves 2155 ms but 100 + 40 + 10 = 150 count: the second pause
// needs no second resume.
const TTimeline Timelines[] = {
    {"StartsAtTheFirstTurn", "wait 500; expect 0; pause; wait 100; resume; wait 100; expect 0;"
                             "turn; expect 0; wait 250; expect 250; back; wait 50; expect 300"},
    {"TheSolversFirstTurnStartsItToo", "wait 500; solver; wait 70; expect 70"},
    {"PausesAreNotCounted", "turn; wait 100; pause; wait 1000; pause; wait 1000; expect 100;"
                            "resume; resume; wait 40; expect 140; pause; wait 5; resume;"
                            "wait 10; expect 150"},
    {"StopsAtTheWin", "turn; wait 100; win; expect 100; wait 1000; pause; resume; wait 10;"
                      "expect 100"},
    {"ANewBoardStartsAgainFromNothing", "turn; wait 100; new; expect 0; wait 100; expect 0;"
                                        "turn; wait 30; expect 30; win; new; wait 9; expect 0"},
    {"RestartAndUndoDoNotStopIt", "turn; wait 100; undo; wait 100; expect 200; redo; restart;"
                                  "wait 50; expect 250; undo; wait 50; expect 300"},
    {"ASavedGameCountsOn", "turn; wait 100; reload; expect 100; wait 50; expect 150"},
    {"ASavedGameNotBegunWaitsForItsFirstTurn", "reload; wait 100; expect 0; turn; wait 10;"
                                               "expect 10"},
    {"ASavedGameLoadedWhilePausedWaits", "turn; wait 100; pause; reload; wait 100; expect 100;"
                                         "resume; wait 10; expect 110"},
};

// The names become part of the test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Timelines, GameClock, testing::ValuesIn(Timelines),
                         [](const auto& info) { return std::string(info.param.Name); });

// A saved game's time goes on also where the session is a fresh one, and
// a won game's saved time stays as it was.
TEST(GameClockSaved, AFreshSessionGoesOnFromTheSavedTime) {
  TTimedGame game;
  RunScript(game, "turn; wait 1234");
  TTimedGame other;
  // Far behind the first game's clock, which stands at 1001234: just the time played may pass
  // through the save, giving 1234 + 66 = 1300.
  other.Now = 5;
  other.Session.Load(game.Session.Save());
  other.Now += 66;
  EXPECT_EQ(other.Session.PlayingTime(), 1300);

  // Winning moves no time, as Now changes only by "wait", and the 10 ms after it do not count:
  // 1234 is saved.
  RunScript(game, "win; wait 10");
  // Loading replaces the 1300 counted here, and the 100 ms that follow add nothing to a won game.
  other.Session.Load(game.Session.Save());
  other.Now += 100;
  EXPECT_EQ(other.Session.PlayingTime(), 1234);
}

} // namespace
