// Playing in a player's folder that cannot be written: read-only, or on a
// disk that is full. Nothing may stop the play: a game saved elsewhere and
// opened again, a win with its report, a new game and a move shown all go
// on, the player is told in words what is not kept, and a termination
// signal ends the program at once whatever dialog is up.
#include "realx/RealGame.h"
#include "ui/game/BoardArrange.h"

#include "session/SavedGame.h"

#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

enum class TFolderFault { ReadOnly, Full };

const char* Name(TFolderFault fault) {
  return fault == TFolderFault::ReadOnly ? "ReadOnly" : "Full";
}

} // namespace

class HostileFolder : public RealGame, public testing::WithParamInterface<TFolderFault> {
protected:
  void SetUp() override {
    RealGame::SetUp();
    player_ = dir_.Path() / "player";
    saves_ = dir_.Path() / "saves";
    fs::create_directories(player_);
    fs::create_directories(saves_);
    // A small disk of its own for the player's folder; only where the test
    // may mount one.
    if (mount("tmpfs", player_.c_str(), "tmpfs", 0, "size=64k") != 0)
      GTEST_SKIP() << "cannot mount a small disk here";
    mounted_ = true;
    testdata::WriteDataFile(
        (player_ / "Gyre.dat").string(),
        testdata::EntriesWith({"DELTAMOVE=17", "SMOOTH=1", "WINPOS=0", "LASTGAME=0",
                               "HINTENABLED=0", "GAMEFOLDER=" + saves_.string()},
                              {}));
    if (GetParam() == TFolderFault::ReadOnly) {
      ASSERT_EQ(mount(nullptr, player_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0);
    } else {
      const std::string chunk(1024, 'x');
      const int fd = open((player_ / "filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      ASSERT_GE(fd, 0);
      while (write(fd, chunk.data(), chunk.size()) > 0) {
      }
      close(fd);
    }
    fs::current_path(player_);
  }
  void TearDown() override {
    RealGame::TearDown(); // the window ends in the folder it played in
    if (mounted_) umount2(player_.c_str(), MNT_DETACH);
  }

  // Answers every message that comes within a short while, noting its words.
  void AnswerMessages() {
    for (;;) {
      if (!QTest::qWaitFor([] { return QApplication::activeModalWidget() != nullptr; }, 600))
        return;
      QWidget* dialog = QApplication::activeModalWidget();
      std::string words;
      for (const QLabel* label : dialog->findChildren<QLabel*>())
        words += FromQ(label->text()) + " ";
      told_.push_back(words);
      auto* ok = dialog->findChild<QAbstractButton*>(QStringLiteral("BitBtn1"));
      ASSERT_TRUE(ok) << "a dialog without OK: " << words;
      realx::MovePointerTo(ok);
      realx::ClickButton(1);
      ASSERT_TRUE(QTest::qWaitFor([dialog] { return !dialog->isVisible(); }, 3000));
    }
  }
  bool Told(const std::string& words) const {
    for (const std::string& message : told_)
      if (message.find(words) != std::string::npos) return true;
    return false;
  }
  // Answers the next file dialog with the file's name in the folder shown.
  void ChooseFile(const fs::path& file) {
    WhenDialogShows([this, file](QWidget* dialog) {
      auto* files = qobject_cast<QFileDialog*>(dialog);
      ASSERT_TRUE(files);
      files->setDirectory(QString::fromStdString(file.parent_path().string()));
      files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))
          ->setText(QString::fromStdString(file.filename().string()));
      FocusWindow(dialog);
      realx::PressKey(XK_Return);
    });
  }

  fs::path player_, saves_;
  bool mounted_ = false;
  std::vector<std::string> told_;
};

TEST_P(HostileFolder, PlayGoesOnAndThePlayerIsToldWhatIsNotKept) {
  window_ = std::make_unique<TPuz1>();
  ASSERT_TRUE(window_->Usable());
  window_->StartWith({});
  window_->show();
  FocusWindow(window_.get());
  AnswerMessages();

  Key(XK_F2);
  AnswerMessages();
  ASSERT_TRUE(window_->Playing());
  RealClick(Button(1, 1));
  AnswerMessages();
  EXPECT_TRUE(Told("cannot be kept")) << "the game in progress is not kept, and the player knows";

  // Saved elsewhere, and opened again.
  const fs::path file = saves_ / "elsewhere.gyrandel";
  const TSavedGame before = window_->Session().Save();
  ChooseFile(file);
  Key(XK_s, {XK_Control_L});
  WaitAnswered();
  AnswerMessages();
  ASSERT_TRUE(fs::exists(file)) << "the game was not saved to a writable folder";
  ChooseFile(file);
  AnswerNextByKeys(Yes()); // abandon the game in progress for the file's
  Key(XK_o, {XK_Control_L});
  WaitAnswered();
  AnswerMessages();
  TSavedGame opened = window_->Session().Save();
  opened.PlayingTime = 0;
  TSavedGame expected = before;
  expected.PlayingTime = 0;
  EXPECT_EQ(opened, expected);

  // A win, its report, then a new game and a move shown.
  ArrangeOneTurnFromSolved(*window_->Board(), *window_->Board()->CentreAt(1, 1));
  RealClick(Button(1, 1));
  AnswerMessages();
  EXPECT_TRUE(Told(Gyre::SUCCESSTXT.substr(0, 10))) << "the win's report";
  EXPECT_TRUE(Told("records cannot be stored"));
  EXPECT_TRUE(window_->Idle());
  Key(XK_F2);
  AnswerMessages();
  EXPECT_TRUE(window_->Playing());
  Key(XK_h);
  EXPECT_TRUE(QTest::qWaitFor([this] { return window_->Solver->ShownMove().has_value(); }, 10000))
      << "Show a move does nothing";
  EXPECT_EQ(Fault(), "");
}

TEST_P(HostileFolder, ATerminationSignalEndsTheProgramWhateverIsOnScreen) {
  // The program of its own, in the player's folder: at its start it tells
  // what it cannot keep, and the signal comes with that message up.
  QProcess game;
  game.setWorkingDirectory(QString::fromStdString(player_.string()));
  game.start(QStringLiteral(GYRE_BIN_DIR "/gyrandel"), {});
  ASSERT_TRUE(game.waitForStarted());
  ASSERT_TRUE(QTest::qWaitFor([&] { return realx::ProcessHasWindow(game.processId()); }, 10000));
  realx::Settle(500);
  QElapsedTimer ending;
  ending.start();
  ::kill(static_cast<pid_t>(game.processId()), SIGTERM);
  ASSERT_TRUE(game.waitForFinished(2000)) << "still running 2 s after SIGTERM";
  EXPECT_LT(ending.elapsed(), 2000);
  EXPECT_EQ(game.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(game.exitCode(), 0);
}

INSTANTIATE_TEST_SUITE_P(RealX, HostileFolder,
                         testing::Values(TFolderFault::ReadOnly, TFolderFault::Full),
                         [](const auto& info) { return std::string(Name(info.param)); });
