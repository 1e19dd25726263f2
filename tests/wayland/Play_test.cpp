// The game on a Wayland desktop as a person plays it: keys and clicks reach
// it through the compositor, and its dialogs come and go.
#include "core/Patience.h"
#include "wayland/WaylandGame.h"

#include <QAbstractButton>

class Play : public WaylandGame {};

TEST_F(Play, ATurnTheHelpAndTheQuestionByKeysAndClicks) {
  TPuz1& w = Start();
  const QPoint origin = Locate(&w);
  GiveKeyboard(origin);
  Key(XK_F2);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !w.Idle(); }, testdata::Patient(5000)))
      << "F2 started no game";
  ClickOn(Button(1, 1), origin);
  WaitForTurn();
  EXPECT_EQ(w.MoveCount(), 1);

  // F1 opens the help over the window, Esc closes it.
  WhenDialogShows([](QDialog*) { Key(XK_Escape); });
  Key(XK_F1);
  EXPECT_TRUE(QTest::qWaitFor([&] { return pending_ == 0 && !QApplication::activeModalWidget(); },
                              testdata::Patient(10000)));

  // F2 during a game asks first; No keeps the game.
  GiveKeyboard(origin);
  WhenDialogShows([this](QDialog* dialog) {
    dialogTitles_.push_back(dialog->windowTitle());
    ClickOn(dialog->findChild<QAbstractButton*>(QStringLiteral("BitBtn2")), Locate(dialog));
  });
  Key(XK_F2);
  EXPECT_TRUE(QTest::qWaitFor([&] { return pending_ == 0 && !QApplication::activeModalWidget(); },
                              testdata::Patient(10000)));
  ExpectAllDialogsDone();
  EXPECT_EQ(dialogTitles_.size(), 1u);
  EXPECT_FALSE(w.Idle());
  EXPECT_EQ(w.MoveCount(), 1);
  EXPECT_EQ(invariants::BoardFault(w), "");
}
