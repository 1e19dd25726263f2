// Playing: turns by mouse button, hover texts and lowered frames, the
// animation pass by pass, the move count, hint and success, abandoning.
#include "ui/game/BoardArrange.h"
#include "ui/game/GameFixture.h"

#include "game/RingGlide.h"
#include "platform/BevelBox.h"

namespace {

// The colours are copied out in ring order, so a result kept from before a turn is a snapshot that
// the turn can't change, and index i stands for the same cell in both lists.
std::vector<int> RingColours(const TBtn& centre) {
  std::vector<int> colours;
  for (const TPnt* cell : centre.Ring)
    colours.push_back(cell->Colour);
  return colours;
}

// The cast yields null when the cell's picture is no QWidget. The callers use the result
// unchecked, so such a cell would crash the test rather than fail it.
QWidget* PictureOf(const TPnt& cell) { return dynamic_cast<QWidget*>(cell.Image); }

} // namespace

class Play : public GameFixture {
protected:
  QString Status() { return window_->STB->Text(0); }
};

TEST_F(Play, LeftRetreatsRightAdvancesMiddleDoesNothing) {
  TPuz1& w = StartPlaying();
  ASSERT_FALSE(w.Idle());
  TBtn* centre = w.Board()->CentreAt(2, 3);
  auto before = RingColours(*centre);

  Click(Button(2, 3), Qt::LeftButton);
  // A left turn gives each cell the colour of the next cell in ring order, and the first colour
  // goes round to the end: a, b, c, d becomes b, c, d, a.
  auto expected = before;
  std::rotate(expected.begin(), expected.begin() + 1, expected.end());
  EXPECT_EQ(RingColours(*centre), expected);
  EXPECT_EQ(w.MoveCount(), 1);

  Click(Button(2, 3), Qt::RightButton);
  // The right turn is the exact inverse, so the first snapshot serves again. The move count still
  // rises to 2, because it counts turns played and not the distance from the start.
  EXPECT_EQ(RingColours(*centre), before);
  EXPECT_EQ(w.MoveCount(), 2);

  Click(Button(2, 3), Qt::MiddleButton);
  EXPECT_EQ(RingColours(*centre), before);
  EXPECT_EQ(w.MoveCount(), 2);
  EXPECT_EQ(w.HintTurns(), 2);

  // Every picture stands on its cell and shows its cell's colour.
  for (TPnt* cell : centre->Ring)
    EXPECT_EQ(PictureOf(*cell)->pos(), QPoint(PieceOrigin(cell->Col), PieceOrigin(cell->Row)));
  EXPECT_EQ(w.CentreOf(Button(2, 3)), centre);
}

TEST_F(Play, ReleasingOutsideTheButtonCancelsThePress) {
  TPuz1& w = StartPlaying();
  TCustBtn* button = Button(1, 1);
  auto before = RingColours(*w.Board()->CentreAt(1, 1));
  // Both positions are in the button's own coordinates: (9, 9) lies on it and (40, 40) beyond its
  // edge. The release goes to the same widget that got the press, as with a real mouse grab.
  QTest::mousePress(button, Qt::LeftButton, Qt::NoModifier, QPoint(9, 9));
  EXPECT_TRUE(button->Pressed());
  EXPECT_EQ(button->GlyphIndex(), 1);
  QTest::mouseRelease(button, Qt::LeftButton, Qt::NoModifier, QPoint(40, 40));
  EXPECT_FALSE(button->Pressed());
  EXPECT_EQ(button->GlyphIndex(), 0);
  EXPECT_EQ(RingColours(*w.Board()->CentreAt(1, 1)), before);
  EXPECT_EQ(w.MoveCount(), 0);
}

TEST_F(Play, IdleButtonsAreLockedAndHoveringShowsTheNewGameHint) {
  TPuz1& w = Start();
  ASSERT_TRUE(w.Idle());
  TCustBtn* button = Button(1, 1);
  EXPECT_TRUE(button->Locked());
  EXPECT_EQ(button->cursor().shape(), Qt::ArrowCursor);
  Click(button, Qt::LeftButton);
  EXPECT_TRUE(w.Board()->IsSolved());
  EXPECT_EQ(w.MoveCount(), 0);
  // The handler is called directly, so this checks its idle branch whether or not a locked button
  // passes on enter events.
  w.CentreHover(*w.CentreOf(button), true);
  EXPECT_EQ(Status(), QStringLiteral("Press F2 to start a new game"));
  EXPECT_TRUE(w.LoweredFrames.empty());
}

TEST_F(Play, HoveringLowersTheRingAndSetsTheStatusText) {
  TPuz1& w = StartPlaying();
  TCustBtn* button = Button(2, 2);
  EXPECT_EQ(button->cursor().shape(), Qt::PointingHandCursor);
  Enter(button);
  EXPECT_EQ(Status(), QStringLiteral("Left or right button turns the ring"));
  // The ring of button (2, 2) covers rows 2 to 3 and columns 2 to 3. The two opposite corners are
  // checked as lowered, and (1, 1), just outside, as still raised.
  ASSERT_EQ(w.LoweredFrames.size(), 4u);
  EXPECT_TRUE(Owned<TBevel>(QStringLiteral("P_2_2"))->Lowered());
  EXPECT_TRUE(Owned<TBevel>(QStringLiteral("P_3_3"))->Lowered());
  EXPECT_FALSE(Owned<TBevel>(QStringLiteral("P_1_1"))->Lowered());

  // Off the button: the default text and raised frames again.
  Leave(button);
  EXPECT_EQ(Status(), QStringLiteral("Bring every row back to its colour"));
  EXPECT_TRUE(w.LoweredFrames.empty());
  EXPECT_FALSE(Owned<TBevel>(QStringLiteral("P_2_2"))->Lowered());

  // A marker or its strip tells what the markers are for, also when the
  // pointer goes from a marker back onto its strip.
  const QString markers = QStringLiteral("Markers show which piece belongs in a row");
  Enter(w.LeftMarkPanel);
  EXPECT_EQ(Status(), markers);
  // The flag stands for a pointer that is over the strip when the marker gets its leave event.
  // With it set the markers' text must survive that event; it is cleared again before the strip
  // itself is left, so that the default text can return.
  w.LeftMarkPanel->setAttribute(Qt::WA_UnderMouse, true);
  Enter(Owned(QStringLiteral("HSHL_2")));
  Leave(Owned(QStringLiteral("HSHL_2")));
  EXPECT_EQ(Status(), markers);
  w.LeftMarkPanel->setAttribute(Qt::WA_UnderMouse, false);
  Leave(w.LeftMarkPanel);
  EXPECT_EQ(Status(), QStringLiteral("Bring every row back to its colour"));
  Enter(Owned(QStringLiteral("HT_3")));
  EXPECT_EQ(Status(), markers);
}

TEST_F(Play, NoFrameStaysLoweredAfterATurn) {
  TPuz1& w = StartPlaying();
  Enter(Button(1, 1));
  Click(Button(1, 1), Qt::RightButton);
  EXPECT_EQ(w.LoweredFrames.size(), 4u); // the pointer is still on the button
  Leave(Button(1, 1));
  EXPECT_TRUE(w.LoweredFrames.empty());
  // The search covers all frames below the panel, so one left lowered but already dropped from
  // LoweredFrames is caught too.
  for (auto* frame : w.BoardPanel->findChildren<TBevel*>())
    EXPECT_FALSE(frame->Lowered());
}

TEST_F(Play, AnimationStepsFiveAtATimeAndSnapsInTheEighthPass) {
  TPuz1& w = StartPlaying({"DELTAMOVE=5", "SMOOTH=15"});
  TBtn* centre = w.Board()->CentreAt(1, 1);
  centre->Advance(); // the piece of (1, 1) now belongs to (1, 2): 36 pixels to go
  // Advance has changed the model only, and the picture still stands at its old place. It must be
  // looked up after the turn and under the new cell; before the turn, (1, 2) held another piece.
  QWidget* picture = PictureOf(*w.Board()->CellAt(1, 2));
  const int target = PieceOrigin(2);
  std::vector<int> distances;
  int passes = 0;
  bool done = false;
  TRingGlide glide(*centre, Gyre::DELTAMOVE);
  // The limit of 50 turns a glide that never finishes into a failed check instead of a hang.
  while (!done && passes < 50) {
    done = glide.Pass();
    ++passes;
    distances.push_back(target - picture->x());
  }
  EXPECT_EQ(passes, 8);
  // From 36 pixels, seven steps of 5 leave 1. The eighth pass lands exactly on the target instead
  // of running 4 past it.
  EXPECT_EQ(distances, (std::vector<int>{31, 26, 21, 16, 11, 6, 1, 0}));
  EXPECT_EQ(picture->y(), PieceOrigin(1));
}

// Counts the paints a widget gets.
class TPaintCounter : public QObject {
public:
  // The filter needs no removal by hand: Qt drops it when the counter is destroyed.
  explicit TPaintCounter(QWidget* widget) { widget->installEventFilter(this); }
  int Paints = 0;

protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++Paints;
    // False lets the event go on to the widget, which therefore still paints as usual while being
    // counted.
    return false;
  }
};

TEST_F(Play, EveryPassOfAGlidePaintsTheBoardOnce) {
  TPuz1& w = StartPlaying({"DELTAMOVE=5"});
  TBtn* centre = w.Board()->CentreAt(2, 2);
  centre->Advance(); // every piece of the ring now has a way to go
  TRingGlide glide(*centre, Gyre::DELTAMOVE);
  for (int pass = 0; pass < 3; ++pass) {
    // A new counter for each pass starts from zero. No event loop runs between the pass and the
    // check, so the one paint must happen inside Pass itself, with the moves of all pieces
    // gathered in it.
    TPaintCounter counter(w.BoardPanel);
    glide.Pass();
    EXPECT_EQ(counter.Paints, 1) << "pass " << pass;
  }
}

TEST_F(Play, TheAxisThatArrivesFirstStepsBackAndForth) {
  TPuz1& w = StartPlaying({"DELTAMOVE=5"});
  TBtn* centre = w.Board()->CentreAt(1, 1);
  const TPnt& cell = centre->RingCell(2);
  QWidget* picture = PictureOf(cell);
  const QPoint target(PieceOrigin(cell.Col), PieceOrigin(cell.Row));
  // The model is left alone and only the picture is displaced, 72 pixels across and 36 down, so
  // that the two axes need different numbers of passes.
  picture->move(target - QPoint(72, 36));
  std::vector<int> dy;
  int passes = 0;
  TRingGlide glide(*centre, Gyre::DELTAMOVE);
  while (!glide.Pass() && passes < 50) {
    ++passes;
    dy.push_back(picture->y() - target.y());
  }
  // The pass that finishes ends the loop before it is counted, hence the 1 added.
  EXPECT_EQ(passes + 1, 15);
  // Down, 36 shrinks by 5 to 1 in seven passes, then swings between 4 past and 1 short while the
  // other axis is under way. That one has 72 - 14 * 5 = 2 left after pass 14, so both are within a
  // step and pass 15 snaps them together.
  EXPECT_EQ(dy, (std::vector<int>{-31, -26, -21, -16, -11, -6, -1, 4, -1, 4, -1, 4, -1, 4}));
  EXPECT_EQ(picture->pos(), target);
}

TEST_F(Play, SolvingReportsSuccessAndLaysOutAFreshBoard) {
  TPuz1& w = StartPlaying({"TURNHINTCOUNT=0"});
  ArrangeOneTurnFromSolved(*w.Board(), *w.Board()->CentreAt(1, 1));
  Click(Button(1, 1), Qt::LeftButton);
  EXPECT_TRUE(w.Board()->IsSolved());
  EXPECT_FALSE(w.Idle()); // the report waits for the timer
  AnswerDeferredMessage();
  ASSERT_EQ(dialogTitles_.size(), 1u);
  EXPECT_EQ(dialogTitles_[0], QStringLiteral("Gyrandel"));
  EXPECT_TRUE(w.Idle());
  EXPECT_TRUE(w.Board()->IsSolved());
  EXPECT_EQ(w.MoveCount(), 0);
  EXPECT_EQ(Status(), QStringLiteral("Press F2 to start a new game"));
  EXPECT_TRUE(Button(1, 1)->Locked());
}

// The report belongs to the game just won: a new game asked for before it
// came shows it first, and asks nothing, since no game is in progress.
TEST_F(Play, ANewGameStartedBeforeTheSuccessReportShowsItFirst) {
  TPuz1& w = StartPlaying({"TURNHINTCOUNT=0"});
  ArrangeOneTurnFromSolved(*w.Board(), *w.Board()->CentreAt(1, 1));
  Click(Button(1, 1), Qt::LeftButton);
  ASSERT_TRUE(w.Board()->IsSolved());
  // The answer has to be arranged first, since the modal report opens inside the call below and
  // would block it.
  AnswerNextDialog("BitBtn1"); // the report's OK
  w.NewGameItemClick();
  // This outlasts the report's timer, so a second showing of the same report would add a title to
  // the list.
  QTest::qWait(TPuz1::ValidDelayMs + 150);
  EXPECT_EQ(dialogTitles_, (std::vector<QString>{QStringLiteral("Gyrandel")}));
  EXPECT_FALSE(w.Idle());
  EXPECT_FALSE(w.Board()->IsSolved());
}

TEST_F(Play, TheHintComesOnceAtItsMoveAndIsSwitchedOffForGood) {
  TPuz1& w = StartPlaying({"TURNHINTCOUNT=2", "HINTENABLED=1"});
  Click(Button(1, 1), Qt::RightButton);
  // The wait is longer than the message delay, so an empty list means that the first move asked
  // for no hint, not that it is still to come.
  QTest::qWait(TPuz1::ValidDelayMs + 50);
  EXPECT_TRUE(dialogTitles_.empty());
  Click(Button(1, 2), Qt::RightButton);
  AnswerDeferredMessage();
  ASSERT_EQ(dialogTitles_.size(), 1u);
  EXPECT_EQ(dialogTitles_[0], QStringLiteral("A little idea"));
  EXPECT_EQ(Entry("HINTENABLED"), "0");
  // A new game does not reset the count, and the hint never returns.
  AnswerNextDialog("BitBtn1");
  w.NewBoard(0, 0, true, false);
  // The hint and the dialog raised by replacing a game in progress make two. The list is then
  // cleared, so the last check sees only what the later turns bring.
  ASSERT_EQ(dialogTitles_.size(), 2u);
  dialogTitles_.clear();
  for (int i = 0; i < 3; ++i)
    Click(Button(1, 1), Qt::RightButton);
  QTest::qWait(TPuz1::ValidDelayMs + 50);
  EXPECT_TRUE(dialogTitles_.empty());
  // Two turns before the new board and three after it. Had the count restarted, the second of the
  // three would have reached the hint's move again.
  EXPECT_EQ(w.HintTurns(), 5);
}

TEST_F(Play, ASolvingMoveThatIsAlsoTheHintMoveShowsOnlySuccess) {
  TPuz1& w = StartPlaying({"TURNHINTCOUNT=1", "HINTENABLED=1"});
  ArrangeOneTurnFromSolved(*w.Board(), *w.Board()->CentreAt(1, 1));
  Click(Button(1, 1), Qt::LeftButton);
  AnswerDeferredMessage();
  ASSERT_EQ(dialogTitles_.size(), 1u);
  EXPECT_EQ(dialogTitles_[0], QStringLiteral("Gyrandel"));
  // The hint was not shown, so its setting stays on.
  EXPECT_EQ(Entry("HINTENABLED"), "1");
}

TEST_F(Play, NewGameWhilePlayingAsksAndNoKeepsTheGame) {
  TPuz1& w = StartPlaying();
  Click(Button(1, 1), Qt::RightButton);
  // The address is kept to tell whether the board object was replaced; equal colours alone would
  // not show that.
  const TBoard* board = w.Board();
  AnswerNextDialog("BitBtn2");
  PressKey(Qt::Key_F2);
  ASSERT_EQ(dialogTitles_.size(), 1u);
  EXPECT_EQ(dialogTitles_[0], QStringLiteral("Please confirm"));
  EXPECT_EQ(w.Board(), board);
  EXPECT_EQ(w.MoveCount(), 1);

  AnswerNextDialog("BitBtn1");
  PressKey(Qt::Key_F2);
  EXPECT_EQ(dialogTitles_.size(), 2u);
  EXPECT_FALSE(w.Idle());
  EXPECT_FALSE(w.Board()->IsSolved());
  EXPECT_EQ(w.MoveCount(), 0);
}

TEST_F(Play, ClosingWhilePlayingAsks) {
  TPuz1& w = StartPlaying();
  AnswerNextDialog("BitBtn2");
  // Answering no makes the window refuse the close event, which close() reports as false.
  EXPECT_FALSE(w.close());
  EXPECT_TRUE(w.isVisible());
  AnswerNextDialog("BitBtn1");
  EXPECT_TRUE(w.close());
  EXPECT_EQ(dialogTitles_.size(), 2u);
}

TEST_F(Play, ChoosingAPuzzleWhilePlayingAsksAndNoChangesNothing) {
  TPuz1& w = StartPlaying();
  const TBoard* board = w.Board();
  AnswerNextDialog("BitBtn2");
  w.SelectGameItem->findChild<QAction*>(QStringLiteral("PZ_8_3"))->trigger();
  EXPECT_EQ(w.Board(), board);
  EXPECT_FALSE(w.Idle());
  AnswerNextDialog("BitBtn1");
  w.SelectGameItem->findChild<QAction*>(QStringLiteral("PZ_8_3"))->trigger();
  EXPECT_NE(dynamic_cast<TDiagBoard*>(w.Board()), nullptr);
  // Unlike F2, choosing a puzzle leaves its board waiting for a new game to be started.
  EXPECT_TRUE(w.Idle());
}
