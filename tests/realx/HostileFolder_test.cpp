// Playing in a player's folder that cannot be written: read-only, or on a
// disk that is full. Nothing may stop the play: a game saved elsewhere and
// opened again, a win with its report, a new game and a move shown all go
// on, the player is told in words what is not kept, and a termination
// signal ends the program at once whatever dialog is up.
#include "core/Patience.h"
#include "realx/RealGame.h"
#include "ui/game/BoardArrange.h"

#include "session/SavedGame.h"

#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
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

  // Messages come whenever the game has something to tell, inside
  // whatever loop runs then: every one is answered with OK as it shows, its
  // words noted; a file dialog gets the file chosen for it.
  void AnswerAsTheyCome() {
    auto* poll = new QTimer;
    polls_.push_back(poll);
    QObject::connect(poll, &QTimer::timeout, [this] {
      QWidget* dialog = QApplication::activeModalWidget();
      if (busy_ || !dialog || !dialog->isVisible() || dialog == answered_) return;
      busy_ = true;
      answered_ = dialog;
      if (auto* files = qobject_cast<QFileDialog*>(dialog)) {
        files->setDirectory(QString::fromStdString(file_.parent_path().string()));
        files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))
            ->setText(QString::fromStdString(file_.filename().string()));
        FocusWindow(dialog);
        realx::PressKey(XK_Return);
      } else {
        std::string words;
        for (const QLabel* label : dialog->findChildren<QLabel*>())
          words += FromQ(label->text()) + " ";
        told_.push_back(words);
        if (auto* ok = dialog->findChild<QAbstractButton*>(QStringLiteral("BitBtn1"))) {
          realx::MovePointerTo(ok);
          realx::ClickButton(1);
        } else {
          ADD_FAILURE() << "a dialog without OK: " << words;
          dialog->close();
        }
      }
      busy_ = false;
    });
    poll->start(20);
  }
  // Until nothing is on show any more.
  void WaitAnswered() {
    realx::Settle(300);
    EXPECT_TRUE(QTest::qWaitFor([] { return !QApplication::activeModalWidget(); },
                                testdata::Patient(8000)));
    realx::Settle(300);
    EXPECT_FALSE(QApplication::activeModalWidget());
  }
  bool Told(const std::string& words) const {
    for (const std::string& message : told_)
      if (message.find(words) != std::string::npos) return true;
    return false;
  }

  bool busy_ = false;
  QPointer<QWidget> answered_;
  fs::path file_;
  fs::path player_, saves_;
  bool mounted_ = false;
  std::vector<std::string> told_;
};

TEST_P(HostileFolder, PlayGoesOnAndThePlayerIsToldWhatIsNotKept) {
  AnswerAsTheyCome();
  window_ = std::make_unique<TPuz1>();
  ASSERT_TRUE(window_->Usable());
  window_->StartWith({});
  window_->show();
  WaitAnswered();
  FocusWindow(window_.get());

  Key(XK_F2);
  WaitAnswered();
  ASSERT_TRUE(window_->Playing());
  RealClick(Button(1, 1));
  WaitAnswered();
  EXPECT_TRUE(Told("cannot be kept")) << "the game in progress is not kept, and the player knows";

  // Saved elsewhere, and opened again (the game in progress abandoned).
  file_ = saves_ / "elsewhere.gyrandel";
  TSavedGame before = window_->Session().Save();
  Key(XK_s, {XK_Control_L});
  WaitAnswered();
  ASSERT_TRUE(fs::exists(file_)) << "the game was not saved to a writable folder";
  Key(XK_o, {XK_Control_L});
  WaitAnswered();
  TSavedGame opened = window_->Session().Save();
  for (TSavedGame* game : {&before, &opened}) {
    game->PlayingTime = 0;
    game->Par.reset(); // worked out by a worker meanwhile
  }
  EXPECT_EQ(opened, before);

  // A win, its report, then a new game and a move shown.
  ArrangeOneTurnFromSolved(*window_->Board(), *window_->Board()->CentreAt(1, 1));
  RealClick(Button(1, 1));
  WaitAnswered();
  EXPECT_TRUE(Told(Gyre::SUCCESSTXT.substr(0, 10))) << "the win's report";
  EXPECT_TRUE(Told("records cannot be stored"));
  EXPECT_TRUE(window_->Idle());
  Key(XK_F2);
  WaitAnswered();
  EXPECT_TRUE(window_->Playing());
  Key(XK_h);
  EXPECT_TRUE(QTest::qWaitFor([this] { return window_->Solver->ShownMove().has_value(); },
                              testdata::Patient(10000)))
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
  ASSERT_TRUE(QTest::qWaitFor([&] { return realx::ProcessHasWindow(game.processId()); },
                              testdata::Patient(10000)));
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
