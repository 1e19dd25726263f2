// Undo and redo from the Game menu and their keys: the turn played back
// with its animation, the move count, what clears the lists, the hint's
// count and the solved board.
#include "ui/game/BoardArrange.h"
#include "ui/game/GameFixture.h"

#include <QAction>

class UndoRedo : public GameFixture {
protected:
  void Undo() {
    PressKey(Qt::Key_Z, Qt::ControlModifier);
    WaitForTurn();
  }
  void Offered(bool undo, bool redo) {
    EXPECT_EQ(window_->UndoItem->isEnabled(), undo);
    EXPECT_EQ(window_->RedoItem->isEnabled(), redo);
  }
};

TEST_F(UndoRedo, UndoTakesTurnsBackAndBothRedoKeysPlayThemAgain) {
  TPuz1& w = Start();
  Offered(false, false); // no game in progress
  w.NewGameItemClick();
  Offered(false, false); // nothing played yet
  EXPECT_EQ(w.GameItem->actions().indexOf(w.UndoItem),
            w.GameItem->actions().indexOf(w.NewGameItem) + 1);
  EXPECT_EQ(w.UndoItem->text(), QStringLiteral("&Undo move"));
  EXPECT_EQ(w.RedoItem->text(), QStringLiteral("&Redo move"));

  const auto start = w.Board()->Colours();
  Click(Button(1, 1), Qt::LeftButton);
  const auto afterFirst = w.Board()->Colours();
  Click(Button(2, 3), Qt::RightButton);
  const auto afterSecond = w.Board()->Colours();
  Offered(true, false);
  ASSERT_EQ(w.MoveCount(), 2);

  Undo();
  EXPECT_EQ(w.Board()->Colours(), afterFirst);
  EXPECT_EQ(w.MoveCount(), 1);
  Offered(true, true);
  Undo();
  EXPECT_EQ(w.Board()->Colours(), start);
  EXPECT_EQ(w.MoveCount(), 0);
  Offered(false, true);
  Undo(); // back at the start: nothing happens
  EXPECT_EQ(w.Board()->Colours(), start);
  EXPECT_EQ(w.MoveCount(), 0);
  // Every picture stands on its cell after the turns played back.
  for (int r = 1; r <= w.Board()->RowCount; ++r)
    for (int c = 1; c <= w.Board()->ColCount; ++c)
      EXPECT_EQ(dynamic_cast<QWidget*>(w.Board()->CellAt(r, c)->Image)->pos(),
                QPoint(PieceOrigin(c), PieceOrigin(r)));

  PressKey(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  WaitForTurn();
  EXPECT_EQ(w.Board()->Colours(), afterFirst);
  PressKey(Qt::Key_Y, Qt::ControlModifier);
  WaitForTurn();
  EXPECT_EQ(w.Board()->Colours(), afterSecond);
  EXPECT_EQ(w.MoveCount(), 2);
  Offered(true, false);
}

TEST_F(UndoRedo, ANewTurnEndsTheRedosAndANewBoardEndsBoth) {
  TPuz1& w = StartPlaying();
  Click(Button(1, 1), Qt::LeftButton);
  Click(Button(1, 2), Qt::LeftButton);
  Undo();
  Offered(true, true);
  Click(Button(3, 3), Qt::RightButton);
  Offered(true, false);

  AnswerNextDialog("BitBtn1"); // yes, abandon
  PressKey(Qt::Key_F2);
  Offered(false, false);
  EXPECT_EQ(w.MoveCount(), 0);
  const auto start = w.Board()->Colours();
  Undo();
  EXPECT_EQ(w.Board()->Colours(), start);
}

TEST_F(UndoRedo, AKeyDuringATurnFinishesItFirst) {
  // Slow glides: the turn is still running when the undo key comes.
  TPuz1& w = StartPlaying({"DELTAMOVE=1", "SMOOTH=57"});
  const auto start = w.Board()->Colours();
  QTest::mouseClick(Button(2, 2), Qt::LeftButton, Qt::NoModifier, QPoint(9, 9));
  ASSERT_TRUE(w.Turning());
  PressKey(Qt::Key_Z, Qt::ControlModifier);
  ASSERT_TRUE(w.Turning()); // the undo glides now
  WaitForTurn();
  EXPECT_EQ(w.Board()->Colours(), start);
  EXPECT_EQ(w.MoveCount(), 0);
  EXPECT_EQ(w.HintTurns(), 0);
}

TEST_F(UndoRedo, ATurnTakenBackDoesNotCountTowardTheHint) {
  TPuz1& w = StartPlaying({"TURNHINTCOUNT=3", "HINTENABLED=1"});
  Click(Button(1, 1), Qt::RightButton);
  Click(Button(1, 2), Qt::RightButton);
  Undo();
  Click(Button(1, 3), Qt::RightButton);
  QTest::qWait(TPuz1::ValidDelayMs + 50);
  EXPECT_TRUE(dialogTitles_.empty()) << "the third turn counted the one taken back";
  EXPECT_EQ(w.HintTurns(), 2);
  // A redo is a turn made again, and counts.
  Undo();
  PressKey(Qt::Key_Y, Qt::ControlModifier);
  WaitForTurn();
  Click(Button(2, 2), Qt::RightButton);
  AnswerDeferredMessage();
  ASSERT_EQ(dialogTitles_.size(), 1u);
  EXPECT_EQ(dialogTitles_[0], QStringLiteral("A little idea"));
}

TEST_F(UndoRedo, ASolvedBoardStaysFinished) {
  TPuz1& w = StartPlaying({"TURNHINTCOUNT=0"});
  Click(Button(2, 2), Qt::RightButton);
  ArrangeOneTurnFromSolved(*w.Board(), *w.Board()->CentreAt(1, 1));
  Click(Button(1, 1), Qt::LeftButton);
  ASSERT_TRUE(w.Board()->IsSolved());
  Offered(false, false);
  Undo();
  EXPECT_TRUE(w.Board()->IsSolved());
  EXPECT_EQ(w.MoveCount(), 2);
  AnswerDeferredMessage();
  ASSERT_EQ(dialogTitles_.size(), 1u);
  EXPECT_EQ(dialogTitles_[0], QStringLiteral("Gyrandel"));
  Offered(false, false);
}
