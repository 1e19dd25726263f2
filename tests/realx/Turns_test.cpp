// Turns with a real pointer: nothing is played on a solved board, clicks
// during a turn finish it first and pile up nowhere, and the window answers
// menus and keys while pieces glide.
#include "core/Patience.h"
#include "realx/RealGame.h"
#include "ui/game/BoardArrange.h"

#include <QElapsedTimer>
#include <QMenuBar>

class Turns : public RealGame {
protected:
  // The success message, answered by key; its board as it was shown.
  struct Report {
    bool solved = false;
    int moves = -1;
  };
  // Answers the success message when it comes, noting the board it shows.
  void AnswerSuccess() {
    AnswerNextByKey(XK_Return, [this](QWidget*) {
      report_ = {window_->Board()->IsSolved(), window_->MoveCount()};
    });
  }
  Report report_;
};

TEST_F(Turns, ADoubleClickOnTheWinningRingIsNotPlayedOnTheSolvedBoard) {
  TPuz1& w = Start({"DELTAMOVE=5", "SMOOTH=15", "TURNHINTCOUNT=0"});
  w.NewGameItemClick();
  ArrangeOneTurnFromSolved(*w.Board(), *w.Board()->CentreAt(1, 1));
  AnswerSuccess();
  realx::MovePointerTo(Button(1, 1));
  realx::ClickButton(1);
  realx::ClickButton(1); // the second click of a double click, during the turn
  WaitAnswered();
  EXPECT_TRUE(report_.solved);
  EXPECT_EQ(report_.moves, 1);
  ASSERT_EQ(Fault(), "");
}

TEST_F(Turns, AnotherRingClickedBeforeTheReportDoesNotTurn) {
  TPuz1& w = Start({"DELTAMOVE=17", "SMOOTH=1", "TURNHINTCOUNT=0"});
  w.NewGameItemClick();
  ArrangeOneTurnFromSolved(*w.Board(), *w.Board()->CentreAt(1, 1));
  AnswerSuccess();
  RealClick(Button(1, 1));
  ASSERT_TRUE(w.Board()->IsSolved());
  RealClick(Button(2, 3), 3); // within the 0.1 s before the report
  WaitAnswered();
  EXPECT_TRUE(report_.solved);
  EXPECT_EQ(report_.moves, 1);
  ASSERT_EQ(Fault(), "");
}

TEST_F(Turns, QuickClicksAtSlowSettingsPileUpNowhereAndTheMenuOpensAtOnce) {
  TPuz1& w = Start({"DELTAMOVE=1", "SMOOTH=57"});
  w.NewGameItemClick();
  realx::MovePointerTo(Button(2, 2));
  for (int i = 0; i < 10; ++i)
    realx::ClickButton(1);
  // Every click was played, each finishing the one before at once: only
  // the last is still gliding.
  EXPECT_TRUE(w.Turning());
  EXPECT_EQ(w.MoveCount(), 9);
  // The Game menu opens while it glides (at slow settings a turn takes
  // about two seconds).
  realx::MovePointerTo(w.menuBar(), w.menuBar()->actionGeometry(w.GameItem->menuAction()).center());
  realx::ClickButton(1);
  EXPECT_TRUE(QTest::qWaitFor([&] { return w.GameItem->isVisible(); }, testdata::Patient(1000)));
  EXPECT_TRUE(w.Turning());
  realx::PressKey(XK_Escape);
  realx::PressKey(XK_Escape);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !w.GameItem->isVisible(); }, testdata::Patient(1000)));
  WaitForTurn();
  EXPECT_EQ(w.MoveCount(), 10);
  ASSERT_EQ(Fault(), "");
}

TEST_F(Turns, AKeyPressedDuringATurnIsNotLost) {
  TPuz1& w = Start({"DELTAMOVE=1", "SMOOTH=57"});
  w.NewGameItemClick();
  RealClick(Button(1, 1)); // played to the end: one move on the board
  realx::ClickButton(1);
  ASSERT_TRUE(w.Turning());
  // The running turn arrives at once, then the question comes.
  bool turningAtQuestion = true;
  int movesAtQuestion = -1;
  AnswerNextByKeys(Yes(), [&](QWidget*) {
    turningAtQuestion = w.Turning();
    movesAtQuestion = w.MoveCount();
  });
  Key(XK_F2);
  WaitAnswered();
  EXPECT_FALSE(turningAtQuestion);
  EXPECT_EQ(movesAtQuestion, 2);
  EXPECT_EQ(w.MoveCount(), 0);
  EXPECT_FALSE(w.Idle());
  ASSERT_EQ(Fault(), "");
}

TEST_F(Turns, ClosingDuringATurnAsksAndNoKeepsTheGame) {
  TPuz1& w = Start({"DELTAMOVE=1", "SMOOTH=57"});
  w.NewGameItemClick();
  RealClick(Button(1, 1));
  realx::ClickButton(1);
  ASSERT_TRUE(w.Turning());
  AnswerNextByKey(XK_Escape);
  Key(XK_x, {XK_Alt_L});
  WaitAnswered();
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(w.MoveCount(), 2);
  ASSERT_EQ(Fault(), "");
}
