/*
 * Drives a game session through its public calls and checks what it reports back, both from its
 * own getters and through the view it notifies. A fixture joins the session to a view that records
 * the calls it gets and to a fake store whose hint switch the tests can flip. Turns run in two
 * steps: a call starts a turn gliding, and the counts and reports follow only when it lands,
 * either through Land or because the next action lands it first. Tests therefore land the last
 * turn before they read a count or a report. Tables of cases cover refusals, counts and the
 * landing order, while single tests follow hints, reports, generations and the choice of puzzle.
 */
#include "session/GameSession.h"

#include "core/SessionGames.h"

#include "model/BoardKinds.h"
#include "model/Random.h"
#include "model/Scrambler.h"
#include "solver/Solver.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

using namespace sessiongames;

// ------------------------------------------------------------------ fixtures

// What the window is told, in order.
enum class TWhat { Leaving, Replaced, Started, Landed, State, Report };

// Calls that carry no turn keep the defaults for Turn and Cause, so two of the same kind compare
// equal. Started and Landed calls compare by kind, turn and cause together.
struct TCall {
  TWhat What = TWhat::State;
  TTurn Turn{};
  TTurnCause Cause = TTurnCause::Made;
  friend bool operator==(const TCall&, const TCall&) = default;
};

// GoogleTest calls this to show a call in a failure message. Both name tables are indexed by the
// enumerator's value, so a kind or cause that is added or moved needs the same change here, or the
// lookup names the wrong one or reads past the end.
void PrintTo(const TCall& call, std::ostream* out) {
  static const char* const whats[] = {"Leaving", "Replaced", "Started",
                                      "Landed",  "State",    "Report"};
  static const char* const causes[] = {"Made", "Undone", "Redone", "Solver"};
  *out << whats[static_cast<int>(call.What)];
  if (call.What == TWhat::Started || call.What == TWhat::Landed)
    *out << "(" << call.Turn.Row << "," << call.Turn.Col
         << (call.Turn.Advance ? ",right " : ",left ") << causes[static_cast<int>(call.Cause)]
         << ")";
}

TCall Started(TTurn turn, TTurnCause cause) { return {TWhat::Started, turn, cause}; }
TCall Landed(TTurn turn, TTurnCause cause) { return {TWhat::Landed, turn, cause}; }

class TRecordingView : public TSessionView {
public:
  // Set by TGame's constructor. TurnLanded reads through it without a null check, so a view used
  // outside TGame needs it set before the first turn lands.
  const TGameSession* Session = nullptr;
  std::vector<TCall> Calls;
  // The move count as it stood at each TurnLanded: a landed turn must
  // already be counted when the view hears of it.
  std::vector<int> CountsAtLanding;

  void BoardLeaving() override { Calls.push_back({TWhat::Leaving}); }
  void BoardReplaced() override { Calls.push_back({TWhat::Replaced}); }
  void TurnStarted(const TTurn& turn, TTurnCause cause) override {
    Calls.push_back(Started(turn, cause));
  }
  void TurnLanded(const TTurn& turn, TTurnCause cause) override {
    Calls.push_back(Landed(turn, cause));
    CountsAtLanding.push_back(Session->MoveCount());
  }
  void StateChanged() override { Calls.push_back({TWhat::State}); }
  void ReportDue() override { Calls.push_back({TWhat::Report}); }

  // The calls of these kinds only, in order.
  std::vector<TCall> Only(std::initializer_list<TWhat> whats) const {
    // Walks the calls in the outer loop, so the result keeps the order in which they came,
    // whatever the order of the kinds asked for. A kind listed twice would keep its calls twice.
    std::vector<TCall> kept;
    for (const TCall& call : Calls)
      for (TWhat what : whats)
        if (call.What == what) kept.push_back(call);
    return kept;
  }
  std::vector<TCall> Turns() const { return Only({TWhat::Started, TWhat::Landed}); }
  int Count(TWhat what) const { return static_cast<int>(Only({what}).size()); }
};

// A session with its view and store; the hint comes while Store.Hint holds.
struct TGame {
  // View and Store are declared before Session, so they exist when its constructor receives them
  // and are destroyed after it. The view points back at this very Session, so a copied or moved
  // TGame would leave the pointer on the old one.
  explicit TGame(int hintAt = 20) : Session(View, Store, {hintAt, {}}) { View.Session = &Session; }
  TRecordingView View;
  TFakeStore Store;
  TGameSession Session;
  // Needs a NewBoard first: until then the session has no board to dereference.
  TBoard& Board() const { return *Session.Board(); }
};

// A game in progress that `last` solves.
void StartOneTurnAway(TGameSession& session, int kind, int level, TTurn last) {
  session.NewBoard(kind, level, true);
  SetSolved(*session.Board());
  ASSERT_TRUE(Play(*session.Board(), Reversed(last)));
  ASSERT_FALSE(session.Board()->IsSolved());
}

// Turns of kind 1 (every inner centre turns its 2 x 2 block) that exist at
// every level.
constexpr TTurn A{1, 1, true};
constexpr TTurn B{2, 3, false};
constexpr TTurn C{3, 2, true};

// Everything a refused action must leave as it was.
struct TSnapshot {
  // Empty when the session has no board yet.
  std::vector<int> Colours;
  int Moves = 0;
  int HintTurns = 0;
  std::uint64_t Generation = 0;
  bool Idle = false;
  bool Solving = false;
  TReport Due = TReport::None;
  // The number of calls the view has had. It catches a refusal that notifies the view although the
  // session's own state stays the same.
  std::size_t Calls = 0;
  friend bool operator==(const TSnapshot&, const TSnapshot&) = default;
};

void PrintTo(const TSnapshot& s, std::ostream* out) {
  *out << "{" << s.Colours.size() << " cells, moves " << s.Moves << ", hint turns " << s.HintTurns
       << ", generation " << s.Generation << ", idle " << s.Idle << ", solving " << s.Solving
       << ", due " << static_cast<int>(s.Due) << ", " << s.Calls << " view calls}";
}

// Reads through const getters only, so taking a snapshot does not itself land a turn or take a
// report. The values follow the order of TSnapshot's fields, since they are filled in by position.
TSnapshot Snap(const TGame& game) {
  const TGameSession& s = game.Session;
  return {s.Board() ? s.Board()->Colours() : std::vector<int>{},
          s.MoveCount(),
          s.HintTurns(),
          s.Generation(),
          s.Idle(),
          s.Solving(),
          s.DueReport(),
          game.View.Calls.size()};
}

// ------------------------------------------------------------------ refusals

struct TRefusalCase {
  // Becomes part of the test's name through the generator at the end of the suite, so it must be
  // unique, not empty and made of letters and digits.
  std::string Name;
  // Brings a fresh game into a state in which the session must refuse to play.
  std::function<void(TGame&)> Setup;
};

void PrintTo(const TRefusalCase& c, std::ostream* out) { *out << c.Name; }

class GameSessionRefusal : public testing::TestWithParam<TRefusalCase> {};

// Tries the refused calls one after another against a single snapshot. This works only because
// each must change nothing: the first to have an effect would show in the final comparison, though
// not which one it was.
TEST_P(GameSessionRefusal, NoTurnUndoRedoOrSolveAndNothingChanges) {
  TGame game;
  GetParam().Setup(game);
  EXPECT_FALSE(game.Session.Playing());
  EXPECT_FALSE(game.Session.CanUndo());
  EXPECT_FALSE(game.Session.CanRedo());
  // Taken after the setup, so the turns and view calls the setup itself made do not count as
  // changes.
  const TSnapshot before = Snap(game);

  EXPECT_FALSE(game.Session.Turn(A));
  EXPECT_FALSE(game.Session.Undo());
  EXPECT_FALSE(game.Session.Redo());
  EXPECT_FALSE(game.Session.StartSolving());
  EXPECT_FALSE(game.Session.SolverTurn(A));
  EXPECT_FALSE(game.Session.CanRestart());
  EXPECT_FALSE(game.Session.Restart());
  EXPECT_FALSE(game.Session.Turning());
  EXPECT_EQ(Snap(game), before);
}

INSTANTIATE_TEST_SUITE_P(
    GameSession, GameSessionRefusal,
    testing::Values(TRefusalCase{"NoBoardYet", [](TGame&) {}},
                    TRefusalCase{"Unscrambled", [](TGame& g) { g.Session.NewBoard(1, 1, false); }},
                    TRefusalCase{"SolvedReportDue",
                                 [](TGame& g) {
                                   // Turn A solves the board, and landing it makes the success
                                   // due. The report is left untaken, so the game is not idle yet
                                   // but must already refuse.
                                   StartOneTurnAway(g.Session, 1, 1, A);
                                   ASSERT_TRUE(g.Session.Turn(A));
                                   g.Session.Land();
                                   ASSERT_EQ(g.Session.DueReport(), TReport::Success);
                                 }},
                    TRefusalCase{"GameOver",
                                 [](TGame& g) {
                                   StartOneTurnAway(g.Session, 1, 1, A);
                                   g.Session.Turn(A);
                                   g.Session.Land();
                                   // Taking the report is what makes the session idle, which sets
                                   // this case apart from the one before.
                                   ASSERT_EQ(g.Session.TakeReport(), TReport::Success);
                                   ASSERT_TRUE(g.Session.Idle());
                                 }},
                    // The history still holds a turn to undo and one to redo.
                    TRefusalCase{"SolvedWithHistory",
                                 [](TGame& g) {
                                   // Turn A, turn B and one undo leave A to be undone and B to be
                                   // redone. CanUndo and CanRedo must be false all the same,
                                   // because the board is solved.
                                   StartScrambled(g.Session, 1, 1, 11);
                                   g.Session.Turn(A);
                                   g.Session.Turn(B);
                                   g.Session.Undo();
                                   g.Session.Land();
                                   // Solves the board behind the session's back, after the last
                                   // landing, so no turn lands on a solved board and no report
                                   // falls due.
                                   SetSolved(g.Board());
                                 }}),
    [](const auto& info) { return info.param.Name; });

TEST(GameSession, ATurnOfACentreWithoutARingIsRefused) {
  // The square kind wires only centres with an even row + column; the last
  // row's centres have no block at all.
  TGame game;
  StartScrambled(game.Session, 2, 1, 5);
  // A solve has to be running, or SolverTurn would be refused for want of one and the test would
  // say nothing about the ring.
  ASSERT_TRUE(game.Session.StartSolving());
  const TSnapshot before = Snap(game);
  // {1, 2} and {4, 1} have odd sums, 3 and 5. {0, 0} and {9, 9} have even sums, 0 and 18, so it is
  // their place that rules them out.
  for (const TTurn& turn :
       {TTurn{1, 2, true}, TTurn{4, 1, false}, TTurn{0, 0, true}, TTurn{9, 9, false}}) {
    EXPECT_FALSE(game.Session.Turn(turn)) << turn.Row << "," << turn.Col;
    EXPECT_FALSE(game.Session.SolverTurn(turn)) << turn.Row << "," << turn.Col;
  }
  // Refused, the player's turn does not end the solve either.
  EXPECT_EQ(Snap(game), before);
  // The sum 1 + 1 = 2 is even, so this centre has a ring. The turn being accepted shows the
  // earlier refusals came from the centres, not from the state of the session.
  EXPECT_TRUE(game.Session.Turn({1, 1, true}));
}

// -------------------------------------------------------------------- counts

struct TCountCase {
  // M: the player's turn, U: undo, R: redo, S: a solver's turn; each lands
  // before the next.
  std::string Actions;
  int Moves;
  // The player's own moves still in effect; a solver's turn raises Moves but not this.
  int HintTurns;
};

void PrintTo(const TCountCase& c, std::ostream* out) { *out << c.Actions; }

class GameSessionCounts : public testing::TestWithParam<TCountCase> {};

// An undo or redo must take back or restore whatever the turn in question counted. In SSMUU the
// two solver turns and the move give 3 moves and 1 hint turn, the first undo leaves 2 and 0, and
// the second leaves 1 and 0.
TEST_P(GameSessionCounts, MovesAndHintTurns) {
  TGame game;
  StartScrambled(game.Session, 1, 3, 3);
  const TTurn turns[] = {A, B, C};
  int next = 0;
  for (char action : GetParam().Actions) {
    SCOPED_TRACE(testing::Message() << "action " << action);
    // The index advances on undo and redo too, which leave the turn unused: in MSUR the solver
    // plays B, the second of the three.
    const TTurn turn = turns[next++ % 3];
    switch (action) {
    case 'M': ASSERT_TRUE(game.Session.Turn(turn)); break;
    case 'U': ASSERT_TRUE(game.Session.Undo()); break;
    case 'R': ASSERT_TRUE(game.Session.Redo()); break;
    case 'S':
      // StartSolving returns false while a solve runs, so the second S of SSMUU must not call it
      // again.
      if (!game.Session.Solving()) {
        ASSERT_TRUE(game.Session.StartSolving());
      }
      ASSERT_TRUE(game.Session.SolverTurn(turn));
      break;
    }
    // Landing here settles the count of each action, the last one included.
    game.Session.Land();
  }
  EXPECT_EQ(game.Session.MoveCount(), GetParam().Moves);
  EXPECT_EQ(game.Session.HintTurns(), GetParam().HintTurns);
}

INSTANTIATE_TEST_SUITE_P(GameSession, GameSessionCounts,
                         testing::Values(TCountCase{"M", 1, 1}, TCountCase{"MMU", 1, 1},
                                         TCountCase{"MMUU", 0, 0}, TCountCase{"MUR", 1, 1},
                                         TCountCase{"S", 1, 0}, TCountCase{"SU", 0, 0},
                                         TCountCase{"SUR", 1, 0}, TCountCase{"SSMUU", 1, 0},
                                         TCountCase{"MSUU", 0, 0}, TCountCase{"MSUR", 2, 1},
                                         TCountCase{"SMUUR", 1, 0}),
                         [](const auto& info) { return info.param.Actions; });

// The move count and the hint count must part during the solve, 27 against 10, and meet again at
// 10 once the solver's turns are undone.
TEST(GameSession, UndoingASolveLeavesTheHintCountAlone) {
  // Ten own moves, the solver's first seventeen turns, all seventeen taken
  // back: the hint still waits for the player's twentieth own move.
  TGame game(20);
  StartScrambled(game.Session, 1, 3, 3);
  const TTurn own[] = {A, B};
  for (int i = 0; i < 10; ++i)
    ASSERT_TRUE(game.Session.Turn(own[i % 2]));
  game.Session.Land();

  ASSERT_TRUE(game.Session.WantsPlan());
  // Solved from the position after the tenth move has landed, and offered with the generation read
  // while nothing has moved since, so plan and position belong together.
  const auto plan = Solve(CapturePosition(game.Board()));
  // The plan has to be longer than seventeen turns: then a next planned turn is still there for
  // each pass of the loop, and the board is not solved before the undos begin.
  ASSERT_TRUE(plan && plan->size() > 17);
  ASSERT_TRUE(game.Session.OfferPlan(game.Session.Generation(), *plan));
  ASSERT_TRUE(game.Session.StartSolving());
  for (int i = 0; i < 17; ++i)
    ASSERT_TRUE(game.Session.SolverTurn(*game.Session.NextPlannedTurn()));
  // The first undo also lands the solver's seventeenth turn, which is still gliding. Each later
  // undo lands the one before, so only the last needs the Land below.
  for (int i = 0; i < 17; ++i)
    ASSERT_TRUE(game.Session.Undo());
  game.Session.Land();
  EXPECT_EQ(game.Session.MoveCount(), 10);
  EXPECT_EQ(game.Session.HintTurns(), 10);

  // The hint count stands at 10, so move 11 brings it to 11 and move 20 to 20. The check at the
  // top of the loop shows that no hint was due after nineteen.
  for (int move = 11; move <= 20; ++move) {
    EXPECT_EQ(game.Session.DueReport(), TReport::None) << "before own move " << move;
    ASSERT_TRUE(game.Session.Turn(own[move % 2]));
    game.Session.Land();
  }
  EXPECT_EQ(game.Session.DueReport(), TReport::Hint);
}

// ------------------------------------------------------------------- landing

TEST(GameSession, AGlidingTurnCountsOnlyWhenItLands) {
  TGame game;
  StartScrambled(game.Session, 1, 2, 8);
  ASSERT_TRUE(game.Session.Turn(A));
  EXPECT_TRUE(game.Session.Turning());
  EXPECT_EQ(game.Session.RunningTurn(), A);
  EXPECT_EQ(game.Session.RunningCause(), TTurnCause::Made);
  EXPECT_EQ(game.Session.MoveCount(), 0);
  EXPECT_EQ(game.Session.HintTurns(), 0);
  EXPECT_EQ(game.View.Count(TWhat::Landed), 0);

  game.Session.Land();
  EXPECT_FALSE(game.Session.Turning());
  EXPECT_EQ(game.Session.MoveCount(), 1);
  EXPECT_EQ(game.Session.HintTurns(), 1);
  EXPECT_EQ(game.View.CountsAtLanding, std::vector<int>{1});

  // Nothing glides: landing again counts nothing.
  const std::size_t calls = game.View.Calls.size();
  game.Session.Land();
  EXPECT_EQ(game.Session.MoveCount(), 1);
  EXPECT_EQ(game.View.Calls.size(), calls);
}

struct TNextActionCase {
  // Used as the test's name, with the same limits as in the other tables.
  std::string Name;
  // Leaves a turn gliding.
  std::function<void(TGameSession&)> Setup;
  // The action under test, run while the setup's turn still glides. It holds its own expectation
  // about whether the session accepts it.
  std::function<void(TGameSession&)> Action;
  // The turns started and landed by the action, in order.
  std::vector<TCall> Turns;
  // The move count after a closing Land, so it includes the turn the action started: 2 for a
  // second turn, 0 for an undo of the first.
  int Moves;
};

void PrintTo(const TNextActionCase& c, std::ostream* out) { *out << c.Name; }

class GameSessionNextAction : public testing::TestWithParam<TNextActionCase> {};

// The order matters to the view: it must hear that the old turn landed before anything the new
// action brings, even when that action starts no turn or is refused.
TEST_P(GameSessionNextAction, LandsTheGlidingTurnFirst) {
  const TNextActionCase& c = GetParam();
  TGame game;
  StartScrambled(game.Session, 1, 2, 8);
  c.Setup(game.Session);
  ASSERT_TRUE(game.Session.Turning());
  // Drops the calls made by the setup, so the comparison sees only what the action caused.
  game.View.Calls.clear();
  c.Action(game.Session);
  EXPECT_EQ(game.View.Turns(), c.Turns);
  // Landing is the first the view hears of the action.
  const std::vector<TCall> calls = game.View.Calls;
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.front().What, TWhat::Landed);
  // Lands the turn the action started. After StartSolving, NewBoard or a refused turn nothing
  // glides and this changes nothing.
  game.Session.Land();
  EXPECT_EQ(game.Session.MoveCount(), c.Moves);
}

INSTANTIATE_TEST_SUITE_P(
    GameSession, GameSessionNextAction,
    testing::Values(
        TNextActionCase{"Turn",
                        [](TGameSession& s) { s.Turn(A); },
                        [](TGameSession& s) { EXPECT_TRUE(s.Turn(B)); },
                        {Landed(A, TTurnCause::Made), Started(B, TTurnCause::Made)},
                        2},
        TNextActionCase{"Undo",
                        [](TGameSession& s) { s.Turn(A); },
                        [](TGameSession& s) { EXPECT_TRUE(s.Undo()); },
                        {Landed(A, TTurnCause::Made), Started(Reversed(A), TTurnCause::Undone)},
                        0},
        TNextActionCase{"Redo",
                        [](TGameSession& s) {
                          // Undo lands A and sets its reverse gliding. Redo then lands that
                          // reverse at count 0 and starts A again, which lands as move 1.
                          s.Turn(A);
                          s.Undo();
                        },
                        [](TGameSession& s) { EXPECT_TRUE(s.Redo()); },
                        {Landed(Reversed(A), TTurnCause::Undone), Started(A, TTurnCause::Redone)},
                        1},
        TNextActionCase{"SolverTurn",
                        [](TGameSession& s) {
                          // SolverTurn is refused unless a solve runs, so the solve has to start
                          // first.
                          s.StartSolving();
                          s.SolverTurn(A);
                        },
                        [](TGameSession& s) { EXPECT_TRUE(s.SolverTurn(B)); },
                        {Landed(A, TTurnCause::Solver), Started(B, TTurnCause::Solver)},
                        2},
        TNextActionCase{"StartSolving",
                        [](TGameSession& s) { s.Turn(A); },
                        [](TGameSession& s) { EXPECT_TRUE(s.StartSolving()); },
                        {Landed(A, TTurnCause::Made)},
                        1},
        TNextActionCase{"NewBoard",
                        [](TGameSession& s) { s.Turn(A); },
                        [](TGameSession& s) { s.NewBoard(0, 0, true); },
                        {Landed(A, TTurnCause::Made)},
                        0},
        // The last row's centres have no ring.
        TNextActionCase{"RefusedTurn",
                        [](TGameSession& s) { s.Turn(A); },
                        [](TGameSession& s) {
                          // At level 2 the board has six rows, so row 6 is the last. The turn is
                          // refused, yet A has landed by then: a refusal leaves everything alone
                          // only when no turn glides.
                          EXPECT_FALSE(s.Turn({6, 1, true}));
                        },
                        {Landed(A, TTurnCause::Made)},
                        1}),
    [](const auto& info) { return info.param.Name; });

// --------------------------------------------------------------------- hint

TEST(GameSession, TheHintComesOnceWhenTheOwnMovesReachHintAt) {
  TGame game(3);
  StartScrambled(game.Session, 1, 2, 8);
  // Each turn lands the one before it, so after the third call two moves are counted and the hint,
  // set for 3, is not due.
  game.Session.Turn(A);
  game.Session.Turn(B);
  ASSERT_TRUE(game.Session.Turn(C));
  EXPECT_EQ(game.Session.DueReport(), TReport::None) << "the third move still glides";
  game.Session.Land();
  EXPECT_EQ(game.Session.DueReport(), TReport::Hint);
  EXPECT_EQ(game.View.Count(TWhat::Report), 1);

  EXPECT_EQ(game.Session.TakeReport(), TReport::Hint);
  EXPECT_FALSE(game.Session.Idle()) << "the hint does not end the game";
  EXPECT_TRUE(game.Session.ReportShowing());
  game.Session.ReportClosed();
  EXPECT_FALSE(game.Session.ReportShowing());

  EXPECT_FALSE(game.Store.Hint) << "the hint is switched off for good";
  // Back below HintAt and up to it again: the hint has been given, though
  // the store says it is still to come (as another copy may).
  game.Store.Hint = true;
  // The undo lowers the hint count from 3 to 2 and the redo brings it back to 3, the very value
  // that gave the hint before.
  game.Session.Undo();
  game.Session.Redo();
  game.Session.Land();
  EXPECT_EQ(game.Session.HintTurns(), 3);
  game.Session.Turn(A);
  game.Session.Land();
  EXPECT_EQ(game.Session.DueReport(), TReport::None);
  EXPECT_EQ(game.View.Count(TWhat::Report), 1);
}

// The count goes on while the hint is off: four moves give 4, past the limit of 2. The hint
// belongs to the move that reaches the limit, so switching it on at the fifth move brings nothing.
TEST(GameSession, NoHintWhenItIsSwitchedOff) {
  TGame off(2);
  off.Store.Hint = false;
  for (TGameSession* session : {&off.Session}) {
    StartScrambled(*session, 1, 2, 8);
    for (int i = 0; i < 4; ++i)
      session->Turn(i % 2 ? A : B);
    session->Land();
    EXPECT_EQ(session->HintTurns(), 4);
    EXPECT_EQ(session->DueReport(), TReport::None);
  }
  // Switched on once the moves are past HintAt, it no longer comes.
  off.Store.Hint = true;
  off.Session.Turn(C);
  off.Session.Land();
  EXPECT_EQ(off.Session.DueReport(), TReport::None);
}

TEST(GameSession, AMoveThatSolvesAndReachesHintAtGivesOnlyTheSuccess) {
  // With the limit at 1 the first own move reaches it, and the same move solves the board, so both
  // reports would fall due in one landing.
  TGame game(1);
  StartOneTurnAway(game.Session, 1, 1, A);
  game.Session.Turn(A);
  game.Session.Land();
  EXPECT_EQ(game.Session.DueReport(), TReport::Success);
  EXPECT_EQ(game.Session.TakeReport(), TReport::Success);
  EXPECT_EQ(game.Session.DueReport(), TReport::None);
  // Nor does it come later, past HintAt.
  StartScrambled(game.Session, 1, 1, 4);
  game.Session.Turn(B);
  game.Session.Land();
  EXPECT_EQ(game.Session.DueReport(), TReport::None);
}

// ------------------------------------------------------------------ reports

TEST(GameSession, TheSolvingTurnReportsWhoSolvedIt) {
  for (bool bySolver : {false, true}) {
    SCOPED_TRACE(bySolver ? "the solver's turn" : "the player's turn");
    TGame game;
    StartOneTurnAway(game.Session, 1, 1, A);
    if (bySolver) {
      ASSERT_TRUE(game.Session.StartSolving());
      ASSERT_TRUE(game.Session.SolverTurn(A));
    } else {
      ASSERT_TRUE(game.Session.Turn(A));
    }
    // Turn A is the solving one but still glides; a report now would come before the view has
    // shown the turn's end.
    EXPECT_EQ(game.Session.DueReport(), TReport::None);
    game.Session.Land();
    const TReport expected = bySolver ? TReport::Solved : TReport::Success;
    EXPECT_EQ(game.Session.DueReport(), expected);
    EXPECT_FALSE(game.Session.Solving());
    EXPECT_FALSE(game.Session.Idle()) << "the game ends when the report is shown";

    EXPECT_EQ(game.Session.TakeReport(), expected);
    EXPECT_TRUE(game.Session.Idle());
    EXPECT_TRUE(game.Session.ReportShowing());
    EXPECT_EQ(game.Session.DueReport(), TReport::None);
    // A report is handed out once. A second call gets None, so a window that asks twice cannot
    // show it twice.
    EXPECT_EQ(game.Session.TakeReport(), TReport::None);
  }
}

struct TDueAtNewBoardCase {
  std::string Name;
  // Leaves a report due, or about to be due when the gliding turn lands.
  std::function<void(TGame&)> Setup;
  // None for a report about the old board, Hint for one that must outlive it.
  TReport AfterNewBoard;
};

void PrintTo(const TDueAtNewBoardCase& c, std::ostream* out) { *out << c.Name; }

class GameSessionDueAtNewBoard : public testing::TestWithParam<TDueAtNewBoardCase> {};

TEST_P(GameSessionDueAtNewBoard, ASuccessBelongsToTheOldBoardTheHintToThePlayer) {
  // The limit of 1 lets a single own move make the hint due.
  TGame game(1);
  GetParam().Setup(game);
  game.Session.NewBoard(0, 0, true);
  EXPECT_EQ(game.Session.DueReport(), GetParam().AfterNewBoard);
  EXPECT_FALSE(game.Session.Idle());
  EXPECT_TRUE(game.Session.Playing());
}

INSTANTIATE_TEST_SUITE_P(GameSession, GameSessionDueAtNewBoard,
                         testing::Values(TDueAtNewBoardCase{"SuccessDue",
                                                            [](TGame& g) {
                                                              // Turn A would also reach the hint limit of 1, so
                                                              // the hint is switched off to leave the success as
                                                              // the only report in play.
                                                              g.Store.Hint = false;
                                                              StartOneTurnAway(g.Session, 1, 1, A);
                                                              g.Session.Turn(A);
                                                              g.Session.Land();
                                                            },
                                                            TReport::None},
                                         TDueAtNewBoardCase{"SuccessGliding",
                                                            [](TGame& g) {
                                                              g.Store.Hint = false;
                                                              StartOneTurnAway(g.Session, 1, 1, A);
                                                              // Left gliding on purpose: NewBoard lands it, which
                                                              // solves the old board, and the success that follows
                                                              // must not reach the new game.
                                                              g.Session.Turn(A);
                                                            },
                                                            TReport::None},
                                         TDueAtNewBoardCase{"SolvedDue",
                                                            [](TGame& g) {
                                                              // The hint can stay on here, because a solver's turn
                                                              // does not add to the hint count.
                                                              StartOneTurnAway(g.Session, 1, 1, A);
                                                              g.Session.StartSolving();
                                                              g.Session.SolverTurn(A);
                                                              g.Session.Land();
                                                            },
                                                            TReport::None},
                                         TDueAtNewBoardCase{"HintDue",
                                                            [](TGame& g) {
                                                              StartScrambled(g.Session, 1, 1, 4);
                                                              g.Session.Turn(A);
                                                              g.Session.Land();
                                                              ASSERT_EQ(g.Session.DueReport(),
                                                                        TReport::Hint);
                                                            },
                                                            TReport::Hint}),
                         [](const auto& info) { return info.param.Name; });

// A solve may not start while one runs, while a report is due or while one is on show. Closing the
// report is what clears the way again.
TEST(GameSession, OneReportAtATime) {
  TGame game(2);
  StartScrambled(game.Session, 1, 2, 8);
  ASSERT_TRUE(game.Session.StartSolving());
  EXPECT_FALSE(game.Session.StartSolving()) << "a solve already runs";
  game.Session.StopSolving();

  // The second move still glides; starting a solve lands it, which arms
  // the hint, so the solve is refused.
  game.Session.Turn(A);
  game.Session.Turn(B);
  EXPECT_FALSE(game.Session.StartSolving());
  EXPECT_EQ(game.Session.DueReport(), TReport::Hint);
  EXPECT_FALSE(game.Session.Solving());

  ASSERT_EQ(game.Session.TakeReport(), TReport::Hint);
  EXPECT_FALSE(game.Session.StartSolving()) << "the hint is on show";
  game.Session.ReportClosed();
  EXPECT_TRUE(game.Session.StartSolving());
}

// --------------------------------------------------------------- generation

TEST(GameSession, EveryChangeOfPositionRaisesTheGeneration) {
  TGame game;
  // Gives how far the generation rose during one action. The difference is unsigned, so a
  // generation that fell would show as a huge number and fail the comparison.
  auto raisedBy = [&](const std::function<void()>& action) {
    const std::uint64_t before = game.Session.Generation();
    action();
    return game.Session.Generation() - before;
  };
  EXPECT_EQ(raisedBy([&] { game.Session.NewBoard(1, 2, false); }), 1u);
  EXPECT_EQ(raisedBy([&] { game.Session.Turn(A); }), 0u) << "idle";
  // Making the board and scrambling it count as a single change.
  EXPECT_EQ(raisedBy([&] { StartScrambled(game.Session, 1, 2, 8); }), 1u);

  EXPECT_EQ(raisedBy([&] { game.Session.Undo(); }), 0u) << "nothing to undo";
  EXPECT_EQ(raisedBy([&] { game.Session.Redo(); }), 0u) << "nothing to redo";
  EXPECT_EQ(raisedBy([&] { game.Session.Turn({6, 1, true}); }), 0u) << "no ring";
  EXPECT_EQ(raisedBy([&] { game.Session.Turn(A); }), 1u);
  // The generation rose when the turn started, so landing adds nothing: the position counts as
  // changed from the start of the glide.
  EXPECT_EQ(raisedBy([&] { game.Session.Land(); }), 0u);
  EXPECT_EQ(raisedBy([&] { game.Session.Undo(); }), 1u);
  EXPECT_EQ(raisedBy([&] { game.Session.Redo(); }), 1u);
  EXPECT_EQ(raisedBy([&] { game.Session.SolverTurn(B); }), 0u) << "no solve runs";
  EXPECT_EQ(raisedBy([&] { game.Session.StartSolving(); }), 0u);
  EXPECT_EQ(raisedBy([&] { game.Session.SolverTurn(B); }), 1u);
  EXPECT_EQ(raisedBy([&] { game.Session.StopSolving(); }), 0u);
  // Each turn started counts, landed or not.
  EXPECT_EQ(raisedBy([&] {
              // This turn also lands the solver's B, which adds nothing; the two starts alone make
              // the 2.
              game.Session.Turn(A);
              game.Session.Turn(C);
            }),
            2u);
}

// -------------------------------------------------------------- the puzzle

TEST(GameSession, KindAndLevelAreKeptApart) {
  TGame game;
  struct TStep {
    int Kind, Level;
    int ExpectKind, ExpectLevel, Rows, Cols;
  };
  const TStep steps[] = {{0, 0, 1, 1, 4, 6},
                         {6, 2, 6, 2, 6, 6},
                         {0, 3, 6, 3, 6, 8},
                         {8, 0, 8, 3, 6, 8},
                         {1, 1, 1, 1, 4, 6}};
  for (const TStep& step : steps) {
    SCOPED_TRACE(testing::Message() << "NewBoard(" << step.Kind << ", " << step.Level << ")");
    game.Session.NewBoard(step.Kind, step.Level, false);
    EXPECT_EQ(game.Session.Kind(), step.ExpectKind);
    EXPECT_EQ(game.Session.Level(), step.ExpectLevel);
    // The board is the puzzle's: its class and its grid.
    const auto made = CreateBoard(step.ExpectKind, step.ExpectLevel, false);
    // Compares the classes of the two board objects themselves, not the common base type through
    // which both are reached.
    EXPECT_TRUE(typeid(game.Board()) == typeid(*made));
    EXPECT_EQ(game.Board().RowCount, step.Rows);
    EXPECT_EQ(game.Board().ColCount, step.Cols);
    EXPECT_TRUE(game.Session.Idle());
  }
}

TEST(GameSession, ANewBoardLetsTheOldOneGoBeforeItIsReplaced) {
  TGame game;
  StartScrambled(game.Session, 1, 2, 8);
  game.Session.Turn(A);
  game.Session.Land();
  // The turn has landed before this, so the list will hold only what NewBoard sends.
  game.View.Calls.clear();
  game.Session.NewBoard(0, 0, true);
  // Other calls, such as a change of state, are left out: the test fixes only that the view hears
  // of the old board leaving once, and before the new one is there.
  EXPECT_EQ(game.View.Only({TWhat::Leaving, TWhat::Replaced}),
            (std::vector<TCall>{{TWhat::Leaving}, {TWhat::Replaced}}));
  EXPECT_EQ(game.Session.MoveCount(), 0);
  EXPECT_EQ(game.Session.HintTurns(), 1) << "the hint counts the player's moves in every game";
  EXPECT_FALSE(game.Session.CanUndo());
}

} // namespace
