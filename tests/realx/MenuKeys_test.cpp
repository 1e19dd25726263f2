// The menu bar worked with the real keyboard leaves the keyboard to the
// board: afterwards letters alone open no menu, and H is "Show a move"
// again. The board holds the keyboard focus from the start.
#include "core/Patience.h"
#include "realx/RealGame.h"

#include <QAction>
#include <QMenu>

class MenuKeys : public RealGame {
protected:
  // The menus of the bar, any open one closed again (a failing step must
  // not leave one open for the next).
  bool MenuOpen() {
    QWidget* popup = QApplication::activePopupWidget();
    if (!popup) return false;
    popup->close();
    realx::Settle();
    return true;
  }
  static void WaitMenuShown(const QMenu* menu) {
    ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, testdata::Patient(3000)));
  }
};

TEST_F(MenuKeys, AfterTheMenusWereUsedByKeysLettersAloneOpenNoMenuAndHShowsAMove) {
  TPuz1& w = Start();
  FocusWindow(&w);
  EXPECT_EQ(QApplication::focusWidget(), w.BoardPanel);

  struct Use {
    const char* what;
    std::function<void()> keys;
  };
  const Use uses[] = {{"Alt+G, then Esc",
                       [&] {
                         Key(XK_g, {XK_Alt_L});
                         WaitMenuShown(w.GameItem);
                         Key(XK_Escape);
                       }},
                      {"Alt+H, then Esc twice",
                       [&] {
                         Key(XK_h, {XK_Alt_L});
                         WaitMenuShown(w.HelpItem);
                         Key(XK_Escape);
                         Key(XK_Escape);
                       }},
                      {"Alt tapped twice",
                       [&] {
                         Key(XK_Alt_L);
                         Key(XK_Alt_L);
                       }},
                      {"Alt tapped, then Esc",
                       [&] {
                         Key(XK_Alt_L);
                         Key(XK_Escape);
                       }},
                      // The arrows are the bar's while it is worked with.
                      {"Alt tapped, Right and Down to the Help menu, then Esc",
                       [&] {
                         Key(XK_Alt_L);
                         Key(XK_Right);
                         Key(XK_Down);
                         WaitMenuShown(w.HelpItem);
                         Key(XK_Escape);
                       }},
                      {"Alt+G, Right to the next menu, then Esc", [&] {
                         Key(XK_g, {XK_Alt_L});
                         WaitMenuShown(w.GameItem);
                         Key(XK_Right);
                         WaitMenuShown(w.HelpItem);
                         Key(XK_Escape);
                       }}};
  for (const Use& use : uses) {
    SCOPED_TRACE(use.what);
    use.keys();
    EXPECT_FALSE(MenuOpen()) << "a menu stayed open";
    EXPECT_EQ(QApplication::focusWidget(), w.BoardPanel);
    for (unsigned long letter : {XK_g, XK_h, XK_a}) {
      Key(letter);
      EXPECT_FALSE(MenuOpen()) << "a letter alone opened a menu";
      EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
    EXPECT_EQ(QApplication::focusWidget(), w.BoardPanel);
  }
  EXPECT_TRUE(w.Idle());
  ASSERT_EQ(Fault(), "");

  // In a game H is "Show a move", menus used or not.
  ASSERT_TRUE(NewGameByF2()) << "F2 started no game";
  Key(XK_h, {XK_Alt_L});
  WaitMenuShown(w.HelpItem);
  Key(XK_Escape);
  Key(XK_h);
  EXPECT_FALSE(MenuOpen()) << "H opened a menu";
  EXPECT_TRUE(
      QTest::qWaitFor([&] { return w.Solver->ShownMove().has_value(); }, testdata::Patient(5000)))
      << "H showed no move";
  EXPECT_EQ(w.MoveCount(), 0);
  ASSERT_EQ(Fault(), "");
}
