// "Show a move" and "Solve" in the window: the move shown until the next
// action, a solution played to the end with its own report, stopping a
// solve, and answers for an older position dropped.
#include "core/Patience.h"
#include "ui/game/BoardArrange.h"
#include "ui/game/GameFixture.h"

#include "game/KeyboardPlay.h"
#include "game/SolverPlay.h"

#include <QAction>
#include <QLabel>

class SolverPlay : public GameFixture {
protected:
  TSolverPlay& Solver() { return *window_->Solver; }
  void WaitForAnswer() {
    EXPECT_TRUE(QTest::qWaitFor([this] { return !Solver().Thinking(); }, testdata::Patient(5000)));
  }
  QString Status() { return window_->STB->Text(0); }
  // Answers the next message, noting its first line.
  void AnswerMessage() {
    AnswerNextDialog("BitBtn1", [this] {
      if (auto* line = QApplication::activeModalWidget()->findChild<QLabel*>(QStringLiteral("MP")))
        messages_.push_back(line->text());
    });
  }
  std::vector<QString> messages_;
};

TEST_F(SolverPlay, AShownMoveMarksTheTurnUntilTheNextAction) {
  TPuz1& w = StartPlaying({"TURNHINTCOUNT=0"});
  EXPECT_TRUE(w.ShowMoveItem->isEnabled());
  EXPECT_EQ(w.ShowMoveItem->text(), QStringLiteral("Show a &move"));
  // One turn from solved: the left button on (2, 3) solves it.
  ArrangeOneTurnFromSolved(*w.Board(), *w.Board()->CentreAt(2, 3));
  PressKey(Qt::Key_H);
  EXPECT_TRUE(Solver().Thinking()) << "the answer must come from the worker, not at once";
  WaitForAnswer();
  ASSERT_TRUE(Solver().ShownMove());
  EXPECT_EQ(*Solver().ShownMove(), (TTurn{2, 3, false}));
  EXPECT_EQ(Button(2, 3)->GlyphIndex(), 1); // the left button's pressed picture
  EXPECT_EQ(Status(), QStringLiteral("Next: the left button on this ring"));
  EXPECT_EQ(w.Keys->Selected(), w.Board()->CentreAt(2, 3));
  EXPECT_EQ(w.MoveCount(), 0);

  // Any key is the next action: the mark goes, and the arrow does its own.
  PressKey(Qt::Key_Right);
  EXPECT_FALSE(Solver().ShownMove());
  EXPECT_EQ(Button(2, 3)->GlyphIndex(), 0);
  EXPECT_EQ(w.Keys->Selected(), w.Board()->CentreAt(2, 4));

  // Shown again and played with the key it names, named as the keys play
  // it since the player is using them: a player's turn, with the player's
  // report.
  PressKey(Qt::Key_H);
  WaitForAnswer();
  ASSERT_TRUE(Solver().ShownMove());
  EXPECT_EQ(Status(), QStringLiteral("Next: Enter on this ring"));
  AnswerMessage();
  PressKey(Qt::Key_Return);
  WaitForTurn();
  EXPECT_TRUE(w.Board()->IsSolved());
  QTest::qWait(TPuz1::ValidDelayMs + 150);
  EXPECT_EQ(messages_, (std::vector<QString>{QStringLiteral("Well done!")}));
  EXPECT_EQ(w.HintTurns(), 1);
}

TEST_F(SolverPlay, ShownMovesFollowedByClicksSolveAMixedBoard) {
  TPuz1& w = StartPlaying({"TURNHINTCOUNT=0"});
  AnswerMessage();
  int turns = 0;
  while (!w.Board()->IsSolved() && turns < 200) {
    w.ShowMoveItem->trigger();
    WaitForAnswer();
    ASSERT_TRUE(Solver().ShownMove()) << "no move shown after " << turns << " turns";
    const TTurn turn = *Solver().ShownMove();
    ASSERT_EQ(Button(turn.Row, turn.Col)->GlyphIndex(), turn.Advance ? 2 : 1);
    Click(Button(turn.Row, turn.Col), turn.Advance ? Qt::RightButton : Qt::LeftButton);
    ++turns;
  }
  EXPECT_TRUE(w.Board()->IsSolved()) << "not solved after " << turns << " shown moves";
  QTest::qWait(TPuz1::ValidDelayMs + 150);
  EXPECT_EQ(messages_, (std::vector<QString>{QStringLiteral("Well done!")}));
}

TEST_F(SolverPlay, SolvePlaysTheRestAndReportsItsOwnMessage) {
  TPuz1& w = StartPlaying({"TURNHINTCOUNT=1", "HINTENABLED=1"});
  int movesAtReport = -1;
  AnswerNextDialog("BitBtn1", [&] {
    movesAtReport = w.MoveCount();
    messages_.push_back(
        QApplication::activeModalWidget()->findChild<QLabel*>(QStringLiteral("MP"))->text());
  });
  w.SolveItem->trigger();
  EXPECT_TRUE(Solver().Solving());
  EXPECT_FALSE(w.SolveItem->isEnabled());
  // The status says the game thinks until the way is known, then that it
  // solves.
  EXPECT_TRUE(Solver().Thinking());
  EXPECT_EQ(Status(), QStringLiteral("Looking for a move..."));
  ASSERT_TRUE(QTest::qWaitFor([&] { return w.Turning(); }, testdata::Patient(5000)));
  EXPECT_EQ(FromQ(Status()), Gyre::SOLVINGTXT);
  ASSERT_TRUE(QTest::qWaitFor([&] { return w.Idle(); }, testdata::Patient(20000)));
  EXPECT_EQ(messages_, (std::vector<QString>{QStringLiteral("Solved by the computer.")}));
  EXPECT_GT(movesAtReport, 0) << "the solve's turns are counted";
  // The fresh board as after a success; the hint, which is for the
  // player's own moves, did not come.
  EXPECT_TRUE(w.Board()->IsSolved());
  EXPECT_EQ(w.MoveCount(), 0);
  EXPECT_EQ(w.HintTurns(), 0);
  EXPECT_FALSE(Solver().Solving());
  EXPECT_FALSE(w.SolveItem->isEnabled());
}

TEST_F(SolverPlay, EscAClickOrF2StopsASolveAfterTheRunningTurn) {
  // Slow glides, so that the solve is still running when it is stopped.
  TPuz1& w = StartPlaying({"DELTAMOVE=1", "SMOOTH=40"});
  auto startSolve = [&] {
    w.SolveItem->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.Turning(); }, testdata::Patient(5000)));
  };
  auto expectStopped = [&](const char* how) {
    const int moves = w.MoveCount();
    QTest::qWait(400);
    EXPECT_FALSE(Solver().Solving()) << how;
    EXPECT_FALSE(w.Turning()) << how;
    EXPECT_EQ(w.MoveCount(), moves) << how << ": a turn was played after the stop";
    EXPECT_FALSE(w.Board()->IsSolved()) << how;
  };

  startSolve();
  PressKey(Qt::Key_Escape);
  EXPECT_FALSE(w.Turning()); // the running turn ended at once, counted
  EXPECT_EQ(w.MoveCount(), 1);
  expectStopped("Esc");

  startSolve();
  // The model holds the running turn already: the click must add nothing.
  const auto before = w.Board()->Colours();
  QTest::mouseClick(Button(1, 1), Qt::LeftButton, Qt::NoModifier, QPoint(9, 9));
  EXPECT_EQ(w.Board()->Colours(), before) << "the click turned a ring";
  expectStopped("a click");

  startSolve();
  AnswerNextDialog("BitBtn2"); // no, keep the game
  PressKey(Qt::Key_F2);
  expectStopped("F2");
  EXPECT_EQ(dialogTitles_.size(), 1u);
  // Undo takes back the solve's turns like any others.
  EXPECT_TRUE(w.UndoItem->isEnabled());
}

// Any other key stops a solve too, and then does its own work on the
// settled board: Ctrl+Z takes back the turn that was running, with no ring
// left lowered for a pointer that is on no button; an arrow shows the keys'
// selection.
TEST_F(SolverPlay, AnyKeyStopsASolveAndThenDoesItsOwnWork) {
  TPuz1& w = StartPlaying({"DELTAMOVE=1", "SMOOTH=40"});
  const auto start = w.Board()->Colours();
  w.SolveItem->trigger();
  ASSERT_TRUE(QTest::qWaitFor([&] { return w.Turning(); }, testdata::Patient(5000)));
  PressKey(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_FALSE(Solver().Solving());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !w.Turning(); }, testdata::Patient(5000)));
  QTest::qWait(200);
  EXPECT_EQ(w.MoveCount(), 0);
  EXPECT_EQ(w.Board()->Colours(), start) << "the solver's turn was not taken back";
  EXPECT_TRUE(w.LoweredFrames.empty()) << "the solver's ring stayed lowered";

  w.SolveItem->trigger();
  ASSERT_TRUE(QTest::qWaitFor([&] { return w.Turning(); }, testdata::Patient(5000)));
  PressKey(Qt::Key_Right);
  EXPECT_FALSE(Solver().Solving());
  EXPECT_FALSE(w.Turning());
  EXPECT_TRUE(w.Keys->Showing());
  const int moves = w.MoveCount();
  QTest::qWait(400);
  EXPECT_EQ(w.MoveCount(), moves) << "a turn was played after the stop";
}

TEST_F(SolverPlay, AnAnswerForAnOlderPositionIsDropped) {
  TPuz1& w = StartPlaying();
  w.ShowMoveItem->trigger();
  ASSERT_TRUE(Solver().Thinking());
  // The player turns a ring before the answer is handled.
  QTest::mouseClick(Button(1, 1), Qt::RightButton, Qt::NoModifier, QPoint(9, 9));
  EXPECT_FALSE(Solver().Thinking());
  WaitForTurn();
  QTest::qWait(300);
  EXPECT_FALSE(Solver().ShownMove());
  for (TCustBtn* button : w.BoardPanel->findChildren<TCustBtn*>())
    EXPECT_EQ(button->GlyphIndex(), 0) << FromQ(button->objectName());
  EXPECT_EQ(w.MoveCount(), 1);
}

TEST_F(SolverPlay, NothingToShowOrSolveWithoutAGame) {
  TPuz1& w = Start();
  EXPECT_FALSE(w.ShowMoveItem->isEnabled());
  EXPECT_FALSE(w.SolveItem->isEnabled());
  PressKey(Qt::Key_H);
  EXPECT_FALSE(Solver().Thinking());
  EXPECT_EQ(Status(), QStringLiteral("Press F2 to start a new game"));
}
