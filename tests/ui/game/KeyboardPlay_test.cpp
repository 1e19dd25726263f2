// Playing with the keys: the selection moved by the arrows, its look (ring
// lowered, status text, focus mark), the turning keys, and how the pointer
// and the keys share the selection.
#include "ui/game/BoardArrange.h"
#include "ui/game/GameFixture.h"

#include "controls/FocusMark.h"
#include "game/KeyboardPlay.h"
#include "platform/BevelBox.h"

class KeyboardPlay : public GameFixture {
protected:
  TFocusMark* Mark() { return window_->BoardPanel->findChild<TFocusMark*>(); }
  QString Status() { return window_->STB->Text(0); }
  // The centre whose ring is lowered, by its frames; nullptr for none.
  TBtn* LoweredRing() {
    for (int r = 1; r <= window_->Board()->RowCount; ++r)
      for (int c = 1; c <= window_->Board()->ColCount; ++c) {
        TBtn* centre = window_->Board()->CentreAt(r, c);
        if (centre->Ring.empty() || window_->LoweredFrames.size() != centre->Ring.size()) continue;
        bool all = true;
        for (TPnt* cell : centre->Ring)
          all = all && static_cast<TBevel*>(cell->Frame)->Lowered();
        if (all) return centre;
      }
    return nullptr;
  }
  // The selection is on show at (row, col): ring, text and mark.
  void ExpectShown(int row, int col) {
    TBtn* centre = window_->Board()->CentreAt(row, col);
    EXPECT_EQ(window_->Keys->Selected(), centre);
    EXPECT_EQ(LoweredRing(), centre) << "ring of " << row << "," << col << " not lowered";
    EXPECT_EQ(Status(), QStringLiteral("Left or right button turns the ring"));
    ASSERT_TRUE(Mark()->isVisible());
    EXPECT_TRUE(Mark()->geometry().contains(Button(row, col)->geometry()));
    EXPECT_FALSE(Button(row, col)->geometry().contains(Mark()->geometry()));
  }
};

TEST_F(KeyboardPlay, ArrowsMoveTheSelectionFromTheMiddle) {
  TPuz1& w = Start();
  PressKey(Qt::Key_Right); // no game: nothing to select
  EXPECT_FALSE(Mark()->isVisible());
  EXPECT_EQ(Status(), QStringLiteral("Press F2 to start a new game"));

  PressKey(Qt::Key_F2);
  EXPECT_FALSE(Mark()->isVisible());
  PressKey(Qt::Key_Right); // the first key moves from the middle, shown at once
  ExpectShown(2, 4);
  PressKey(Qt::Key_Up);
  ExpectShown(1, 4);
  PressKey(Qt::Key_Up); // nothing above: stay
  ExpectShown(1, 4);
  PressKey(Qt::Key_Left);
  PressKey(Qt::Key_Down);
  PressKey(Qt::Key_Down);
  PressKey(Qt::Key_Down); // nothing below: stay
  ExpectShown(3, 3);
  EXPECT_EQ(w.MoveCount(), 0);

  // The mark never takes the pointer.
  EXPECT_TRUE(Mark()->testAttribute(Qt::WA_TransparentForMouseEvents));
  EXPECT_EQ(w.BoardPanel->childAt(Button(3, 3)->geometry().center()), Button(3, 3));
}

TEST_F(KeyboardPlay, TurningKeysTurnAsTheMouseButtons) {
  struct Case {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool advance;
  };
  const Case cases[] = {
      {Qt::Key_Return, Qt::NoModifier, false},    {Qt::Key_Space, Qt::NoModifier, false},
      {Qt::Key_Enter, Qt::KeypadModifier, false}, {Qt::Key_Return, Qt::ShiftModifier, true},
      {Qt::Key_Space, Qt::ShiftModifier, true},
  };
  TPuz1& w = StartPlaying();
  PressKey(Qt::Key_Down); // from the middle (2, 3) to (3, 3)
  int moves = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(QKeySequence(c.key | c.modifiers).toString().toStdString());
    TBtn& centre = *w.Board()->CentreAt(3, 3);
    std::vector<TPnt> before;
    for (TPnt* cell : centre.Ring)
      before.push_back(*cell);
    PressKey(c.key, c.modifiers);
    WaitForTurn();
    EXPECT_EQ(w.MoveCount(), ++moves);
    const int n = static_cast<int>(centre.Ring.size());
    for (int i = 0; i < n; ++i) {
      // Advance moves position i to i + 1; Retreat moves i + 1 to i.
      const int from = c.advance ? (i + n - 1) % n : (i + 1) % n;
      EXPECT_EQ(centre.Ring[i]->Colour, before[from].Colour) << "ring position " << i;
    }
    ExpectShown(3, 3);
  }
}

TEST_F(KeyboardPlay, ThePointerAndTheKeysShareTheSelection) {
  TPuz1& w = StartPlaying();
  // The pointer arriving on a button takes the selection there; the mark
  // belongs to the keys and goes.
  PressKey(Qt::Key_Left);
  ASSERT_TRUE(Mark()->isVisible());
  Enter(Button(1, 5));
  EXPECT_FALSE(Mark()->isVisible());
  EXPECT_EQ(w.Keys->Selected(), w.Board()->CentreAt(1, 5));
  EXPECT_EQ(LoweredRing(), w.Board()->CentreAt(1, 5));

  // Under the pointer the selection is on show already: a turning key turns
  // it at once, and the arrows go on from there.
  PressKey(Qt::Key_Return);
  WaitForTurn();
  EXPECT_EQ(w.MoveCount(), 1);
  PressKey(Qt::Key_Down);
  ExpectShown(2, 5);

  // The pointer now leaves the button it rested on: what the keys show stays.
  Leave(Button(1, 5));
  ExpectShown(2, 5);
  // Leaving the selected button ends the look.
  Enter(Button(2, 5));
  Leave(Button(2, 5));
  EXPECT_FALSE(Mark()->isVisible());
  EXPECT_EQ(LoweredRing(), nullptr);
  EXPECT_EQ(Status(), QStringLiteral("Bring every row back to its colour"));
  PressKey(Qt::Key_Space); // shows and turns in the same press
  WaitForTurn();
  EXPECT_EQ(w.MoveCount(), 2);
  ExpectShown(2, 5);
}

TEST_F(KeyboardPlay, ANewBoardStartsAgainFromItsMiddle) {
  TPuz1& w = StartPlaying();
  PressKey(Qt::Key_Left);
  ExpectShown(2, 2);
  // A larger puzzle chosen from the menu: its middle, nothing shown.
  AnswerNextDialog("BitBtn1");
  w.PuzzleItemClick(1, 3);
  EXPECT_FALSE(Mark()->isVisible());
  EXPECT_EQ(w.Keys->Selected(), w.Board()->CentreAt(3, 4));
  PressKey(Qt::Key_F2);
  PressKey(Qt::Key_Up);
  ExpectShown(2, 4);
}

TEST_F(KeyboardPlay, AMarkerUnderThePointerEndsTheKeysLook) {
  TPuz1& w = StartPlaying();
  PressKey(Qt::Key_Up);
  ASSERT_TRUE(w.Keys->Showing());
  QWidget* marker = Owned(QStringLiteral("HL_1"));
  ASSERT_TRUE(marker);
  Enter(marker);
  EXPECT_FALSE(Mark()->isVisible());
  EXPECT_EQ(LoweredRing(), nullptr);
  EXPECT_EQ(Status(), QStringLiteral("Markers show which piece belongs in a row"));
  // Keys while the pointer rests on the marker: theirs is the look, and the
  // pointer leaving the marker afterwards does not take it away.
  PressKey(Qt::Key_Down);
  ExpectShown(2, 3);
  Leave(marker);
  ExpectShown(2, 3);
}

TEST_F(KeyboardPlay, TheKeysLookEndsWithTheGame) {
  TPuz1& w = StartPlaying({"TURNHINTCOUNT=0"});
  ArrangeOneTurnFromSolved(*w.Board(), *w.Board()->CentreAt(2, 3));
  PressKey(Qt::Key_Return); // the first key of the game turns the middle ring
  WaitForTurn();
  ASSERT_TRUE(w.Board()->IsSolved());
  PressKey(Qt::Key_Right); // before the report: the keys still move
  ExpectShown(2, 4);
  bool lowered = true;
  AnswerDeferredMessage([&] { lowered = !w.LoweredFrames.empty() || Mark()->isVisible(); });
  EXPECT_FALSE(lowered) << "a ring stayed lowered or the mark shown under the success report";
}

TEST_F(KeyboardPlay, AClickTakesTheSelectionFromTheKeys) {
  TPuz1& w = StartPlaying();
  Enter(Button(2, 4));
  PressKey(Qt::Key_Right); // the keys move on while the pointer rests
  ExpectShown(2, 5);
  Click(Button(2, 4), Qt::RightButton);
  EXPECT_FALSE(Mark()->isVisible());
  EXPECT_EQ(w.Keys->Selected(), w.Board()->CentreAt(2, 4));
  EXPECT_EQ(LoweredRing(), w.Board()->CentreAt(2, 4));
}

// No key is lost to showing the selection: after a new game, after the
// pointer took the selection away, the first turning key turns and the
// mark shows in the same press.
TEST_F(KeyboardPlay, TheFirstTurningKeyTurns) {
  TPuz1& w = StartPlaying();
  PressKey(Qt::Key_Return, Qt::ShiftModifier);
  WaitForTurn();
  EXPECT_EQ(w.MoveCount(), 1);
  ExpectShown(2, 3);
  Enter(Button(1, 2));
  Leave(Button(1, 2));
  ASSERT_FALSE(Mark()->isVisible());
  PressKey(Qt::Key_Return);
  WaitForTurn();
  EXPECT_EQ(w.MoveCount(), 2);
  ExpectShown(1, 2);
}
