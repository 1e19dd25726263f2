// A win's report belongs to the game it was made for. The winning turn is
// made with the real pointer, and while it still glides (a slow glide, so
// that the report is certainly still to come) the player opens a saved game
// or types a game number: the report of the win comes first, then the game
// asked for is the one on the board, never a fresh board of the puzzle won.
#include "core/Patience.h"
#include "realx/RealGame.h"
#include "ui/game/BoardArrange.h"

#include "session/GameNumber.h"
#include "session/SavedGame.h"

#include <QFileDialog>
#include <QLineEdit>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

class ReportAndGame : public RealGame {
protected:
  // A game of `number` with one turn made, in a file of the test's folder.
  fs::path WriteGameFile(const TGameNumber& number) {
    TPuz1& w = *window_;
    w.Session().NewGame(number);
    w.Session().Turn({1, 2, true});
    w.Session().Land();
    saved_ = w.Session().Save();
    saved_.PlayingTime = 0;
    saved_.Par.reset();
    const fs::path file = dir_.Path() / (FormatGameNumber(number) + ".gyrandel");
    std::ofstream(file) << WriteSavedGame(saved_);
    w.Session().NewBoard(0, 0, false); // no game in progress again
    return file;
  }

  // A game one turn from solved, and that turn made with a real click; it
  // glides for a good while.
  void StartTheWinningTurn() {
    TPuz1& w = *window_;
    w.NewGameItemClick();
    realx::Settle(50);
    ArrangeOneTurnFromSolved(*w.Board(), *w.Board()->CentreAt(1, 1));
    realx::MovePointerTo(Button(1, 1));
    realx::ClickButton(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.Turning(); }, testdata::Patient(2000)));
  }

  // The first dialog is answered as the report is, with a click on OK; the
  // next one, whatever it is, by `then`.
  void AnswerReportThen(std::function<void(QWidget*)> then) {
    AnswerNextByClick("BitBtn1", [this, then](QWidget* report) { WhenDialogShows(then, report); });
  }

  // The game on the board; its clock and the par a worker works out
  // meanwhile left out.
  TSavedGame OnTheBoard() const {
    TSavedGame game = window_->Session().Save();
    game.PlayingTime = 0;
    game.Par.reset();
    return game;
  }

  TSavedGame saved_;
};

TEST_F(ReportAndGame, AGameOpenedRightAfterTheWinningTurnIsTheGameOnTheBoard) {
  // One pixel a pass, a pass every 57 ms: the turn glides for seconds.
  Start({"DELTAMOVE=1", "SMOOTH=57", "HINTENABLED=0", "GAMEFOLDER=" + dir_.Path().string()});
  const fs::path file = WriteGameFile({1, 1, 816912});
  StartTheWinningTurn();

  // Ctrl+O at once: the win is reported first, then the file is chosen.
  AnswerReportThen([&](QWidget* dialog) {
    auto* files = qobject_cast<QFileDialog*>(dialog);
    ASSERT_TRUE(files) << "the open dialog after the report";
    auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_TRUE(name);
    name->setText(QString::fromStdString(file.filename().string()));
    FocusWindow(dialog);
    realx::PressKey(XK_Return);
  });
  Key(XK_o, {XK_Control_L});
  WaitAnswered();
  realx::Settle(300); // past any report timer

  ASSERT_EQ(dialogTitles_.size(), 2u) << "the report, then the open dialog; no question";
  EXPECT_EQ(OnTheBoard(), saved_);
  EXPECT_TRUE(window_->Playing());
  EXPECT_EQ(FromQ(window_->STB->Text(1)), "1");
  EXPECT_EQ(Fault(), "");
}

TEST_F(ReportAndGame, AGameNumberTypedRightAfterTheWinningTurnIsTheGameOnTheBoard) {
  Start({"DELTAMOVE=1", "SMOOTH=57", "HINTENABLED=0"});
  const TGameNumber number{2, 1, 884596};
  StartTheWinningTurn();

  AnswerReportThen([&](QWidget* dialog) {
    auto* field = dialog->findChild<QLineEdit*>();
    ASSERT_TRUE(field) << "the game number dialog after the report";
    field->setText(QString::fromStdString(FormatGameNumber(number)));
    FocusWindow(dialog);
    realx::PressKey(XK_Return);
  });
  Key(XK_g, {XK_Alt_L});
  realx::Settle(100);
  realx::PressKey(XK_b); // Game num&ber...
  WaitAnswered();
  realx::Settle(300);

  ASSERT_EQ(dialogTitles_.size(), 2u) << "the report, then the number; no question";
  ASSERT_TRUE(window_->Session().Number());
  EXPECT_EQ(*window_->Session().Number(), number);
  EXPECT_TRUE(window_->Playing());
  EXPECT_EQ(FromQ(window_->STB->Text(1)), "0");
  EXPECT_EQ(Fault(), "");
}
