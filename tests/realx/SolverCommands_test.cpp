// "Show a move" and "Solve" with the real keyboard and pointer: a whole
// game played by the shown moves with keys only, one with real clicks, and
// a solve stopped by Escape, by a click and by Ctrl+Z, then played to its
// report.
#include "core/Patience.h"
#include "realx/RealGame.h"

#include "game/SolverPlay.h"

#include <QAction>
#include <QLabel>

class SolverCommands : public RealGame {
protected:
  void WaitForAnswer() {
    ASSERT_TRUE(
        QTest::qWaitFor([this] { return !window_->Solver->Thinking(); }, testdata::Patient(5000)));
  }
  // Answers the next message by key, noting its first line.
  void AnswerMessage() {
    AnswerNextByKey(XK_Return, [this](QWidget* dialog) {
      if (auto* line = dialog->findChild<QLabel*>(QStringLiteral("MP")))
        messages_.push_back(line->text());
    });
  }
  std::vector<QString> messages_;
};

TEST_F(SolverCommands, AWholeGameByShownMovesWithTheKeysOnly) {
  TPuz1& w = Start({"TURNHINTCOUNT=0"});
  ParkPointer();
  Key(XK_F2);
  ASSERT_FALSE(w.Idle());
  AnswerMessage();
  int turns = 0;
  while (!w.Board()->IsSolved() && turns < 200) {
    Key(XK_h);
    WaitForAnswer();
    const auto shown = w.Solver->ShownMove();
    ASSERT_TRUE(shown) << "no move shown after " << turns << " turns";
    ASSERT_EQ(Fault(), "");
    // The move shown is the keys' selection: Enter or Shift+Enter plays it.
    if (shown->Advance)
      Key(XK_Return, {XK_Shift_L});
    else
      Key(XK_Return);
    WaitForTurn();
    ++turns;
  }
  ASSERT_TRUE(w.Board()->IsSolved()) << "not solved after " << turns << " shown moves";
  WaitAnswered();
  EXPECT_EQ(messages_, (std::vector<QString>{QStringLiteral("Well done!")}));
  EXPECT_TRUE(w.Idle());
  ASSERT_EQ(Fault(), "");
}

TEST_F(SolverCommands, AShownMovePlayedWithTheRealPointer) {
  TPuz1& w = Start();
  w.NewGameItemClick();
  Key(XK_h);
  WaitForAnswer();
  const auto shown = w.Solver->ShownMove();
  ASSERT_TRUE(shown);
  TCustBtn* button = Button(shown->Row, shown->Col);
  EXPECT_EQ(button->GlyphIndex(), shown->Advance ? 2 : 1);
  ASSERT_EQ(Fault(), "");
  // Pointing at the marked button keeps the move on show: the arrow, the
  // ring and what the status says of it, until the click.
  realx::MovePointerTo(button);
  ASSERT_TRUE(w.Solver->ShownMove());
  EXPECT_EQ(*w.Solver->ShownMove(), *shown);
  EXPECT_EQ(button->GlyphIndex(), shown->Advance ? 2 : 1);
  EXPECT_EQ(FromQ(w.STB->Text(0)), shown->Advance ? Gyre::SHOWRIGHTTXT : Gyre::SHOWLEFTTXT);
  ASSERT_EQ(Fault(), "");
  realx::ClickButton(shown->Advance ? 3 : 1);
  WaitForTurn();
  EXPECT_EQ(w.MoveCount(), 1);
  EXPECT_FALSE(w.Solver->ShownMove());
  ASSERT_EQ(Fault(), "");
}

TEST_F(SolverCommands, ASolveStoppedByEscapeByAClickAndByCtrlZThenPlayedToItsReport) {
  TPuz1& w = Start({"DELTAMOVE=1", "SMOOTH=20", "TURNHINTCOUNT=0"});
  w.NewGameItemClick();
  auto solveFromTheMenu = [&] {
    Key(XK_g, {XK_Alt_L});
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.GameItem->isVisible(); }, testdata::Patient(3000)));
    Key(XK_v);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.Turning(); }, testdata::Patient(5000)));
    EXPECT_TRUE(w.Solver->Solving());
  };
  auto expectStopped = [&](const char* how) {
    const int moves = w.MoveCount();
    QTest::qWait(300);
    EXPECT_FALSE(w.Solver->Solving()) << how;
    EXPECT_EQ(w.MoveCount(), moves) << how;
    EXPECT_FALSE(w.Board()->IsSolved()) << how;
    ASSERT_EQ(Fault(), "") << how;
  };

  solveFromTheMenu();
  Key(XK_Escape);
  expectStopped("Escape");

  solveFromTheMenu();
  realx::MovePointerTo(Button(1, 1));
  const auto before = w.Board()->Colours();
  realx::ClickButton(1);
  EXPECT_EQ(w.Board()->Colours(), before) << "the click that stops a solve turned a ring";
  expectStopped("a click");

  // Ctrl+Z with the pointer resting on a piece: the solve stops, its turn
  // is taken back, and the look is the piece's again (no ring lowered).
  realx::MovePointerTo(w.findChild<QWidget*>(QStringLiteral("I_1_3")));
  solveFromTheMenu();
  const int movesBefore = w.MoveCount();
  Key(XK_z, {XK_Control_L});
  ASSERT_TRUE(QTest::qWaitFor([&] { return !w.Turning(); }, testdata::Patient(5000)));
  QTest::qWait(300);
  EXPECT_FALSE(w.Solver->Solving());
  EXPECT_EQ(w.MoveCount(), movesBefore) << "the stopped turn was counted and taken back";
  ASSERT_EQ(Fault(), "") << "Ctrl+Z";

  // Quick glides, and the solve to its end: its own report.
  ParkPointer();
  Gyre::DELTAMOVE = 17;
  Gyre::SMOOTH = 1;
  AnswerMessage();
  solveFromTheMenu();
  WaitAnswered(30000);
  EXPECT_EQ(messages_, (std::vector<QString>{QStringLiteral("Solved by the computer.")}));
  EXPECT_TRUE(w.Idle());
  ASSERT_EQ(Fault(), "");
}

TEST_F(SolverCommands, DuringASolveTheStatusSaysSoAndOnlyTheSolversRingIsLowered) {
  TPuz1& w = Start({"DELTAMOVE=1", "SMOOTH=20", "TURNHINTCOUNT=0"});
  w.NewGameItemClick();
  // Looked at while a turn of the solve glides.
  auto solvingFault = [&]() -> std::string {
    if (!QTest::qWaitFor([&] { return w.Turning() || !w.Solver->Solving(); },
                         testdata::Patient(5000)))
      return "no turn of the solve";
    if (!w.Solver->Solving()) return "the solve stopped by itself";
    const std::string status = FromQ(w.STB->Text(0));
    if (status != Gyre::SOLVINGTXT) return "status \"" + status + "\" during a solve";
    const auto& turn = w.Session().RunningTurn();
    std::vector<TBevel*> ring;
    for (TPnt* cell : w.Board()->CentreAt(turn->Row, turn->Col)->Ring)
      ring.push_back(dynamic_cast<TBevel*>(cell->Frame));
    if (w.LoweredFrames != ring) return "another ring than the solver's is lowered";
    return {};
  };

  // Started by the keys while the pointer rests on a centre button: closing
  // the menu brings the pointer's enter report to that button.
  realx::MovePointerTo(Button(2, 2));
  Key(XK_g, {XK_Alt_L});
  ASSERT_TRUE(QTest::qWaitFor([&] { return w.GameItem->isVisible(); }, testdata::Patient(3000)));
  Key(XK_v);
  ASSERT_TRUE(QTest::qWaitFor([&] { return w.Turning(); }, testdata::Patient(5000)));
  QTest::qWait(100);
  EXPECT_EQ(solvingFault(), "") << "started by the keys, the pointer on a button";

  // The pointer passing over buttons and markers changes nothing on show.
  for (QWidget* to :
       {static_cast<QWidget*>(Button(1, 1)), static_cast<QWidget*>(Button(3, 4)),
        w.findChild<QWidget*>(QStringLiteral("HL_2")), static_cast<QWidget*>(Button(1, 5))}) {
    realx::MovePointerTo(to);
    QTest::qWait(50);
    EXPECT_EQ(solvingFault(), "") << "the pointer on " << FromQ(to->objectName());
  }
  Key(XK_Escape);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !w.Solver->Solving() && !w.Turning(); },
                              testdata::Patient(5000)));
  QTest::qWait(100);
  // Stopped, the look is the pointer's again.
  ASSERT_EQ(Fault(), "");
}
