// A press dragged off a centre button is cancelled at once: picture 0, the
// ring raised, the default text; coming back and releasing turns nothing.
#include "realx/RealGame.h"

class DragOff : public RealGame {};

TEST_F(DragOff, LeavingWhileHeldCancelsThePressAndComingBackDoesNotTurn) {
  TPuz1& w = Start();
  w.NewGameItemClick();
  TCustBtn* button = Button(2, 2);
  const std::vector<int> before = [&] {
    std::vector<int> colours;
    for (const TPnt* cell : w.CentreOf(button)->Ring)
      colours.push_back(cell->Colour);
    return colours;
  }();

  for (unsigned mouseButton : {1u, 3u}) {
    SCOPED_TRACE(mouseButton == 1 ? "left button" : "right button");
    realx::MovePointerTo(button);
    realx::PressButton(mouseButton);
    EXPECT_TRUE(button->Pressed());
    EXPECT_EQ(button->GlyphIndex(), mouseButton == 1 ? 1 : 2);
    EXPECT_EQ(w.LoweredFrames.size(), 4u);

    // Off onto a piece, the button still held.
    realx::MovePointerTo(Owned(QStringLiteral("I_1_1")));
    EXPECT_FALSE(button->Pressed());
    EXPECT_EQ(button->GlyphIndex(), 0);
    EXPECT_TRUE(w.LoweredFrames.empty());
    EXPECT_EQ(FromQ(w.STB->Text(0)), Gyre::DEFAHINT);

    // Back on and released there: the hover look again, but no turn.
    realx::MovePointerTo(button);
    EXPECT_EQ(w.LoweredFrames.size(), 4u);
    EXPECT_EQ(FromQ(w.STB->Text(0)), Gyre::TURNTEXT);
    realx::ReleaseButton(mouseButton);
    realx::Settle(60);
    EXPECT_FALSE(w.Turning());
    EXPECT_EQ(w.MoveCount(), 0);
    EXPECT_EQ(button->GlyphIndex(), 0);
    ASSERT_EQ(Fault(), "");

    // Dragged off and released off the button: nothing turns either.
    realx::PressButton(mouseButton);
    realx::MovePointerTo(Owned(QStringLiteral("HL_1")));
    realx::ReleaseButton(mouseButton);
    realx::Settle(60);
    EXPECT_EQ(w.MoveCount(), 0);
    ASSERT_EQ(Fault(), "");
  }
  std::vector<int> after;
  for (const TPnt* cell : w.CentreOf(button)->Ring)
    after.push_back(cell->Colour);
  EXPECT_EQ(after, before);

  // A plain click still turns.
  RealClick(button);
  EXPECT_EQ(w.MoveCount(), 1);
  ASSERT_EQ(Fault(), "");
}

TEST_F(DragOff, AButtonHeldFromOutsideTheWindowTurnsNothingAndTheReleaseSettlesTheHover) {
  TPuz1& w = Start();
  w.NewGameItemClick();
  realx::PressButton(1); // outside the window
  realx::MovePointerTo(Button(3, 1));
  realx::MovePointerTo(Owned(QStringLiteral("HT_6")));
  realx::ReleaseButton(1);
  realx::Settle(60);
  EXPECT_EQ(w.MoveCount(), 0);
  // Qt drops the motion of a button it never saw pressed, enter and leave
  // included; the release must still leave the hover right.
  ASSERT_EQ(Fault(), "");
}

TEST_F(DragOff, ANewBoardLaidOutWhileAButtonIsHeldHoversRightAfterTheRelease) {
  TPuz1& w = Start();
  realx::MovePointerTo(Owned(QStringLiteral("I_2_2")));
  realx::PressButton(1);
  realx::MovePointerTo(Button(1, 5));
  ASSERT_TRUE(NewGameByF2()) << "F2 started no game";
  realx::MovePointerTo(Owned(QStringLiteral("I_3_3")));
  realx::MovePointerTo(Button(2, 2));
  realx::ReleaseButton(1);
  realx::Settle(60);
  EXPECT_EQ(w.MoveCount(), 0);
  ASSERT_EQ(Fault(), "");
}

TEST_F(DragOff, ANewBoardLaidOutWhileAButtonHeldOnALockedButtonLeavesTheHoverRightOutside) {
  TPuz1& w = Start();
  realx::MovePointerTo(Button(3, 4));
  realx::PressButton(1); // on a button of the finished board: locked
  realx::MovePointerTo(Button(2, 2));
  ASSERT_TRUE(NewGameByF2()) << "F2 started no game";
  const QPoint outside = w.frameGeometry().bottomRight() + QPoint(40, 40);
  realx::MovePointerTo(outside);
  realx::MovePointerTo(Button(2, 1));
  realx::MovePointerTo(outside);
  realx::ReleaseButton(1);
  realx::ClickButton(1);
  realx::Settle(60);
  EXPECT_EQ(w.MoveCount(), 0);
  ASSERT_EQ(Fault(), "");
}

// A drag that began outside the window (on a bare screen, where nothing
// takes the press), across the board and out again: Qt, which saw no press,
// drops the leave and later the enter; the hover look must still follow.
TEST_F(DragOff, ADragFromOutsideAcrossTheBoardLeavesNoHoverLookBehind) {
  TPuz1& w = Start();
  w.NewGameItemClick();
  ParkPointer();
  realx::PressButton(1);
  realx::MovePointerTo(Button(1, 1));
  realx::MovePointerTo(Button(1, 2));
  ParkPointer();
  realx::Settle(200);
  EXPECT_TRUE(w.LoweredFrames.empty());
  EXPECT_EQ(FromQ(w.STB->Text(0)), Gyre::DEFAHINT);
  realx::ReleaseButton(1);
  realx::ClickButton(3);
  realx::Settle(100);
  EXPECT_EQ(w.MoveCount(), 0);
  EXPECT_EQ(Fault(), "");
  // Qt heard no release either: coming back and going out again must
  // still show and take back the hover look.
  realx::MovePointerTo(Button(2, 1));
  realx::Settle(100);
  EXPECT_EQ(w.LoweredFrames.size(), 4u);
  EXPECT_EQ(Fault(), "");
  ParkPointer();
  realx::Settle(200);
  EXPECT_TRUE(w.LoweredFrames.empty());
  EXPECT_EQ(Fault(), "");
}
