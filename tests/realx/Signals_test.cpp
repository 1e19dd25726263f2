// Ending the game by signal, as a desktop session does when it logs out:
// like Exit without the question, settings saved, status 0.
#include "realx/RealGame.h"

#include <csignal>

class Signals : public RealGame, public ::testing::WithParamInterface<int> {};

TEST_P(Signals, TheProgramSavesItsSettingsAndEndsWithStatusZero) {
  // A saved place off the screen is pulled onto it at start-up, so the
  // place written at the end differs from the one read.
  WriteData({"WINPOS=2", "LEFT=1500", "TOP=900", "LASTGAME=1", "LASTPUZZLE=3", "LASTLEVEL=2"});
  QProcess game;
  StartGameProcess(game);
  if (HasFatalFailure()) return;
  ::kill(static_cast<pid_t>(game.processId()), GetParam());
  ASSERT_TRUE(game.waitForFinished(10000));
  EXPECT_EQ(game.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(game.exitCode(), 0);
  EXPECT_LT(std::stoi(Entry("LEFT")), 1024);
  EXPECT_LT(std::stoi(Entry("TOP")), 768);
  EXPECT_EQ(Entry("LASTPUZZLE"), "3");
}

INSTANTIATE_TEST_SUITE_P(TermAndHangUp, Signals, ::testing::Values(SIGTERM, SIGHUP),
                         [](const auto& info) {
                           return info.param == SIGTERM ? "SIGTERM" : "SIGHUP";
                         });

class SignalsDuringPlay : public RealGame {};

TEST_F(SignalsDuringPlay, AGameInProgressEndsWithoutTheQuestion) {
  TPuz1& w = Start({"WINPOS=2", "LEFT=40", "TOP=30", "LASTGAME=1"});
  TApplication::EndLoopsOnTerminationSignals();
  w.NewGameItemClick();
  RealClick(Button(1, 1));
  w.move(70, 60);
  realx::Settle(100);
  QTimer::singleShot(50, [] { std::raise(SIGTERM); });
  EXPECT_EQ(QApplication::exec(), 0);
  EXPECT_TRUE(dialogTitles_.empty());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  window_.reset(); // what follows the loop in the program: the window saves
  EXPECT_EQ(Entry("LEFT"), "70");
  EXPECT_EQ(Entry("TOP"), "60");
}
