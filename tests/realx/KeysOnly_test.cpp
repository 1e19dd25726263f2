// Playing with the real keyboard: a whole game without the pointer, on the
// data file as the first release shipped it; the keys and a resting pointer
// sharing the selection; undo and redo keys during a turn.
#include "core/Patience.h"
#include "realx/RealGame.h"
#include "ui/game/BoardArrange.h"

#include "game/KeyboardPlay.h"

#include <QAction>
#include <QMenu>

#include <csignal>

class KeysOnly : public RealGame {
protected:
  void Keys(std::initializer_list<unsigned long> keys) {
    for (unsigned long key : keys)
      Key(key);
  }
  TBtn* Selected() { return window_->Keys->Selected(); }
  // Moves the selection with real arrow keys until it stands on the centre.
  void SelectByArrows(const TBtn& target) {
    for (int i = 0; i < 40 && Selected() != &target; ++i) {
      const TBtn& at = *Selected();
      Key(target.Row < at.Row   ? XK_Up
          : target.Row > at.Row ? XK_Down
          : target.Col < at.Col ? XK_Left
                                : XK_Right);
    }
    ASSERT_EQ(Selected(), &target)
        << "the arrows never reached " << target.Row << "," << target.Col;
  }
};

TEST_F(KeysOnly, AWholeGameWithoutThePointerOnTheFirstReleasesDataFile) {
  // A player's copy of the data file as the first release shipped it: no
  // entries for the texts added since.
  TPuz1& w = StartOn(testdata::FirstReleaseEntries());
  ASSERT_TRUE(w.Usable());
  EXPECT_EQ(w.UndoItem->text(), QStringLiteral("&Undo move"));
  EXPECT_EQ(w.RedoItem->text(), QStringLiteral("&Redo move"));
  EXPECT_EQ(w.ShowMoveItem->text(), QStringLiteral("Show a &move"));
  EXPECT_EQ(w.SolveItem->text(), QStringLiteral("Sol&ve"));
  ParkPointer();

  // A puzzle from the menu: Game, Select game, the first group, its fifth.
  Key(XK_g, {XK_Alt_L});
  ASSERT_TRUE(QTest::qWaitFor([&] { return w.GameItem->isVisible(); }, testdata::Patient(3000)));
  Keys({XK_s, XK_Return, XK_Down, XK_Down, XK_Down, XK_Down, XK_Return});
  ASSERT_TRUE(QTest::qWaitFor([&] { return w.Board()->RowCount == 6 && w.Board()->ColCount == 6; },
                              testdata::Patient(3000)));
  EXPECT_EQ(w.Session().Kind(), 2);
  ASSERT_EQ(Fault(), "");

  // A new game, a few turns, undo and redo.
  ASSERT_TRUE(NewGameByF2()) << "F2 started no game";
  Keys({XK_Right, XK_Right, XK_Return});
  WaitForTurn();
  Keys({XK_Down, XK_space});
  WaitForTurn();
  Key(XK_Return, {XK_Shift_L});
  WaitForTurn();
  EXPECT_EQ(w.MoveCount(), 3);
  ASSERT_EQ(Fault(), "");
  Key(XK_z, {XK_Control_L});
  WaitForTurn();
  EXPECT_EQ(w.MoveCount(), 2);
  Key(XK_y, {XK_Control_L});
  WaitForTurn();
  EXPECT_EQ(w.MoveCount(), 3);
  ASSERT_EQ(Fault(), "");

  // F2 in the game asks; No by key keeps it.
  AnswerNextByKey(XK_Return);
  Key(XK_F2);
  WaitAnswered();
  EXPECT_EQ(w.MoveCount(), 3);

  // The options and the about box, opened and closed by keys.
  AnswerNextByKey(XK_Escape);
  Key(XK_g, {XK_Alt_L});
  ASSERT_TRUE(QTest::qWaitFor([&] { return w.GameItem->isVisible(); }, testdata::Patient(3000)));
  Key(XK_o);
  WaitAnswered();
  AnswerNextByKey(XK_Return);
  Key(XK_h, {XK_Alt_L});
  ASSERT_TRUE(QTest::qWaitFor([&] { return w.HelpItem->isVisible(); }, testdata::Patient(3000)));
  Key(XK_a);
  WaitAnswered();

  // The board a turn from solved at a centre the keys go to; the turn that
  // solves it, the report answered by key, a fresh board.
  TBtn& last = *w.Board()->CentreAt(1, 5);
  ArrangeOneTurnFromSolved(*w.Board(), last);
  SelectByArrows(last);
  ASSERT_EQ(Fault(), "");
  AnswerNextByKey(XK_Return, [&](QWidget*) { EXPECT_TRUE(w.Board()->IsSolved()); });
  Key(XK_Return);
  WaitAnswered();
  EXPECT_TRUE(w.Idle());
  EXPECT_EQ(w.MoveCount(), 0);
  EXPECT_EQ(dialogTitles_.size(), 4u);
  ASSERT_EQ(Fault(), "");
  // Nothing of the later texts was written into the player's file.
  EXPECT_EQ(Entry("UNDOITM"), "");
}

TEST_F(KeysOnly, TheKeysAndARestingPointerShareOneSelection) {
  TPuz1& w = Start();
  w.NewGameItemClick();
  // The pointer resting on a button: its ring is the one on show, and a
  // turning key turns it.
  realx::MovePointerTo(Button(1, 1));
  ASSERT_EQ(Selected(), w.Board()->CentreAt(1, 1));
  Key(XK_space);
  WaitForTurn();
  EXPECT_EQ(w.MoveCount(), 1);
  ASSERT_EQ(Fault(), "");
  // The keys move on while the pointer rests: theirs is the ring on show.
  Keys({XK_Right, XK_Down});
  EXPECT_EQ(Selected(), w.Board()->CentreAt(2, 2));
  ASSERT_EQ(Fault(), "");
  // The pointer moving onto a piece does not take it away ...
  realx::MovePointerTo(Button(1, 1), QPoint(-12, -12));
  ASSERT_EQ(Fault(), "");
  EXPECT_TRUE(w.Keys->Showing());
  // ... the pointer arriving on another button does.
  realx::MovePointerTo(Button(3, 4));
  EXPECT_FALSE(w.Keys->Showing());
  EXPECT_EQ(Selected(), w.Board()->CentreAt(3, 4));
  ASSERT_EQ(Fault(), "");
  Key(XK_Return, {XK_Shift_L});
  WaitForTurn();
  EXPECT_EQ(w.MoveCount(), 2);
  ASSERT_EQ(Fault(), "");
}

TEST_F(KeysOnly, UndoDuringAGlideFinishesTheTurnFirst) {
  TPuz1& w = Start({"DELTAMOVE=1", "SMOOTH=57"});
  w.NewGameItemClick();
  const auto start = w.Board()->Colours();
  Keys({XK_Up, XK_Return});
  ASSERT_TRUE(w.Turning());
  Key(XK_z, {XK_Control_L});
  ASSERT_TRUE(w.Turning());
  WaitForTurn();
  EXPECT_EQ(w.Board()->Colours(), start);
  EXPECT_EQ(w.MoveCount(), 0);
  Key(XK_z, {XK_Control_L, XK_Shift_L});
  WaitForTurn();
  EXPECT_EQ(w.MoveCount(), 1);
  EXPECT_NE(w.Board()->Colours(), start);
  ASSERT_EQ(Fault(), "");
}

TEST_F(KeysOnly, TheProgramItselfStartsOnTheFirstReleasesDataFile) {
  testdata::WriteDataFile(dir_.File("Gyre.dat"), testdata::FirstReleaseEntries());
  QProcess game;
  StartGameProcess(game); // returns once its window shows
  if (HasFatalFailure()) return;
  ::kill(static_cast<pid_t>(game.processId()), SIGTERM);
  ASSERT_TRUE(game.waitForFinished(10000));
  EXPECT_EQ(game.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(game.exitCode(), 0);
  // No complaint about the entries it lacks.
  const QString errors = QString::fromUtf8(game.readAllStandardError());
  EXPECT_FALSE(errors.contains(QStringLiteral("Gyre.dat"))) << errors.toStdString();
  EXPECT_EQ(Entry("SOLVEITM"), "");
}

// A menu that closes, or an undo by key, over a pointer resting on another
// ring: the enter Qt then reports is no move of the pointer, and the keys'
// selection stays where the player left it.
TEST_F(KeysOnly, AMenuClosingLeavesTheKeysSelectionWhereItWas) {
  TPuz1& w = Start();
  Key(XK_F2);
  realx::MovePointerTo(Button(2, 3));
  Keys({XK_Right, XK_Right});
  ASSERT_EQ(Selected(), w.Board()->CentreAt(2, 5));
  Key(XK_g, {XK_Alt_L});
  ASSERT_TRUE(QTest::qWaitFor([&] { return w.GameItem->isVisible(); }, testdata::Patient(3000)));
  realx::PressKey(XK_Escape);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !w.GameItem->isVisible(); }, testdata::Patient(3000)));
  realx::PressKey(XK_Escape); // and off the menu bar
  realx::Settle(80);
  EXPECT_EQ(Selected(), w.Board()->CentreAt(2, 5));
  EXPECT_TRUE(w.Keys->Showing());
  ASSERT_EQ(Fault(), "");
  Key(XK_Return);
  WaitForTurn();
  EXPECT_EQ(w.MoveCount(), 1);
  Key(XK_z, {XK_Control_L});
  WaitForTurn();
  realx::Settle(80);
  EXPECT_EQ(w.MoveCount(), 0);
  EXPECT_EQ(Selected(), w.Board()->CentreAt(2, 5));
  ASSERT_EQ(Fault(), "");
}
