// A board laid out under a pointer that rests on the window: on a centre
// button, a marker, a piece or outside. Each way a board comes into the
// window is tried at each spot; no error report may appear, and the status
// text and the lowered ring fit what the pointer is on.
#include "realx/RealGame.h"
#include "ui/game/BoardArrange.h"

namespace {

enum class Spot { CentreButton, Marker, MarkPanel, Piece, Outside };
enum class Way {
  Start,
  NewGameWhileIdle,
  NewGameConfirmedByKey,
  NewGameConfirmedByClick,
  PuzzleMenu,
  AfterSuccess,
  NewGameWithButtonHeld
};

const char* Name(Spot s) {
  switch (s) {
  case Spot::CentreButton: return "CentreButton";
  case Spot::Marker: return "Marker";
  case Spot::MarkPanel: return "MarkPanel";
  case Spot::Piece: return "Piece";
  case Spot::Outside: return "Outside";
  }
  return "";
}
const char* Name(Way w) {
  switch (w) {
  case Way::Start: return "Start";
  case Way::NewGameWhileIdle: return "NewGameWhileIdle";
  case Way::NewGameConfirmedByKey: return "NewGameConfirmedByKey";
  case Way::NewGameConfirmedByClick: return "NewGameConfirmedByClick";
  case Way::PuzzleMenu: return "PuzzleMenu";
  case Way::AfterSuccess: return "AfterSuccess";
  case Way::NewGameWithButtonHeld: return "NewGameWithButtonHeld";
  }
  return "";
}

} // namespace

class RestingPointer : public RealGame,
                       public ::testing::WithParamInterface<std::tuple<Way, Spot>> {
protected:
  QPoint SpotPoint(Spot spot) {
    switch (spot) {
    case Spot::CentreButton: return Button(2, 2)->mapToGlobal(QPoint(9, 9));
    case Spot::Marker: return Owned(QStringLiteral("HL_2"))->mapToGlobal(QPoint(16, 16));
    // The one-pixel gap between two markers of the top panel.
    case Spot::MarkPanel:
      return window_->TopMarkPanel->mapToGlobal(QPoint(2 * Gyre::FISHSIZE - 1, 16));
    case Spot::Piece: return Owned(QStringLiteral("I_3_3"))->mapToGlobal(QPoint(4, 16));
    case Spot::Outside: return window_->frameGeometry().bottomRight() + QPoint(40, 40);
    }
    return {};
  }

  // A game in progress (the first round starts one; later rounds go on).
  void Playing() {
    if (window_->Idle()) window_->NewGameItemClick();
    ASSERT_FALSE(window_->Idle());
  }
};

TEST_P(RestingPointer, NoErrorAndTheStatusFitsWhatThePointerIsOn) {
  const auto [way, spot] = GetParam();
  Start();
  const QPoint rest = SpotPoint(spot);
  // The second tries of F2 (the pointer stays): every new board is laid out
  // under it again.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(std::string(Name(way)) + " round " + std::to_string(round));
    switch (way) {
    case Way::Start:
      window_.reset();
      realx::MovePointerTo(rest);
      Start();
      break;
    case Way::NewGameWhileIdle:
      realx::MovePointerTo(rest);
      if (!window_->Idle()) {
        AnswerNextDialog("BitBtn1");
        window_->NewBoard(0, 0, false, false);
      }
      EXPECT_TRUE(NewGameByF2()) << "F2 started no game";
      break;
    case Way::NewGameConfirmedByKey:
      Playing();
      realx::MovePointerTo(rest);
      AnswerNextByKeys(Yes());
      Key(XK_F2);
      WaitAnswered();
      break;
    case Way::NewGameConfirmedByClick:
      Playing();
      // The pointer comes to rest where Yes was: somewhere over the board.
      AnswerNextByClick("BitBtn1");
      Key(XK_F2);
      WaitAnswered();
      break;
    case Way::PuzzleMenu: {
      realx::MovePointerTo(rest);
      // A larger board, then the base one again: the window grows and
      // shrinks under the pointer.
      const char* item = round == 0 ? "PZ_5_3" : "PZ_1_1";
      window_->SelectGameItem->findChild<QAction*>(QLatin1String(item))->trigger();
      break;
    }
    case Way::AfterSuccess: {
      Playing();
      TBtn& centre = *window_->Board()->CentreAt(1, 1);
      ArrangeOneTurnFromSolved(*window_->Board(), centre);
      // The player moves to the spot while the message is up, and answers.
      AnswerNextByKey(XK_Return, [rest](QWidget*) { realx::MovePointerTo(rest); });
      RealClick(Button(1, 1));
      WaitAnswered();
      EXPECT_TRUE(window_->Idle());
      break;
    }
    case Way::NewGameWithButtonHeld:
      Playing();
      realx::MovePointerTo(rest);
      realx::PressButton(1);
      AnswerNextByKeys(Yes());
      Key(XK_F2);
      WaitAnswered();
      realx::ReleaseButton(1);
      EXPECT_EQ(window_->MoveCount(), 0);
      break;
    }
    realx::Settle(80);
    ASSERT_EQ(Fault(), "");
  }
}

INSTANTIATE_TEST_SUITE_P(
    EveryWayAndSpot, RestingPointer,
    ::testing::Combine(::testing::Values(Way::Start, Way::NewGameWhileIdle,
                                         Way::NewGameConfirmedByKey, Way::NewGameConfirmedByClick,
                                         Way::PuzzleMenu, Way::AfterSuccess,
                                         Way::NewGameWithButtonHeld),
                       ::testing::Values(Spot::CentreButton, Spot::Marker, Spot::MarkPanel,
                                         Spot::Piece, Spot::Outside)),
    [](const auto& info) {
      return std::string(Name(std::get<0>(info.param))) + "_" + Name(std::get<1>(info.param));
    });

// A smaller board shrinks the window beneath a resting pointer: a control
// that only moved there (the right mark panel) hears of no enter from Qt,
// yet the status must say what the pointer is on, and a new game of the
// same size, laid out under it again, must too.
using RestingPointerOnAShrinkingWindow = RealGame;
TEST_F(RestingPointerOnAShrinkingWindow, AWindowShrunkUnderARestingPointerSaysWhatItNowRestsOn) {
  Start();
  const QPoint rest = window_->RightMarkPanel->mapToGlobal(
      QPoint(Gyre::FISHSIZE / 2, window_->RightMarkPanel->height() / 2));
  const auto puzzle = [this](const char* item) {
    window_->SelectGameItem->findChild<QAction*>(QLatin1String(item))->trigger();
    realx::Settle(80);
  };
  puzzle("PZ_5_3");
  realx::MovePointerTo(rest);
  ASSERT_NE(QApplication::widgetAt(rest), window_->RightMarkPanel)
      << "the larger board is not there";
  puzzle("PZ_1_1");
  if (window_->Idle()) Key(XK_F2);
  realx::Settle(80);
  ASSERT_FALSE(window_->Idle());
  EXPECT_EQ(FromQ(window_->STB->Text(0)), Gyre::ASSTEXT);
  EXPECT_EQ(Fault(), "");
  AnswerNextByKeys(Yes());
  Key(XK_F2);
  WaitAnswered();
  realx::Settle(80);
  EXPECT_EQ(FromQ(window_->STB->Text(0)), Gyre::ASSTEXT);
  EXPECT_EQ(Fault(), "");
}
