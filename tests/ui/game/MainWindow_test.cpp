// The main window: sizes, the board view's controls, menus, placement.
#include "ui/game/GameFixture.h"

#include "platform/BevelBox.h"
#include "platform/ImageList.h"

#include <QAction>
#include <QMenuBar>

using GameWindow = GameFixture;

// NewBoard is called on one window for all three levels, so the sizes must follow each new board
// and keep nothing from the one before.
TEST_F(GameWindow, SizesFollowTheBoard) {
  struct Case {
    int level;
    QSize client;
    QSize boardPanel;
    int statusWidth;
  };
  // With cells of 36 px, level 1 has 4 rows and 6 columns. The client area adds a marker strip on
  // each side, so its width is (6 + 2) * 36 + 2 * 2 - 1 = 291 and its height (4 + 2) * 36 + 19 - 1
  // = 234. The board panel is 6 * 36 - 1 = 215 by 4 * 36 - 1 = 143. In each case the left status
  // panel is 37 px narrower than the client area.
  const Case cases[] = {{1, {291, 234}, {215, 143}, 254},
                        {2, {291, 306}, {215, 215}, 254},
                        {3, {363, 306}, {287, 215}, 326}};
  TPuz1& w = Start();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    w.NewBoard(1, c.level, false, false);
    // Lets pending layout and resize events arrive before anything is measured.
    QApplication::processEvents();
    EXPECT_EQ(w.ClientSize(), c.client);
    EXPECT_EQ(w.BoardPanel->size(), c.boardPanel);
    EXPECT_EQ(w.STB->PanelWidth(0), c.statusWidth);
    EXPECT_EQ(w.STB->height(), 19);
    EXPECT_EQ(w.LLP->width(), 2);
    EXPECT_EQ(w.RRP->width(), 2);
    // The menu bar sits above the client area, inside the window.
    EXPECT_EQ(w.centralWidget()->y() + w.centralWidget()->height(), w.height());
  }
}

TEST_F(GameWindow, ShippedStatusTextsAndTheCountFitEveryBoardSize) {
  // Also run at larger font resolutions (tests/CMakeLists.txt).
  TPuz1& w = Start();
  // The levels matter because the left status panel grows with the board, from 254 px on the first
  // two to 326 px on the third.
  for (int level = 1; level <= 3; ++level) {
    w.NewBoard(1, level, false, false);
    QApplication::processEvents();
    // The count, up to the most a game can reach, shows whole.
    for (const int count : {9999, 10000, 999999}) {
      // The text is set before its rectangle is read, because the split between the two panels
      // depends on how long the count is.
      w.STB->SetText(1, QString::number(count));
      const int need = w.STB->fontMetrics().horizontalAdvance(QString::number(count));
      EXPECT_LE(need, w.STB->TextRect(1).width()) << "level " << level << ": " << count;
    }
    // The left panel gives way to a count of six digits only: beside
    // 99,999 moves the status texts still show whole.
    w.STB->SetText(1, QStringLiteral("99999"));
    // Read only after the five-digit count is set. Otherwise it would be the narrower room that
    // 999999 left behind at the end of the loop above.
    const int room = w.STB->TextRect(0).width();
    // The whole line, descenders too.
    EXPECT_LE(w.STB->fontMetrics().height(), w.STB->TextRect(0).height()) << "level " << level;
    for (const std::string* text :
         {&Gyre::DEFAHINT, &Gyre::NEWGAMHINT, &Gyre::TURNTEXT, &Gyre::ASSTEXT, &Gyre::RANDTXT,
          &Gyre::SHOWLEFTTXT, &Gyre::SHOWRIGHTTXT, &Gyre::SHOWLEFTKEYTXT, &Gyre::SHOWRIGHTKEYTXT,
          &Gyre::THINKTXT, &Gyre::SOLVINGTXT}) {
      const int need = w.STB->fontMetrics().horizontalAdvance(ToQ(*text));
      EXPECT_LE(need, room) << "level " << level << ": \"" << *text << "\" needs " << need
                            << " px, the panel has " << room << " px";
    }
  }
}

TEST_F(GameWindow, ControlNamesAndPositionsAtCellSize36) {
  TPuz1& w = Start();
  // The picture set is chosen before the board is made, so that the new controls are built with
  // it.
  w.Session().SetPictures(0);
  w.NewBoard(1, 1, false, false);
  auto geometry = [&](const char* name) { return Owned(QLatin1String(name))->geometry(); };
  // The cell at row r, column c starts at ((c - 1) * 36, (r - 1) * 36), so P_2_5 is at (144, 36).
  // Its picture is inset by 2 px, which gives (146, 38). A frame is 35 px wide and leaves a gap of
  // one pixel. B_1_1 has its middle pixel at 26 + 9 = 35, in that gap, where four cells meet.
  EXPECT_EQ(geometry("P_1_1"), QRect(0, 0, 35, 35));
  EXPECT_EQ(geometry("I_1_1").topLeft(), QPoint(2, 2));
  EXPECT_EQ(geometry("I_2_5").topLeft(), QPoint(146, 38));
  EXPECT_EQ(geometry("P_2_5").topLeft(), QPoint(144, 36));
  EXPECT_EQ(geometry("B_1_1"), QRect(26, 26, 19, 19));
  // The three parts of a side marker are nested, each starting one pixel further in than the one
  // around it. Row 2 starts at y = 36, as on the board.
  EXPECT_EQ(geometry("HBR_2"), QRect(1, 36, 35, 35));
  EXPECT_EQ(geometry("HSHR_2"), QRect(2, 37, 33, 33));
  EXPECT_EQ(geometry("HR_2"), QRect(3, 38, 32, 32));
  EXPECT_EQ(Owned(QStringLiteral("HR_2"))->parentWidget(), w.RightMarkPanel);
  EXPECT_EQ(Owned(QStringLiteral("B_1_1"))->parentWidget(), w.BoardPanel);

  // Level 1 of kind 1: 24 cells, 15 buttons, 8 side and 16 top/bottom markers.
  int frames = 0, pictures = 0, buttons = 0;
  // The loop covers 6 by 8 names although the board is 4 by 6, so controls made beyond its edge
  // would be counted too. The 15 buttons are the inner corners, (4 - 1) * (6 - 1).
  for (int r = 1; r <= 6; ++r)
    for (int c = 1; c <= 8; ++c) {
      frames += Owned(ControlName("P_", r, c)) != nullptr;
      pictures += Owned(ControlName("I_", r, c)) != nullptr;
      buttons += Owned(ControlName("B_", r, c)) != nullptr;
    }
  EXPECT_EQ(frames, 24);
  EXPECT_EQ(pictures, 24);
  EXPECT_EQ(buttons, 15);
  EXPECT_EQ(w.LeftMarkPanel->findChildren<TCustImg*>().size(), 4);
  EXPECT_EQ(w.TopMarkPanel->findChildren<TCustImg*>().size(), 8);
  EXPECT_EQ(w.BottomMarkPanel->findChildren<TCustShp*>().size(), 8);
  // Buttons lie above the pieces.
  const auto children = w.BoardPanel->children();
  // Qt draws later siblings over earlier ones, so the order in the child list is the stacking
  // order.
  EXPECT_GT(children.indexOf(Owned(QStringLiteral("B_1_1"))),
            children.indexOf(Owned(QStringLiteral("I_4_6"))));
}

TEST_F(GameWindow, MarkersShowTheRowPicturesAndTheSetsOrnaments) {
  TPuz1& w = Start();
  struct Case {
    int imageSet;
    int level;
    int sideMarkers;
    int topMarkers;
  };
  // The boards run from largest to smallest, so each one has markers to get rid of. The top strip
  // holds two more markers than there are columns, such as 8 + 2 = 10 on level 3.
  for (const Case c : {Case{1, 3, 6, 10}, Case{0, 2, 6, 8}, Case{2, 1, 4, 8}}) {
    SCOPED_TRACE(c.imageSet);
    w.Session().SetPictures(c.imageSet);
    w.NewBoard(3, c.level, false, false);
    const ImageList& images = w.CurrentImages();
    EXPECT_EQ(w.RightMarkPanel->findChildren<TCustImg*>().size(), c.sideMarkers);
    EXPECT_EQ(w.TopMarkPanel->findChildren<TCustImg*>().size(), c.topMarkers);
    auto shows = [&](const char* name, int index) {
      // Pictures are compared as images, pixel by pixel, so equal content counts even in separate
      // objects.
      return Owned<TCustImg>(QLatin1String(name))->Picture().toImage() ==
             images.Picture(index).toImage();
    };
    // The last two pictures of a set are the top and bottom ornaments. Side markers use the piece
    // pictures, row r showing index r - 1.
    EXPECT_TRUE(shows("HT_1", images.Count() - 2));
    EXPECT_TRUE(shows("HB_2", images.Count() - 1));
    EXPECT_TRUE(shows("HL_3", 2));
    EXPECT_TRUE(shows("HR_1", 0));
  }
  // Markers of the earlier boards are all gone.
  EXPECT_EQ(OwnerDirectory::Of(w.BoardPanel).Find(QStringLiteral("HL_6")), nullptr);
  // The last board has four rows and eight top markers, so HL_6 and HT_9 could only be left over
  // from a larger one.
  EXPECT_EQ(OwnerDirectory::Of(w.BoardPanel).Find(QStringLiteral("HT_9")), nullptr);
}

TEST_F(GameWindow, CaptionNamesThePuzzle) {
  TPuz1& w = Start();
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Gyrandel [Base board 4x6]"));
  // The arguments are kind, then level. The caption must change with the board, and the session
  // must agree with it.
  w.NewBoard(5, 3, false, true);
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Gyrandel [Hexagon 6x8]"));
  EXPECT_EQ(w.Session().Kind(), 5);
  EXPECT_EQ(w.Session().Level(), 3);
}

TEST_F(GameWindow, GroupedPuzzleMenu) {
  TPuz1& w = Start({"GROUPINGMENU=1"});
  QList<QString> top;
  // A submenu appears in its parent as an action, so the name is read from its menu. A puzzle
  // placed directly at the top would show as an empty name.
  for (QAction* a : w.SelectGameItem->actions())
    top << (a->menu() ? a->menu()->objectName() : "");
  EXPECT_EQ(top, (QList<QString>{"RG_1", "RG_2", "RG_3"}));
  auto* swaps = w.SelectGameItem->findChild<QMenu*>(QStringLiteral("RG_2"));
  ASSERT_NE(swaps, nullptr);
  QList<QString> items;
  for (QAction* a : swaps->actions())
    items << a->objectName();
  // The group holds kinds 3 and 4 with three levels each. The separator is named after the kind it
  // follows and stands at index 3.
  EXPECT_EQ(items,
            (QList<QString>{"PZ_3_1", "PZ_3_2", "PZ_3_3", "SEP_3", "PZ_4_1", "PZ_4_2", "PZ_4_3"}));
  EXPECT_EQ(swaps->title(), QStringLiteral("Swaps"));
  EXPECT_TRUE(swaps->actions()[3]->isSeparator());
}

TEST_F(GameWindow, FlatPuzzleMenuSeparatesGroupsAndKinds) {
  TPuz1& w = Start({"GROUPINGMENU=0"});
  QList<QString> names;
  int puzzles = 0;
  for (QAction* a : w.SelectGameItem->actions()) {
    names << a->objectName();
    puzzles += a->objectName().startsWith(QLatin1String("PZ_"));
  }
  // Eight kinds with three levels each. Three groups need two separators between them, hence SPP_1
  // and SPP_2 but no SPP_3.
  EXPECT_EQ(puzzles, 24);
  EXPECT_TRUE(names.contains("SPP_1"));
  EXPECT_TRUE(names.contains("SPP_2"));
  EXPECT_FALSE(names.contains("SPP_3"));
  EXPECT_TRUE(names.contains("SEP_1"));
  // Both kinds of separator have names starting with S, so this one check rules out either at the
  // ends of the menu.
  EXPECT_FALSE(names.first().startsWith(QLatin1String("S")));
  EXPECT_FALSE(names.last().startsWith(QLatin1String("S")));
  auto* item = w.SelectGameItem->findChild<QAction*>(QStringLiteral("PZ_5_3"));
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(item->text().endsWith(QLatin1String("6x8")));
}

TEST_F(GameWindow, ChoosingAPuzzleWhileIdleAsksNothing) {
  TPuz1& w = Start();
  // trigger() runs the connected slots before it returns, so the new board can be checked at once.
  w.SelectGameItem->findChild<QAction*>(QStringLiteral("PZ_6_2"))->trigger();
  EXPECT_EQ(w.Board()->Level, 2);
  EXPECT_NE(dynamic_cast<TRectBoard*>(w.Board()), nullptr);
  EXPECT_TRUE(w.Idle());
  EXPECT_TRUE(dialogTitles_.empty());
}

TEST_F(GameWindow, MenuCaptionsAndShortcutsComeFromTheDataFile) {
  TPuz1& w = Start();
  EXPECT_EQ(w.GameItem->title(), QStringLiteral("&Game"));
  EXPECT_EQ(w.NewGameItem->text(), QStringLiteral("&New game"));
  EXPECT_EQ(w.NewGameItem->shortcut(), QKeySequence(Qt::Key_F2));
  EXPECT_EQ(w.ExitItem->shortcut(), QKeySequence(Qt::ALT | Qt::Key_X));
  EXPECT_EQ(w.HelpContentsItem->shortcut(), QKeySequence(Qt::Key_F1));
  EXPECT_EQ(w.AboutItem->text(), QStringLiteral("&About Gyrandel..."));
}

TEST_F(GameWindow, StartsWithTheLastPuzzleOnlyWhenAskedAndValid) {
  struct Case {
    std::vector<std::string> entries;
    int kind, level;
  };
  // A remembered puzzle counts only as a whole: in the last case kind 3 is valid, but level 0 is
  // not, and both fall back to 1.
  const Case cases[] = {
      {{"LASTGAME=1", "LASTPUZZLE=7", "LASTLEVEL=2"}, 7, 2},
      {{"LASTGAME=0", "LASTPUZZLE=7", "LASTLEVEL=2"}, 1, 1},
      {{"LASTGAME=1", "LASTPUZZLE=9", "LASTLEVEL=2"}, 1, 1},
      {{"LASTGAME=1", "LASTPUZZLE=3", "LASTLEVEL=0"}, 1, 1},
  };
  for (const auto& c : cases) {
    Start(c.entries);
    EXPECT_EQ(window_->Session().Kind(), c.kind);
    EXPECT_EQ(window_->Session().Level(), c.level);
    EXPECT_GT(window_->Board()->RowCount, 0);
    // The window goes before the next case starts, since closing it writes settings to the data
    // file.
    window_.reset();
  }
}

TEST_F(GameWindow, PlacementByMode) {
  Start({"WINPOS=2", "LEFT=100", "TOP=50"});
  EXPECT_EQ(window_->pos(), QPoint(100, 50));
  window_.reset();
  // The options dialog offers placements 0 to 2, so 7 tests a value outside them. It must still
  // give a fixed position.
  Start({"WINPOS=7"});
  EXPECT_EQ(window_->pos(), QPoint(314, 179));
  window_.reset();
  Start({"WINPOS=0"});
  EXPECT_EQ(window_->pos(), QPoint(0, 0));
}

TEST_F(GameWindow, ClosingSavesPositionAndPuzzleOnlyUnderTheirSettings) {
  Start({"WINPOS=2", "LEFT=100", "TOP=50", "LASTGAME=1", "LASTPUZZLE=1", "LASTLEVEL=1"});
  window_->move(120, 70);
  window_->NewBoard(4, 3, false, false);
  // Destroying the window is what saves, so the entries are read only afterwards.
  window_.reset();
  EXPECT_EQ(Entry("LEFT"), "120");
  EXPECT_EQ(Entry("TOP"), "70");
  EXPECT_EQ(Entry("LASTPUZZLE"), "4");
  EXPECT_EQ(Entry("LASTLEVEL"), "3");

  // The same move and the same board as above, with only the two settings changed, so the old
  // entries must survive.
  Start({"WINPOS=1", "LEFT=100", "TOP=50", "LASTGAME=0", "LASTPUZZLE=1", "LASTLEVEL=1"});
  window_->move(120, 70);
  window_->NewBoard(4, 3, false, false);
  window_.reset();
  EXPECT_EQ(Entry("LEFT"), "100");
  EXPECT_EQ(Entry("LASTPUZZLE"), "1");
}

TEST_F(GameWindow, DialogAnchorIsInsideTheClientCorner) {
  TPuz1& w = Start();
  const QRect frame = w.frameGeometry();
  // The client area fills the bottom right of the frame, so subtracting its size from the far
  // edges gives its top left corner, below title and menu bar. The anchor is 6 px inside that.
  // left() + width() is used because QRect::right() is one less.
  EXPECT_EQ(w.DialogAnchor(), QPoint(frame.left() + frame.width() - w.ClientSize().width() + 6,
                                     frame.top() + frame.height() - w.ClientSize().height() + 6));
}

TEST_F(GameWindow, BadAnimationSettingsAreUsedWithinTheirRanges) {
  struct Case {
    const char* step;
    const char* pause;
    int delta, smooth;
  };
  // Steps are held to 1 to 17 and pauses to 1 to 57: -3 becomes 1, 1000 becomes 17 and 100000
  // becomes 57. The last case is within both ranges and must pass unchanged.
  for (const Case c : {Case{"0", "0", 1, 1}, Case{"-3", "100000", 1, 57},
                       Case{"1000", "-10", 17, 1}, Case{"5", "15", 5, 15}}) {
    Start({std::string("DELTAMOVE=") + c.step, std::string("SMOOTH=") + c.pause});
    // The fixture's quick values come first; the case's values replace them.
    EXPECT_EQ(Gyre::DELTAMOVE, c.delta) << c.step;
    EXPECT_EQ(Gyre::SMOOTH, c.smooth) << c.pause;
    window_.reset();
  }
}
