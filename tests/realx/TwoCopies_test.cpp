// Two copies of the game in one folder: what each changed survives the
// other's exit, whichever exits last.
#include "core/Patience.h"
#include "realx/RealGame.h"

#include <QRadioButton>

#include <csignal>

class TwoCopies : public RealGame {};

TEST_F(TwoCopies, ALaterExitKeepsWhatTheOtherCopyChanged) {
  // Both start at a saved place off the screen: each pulls its window onto
  // it and so has a place of its own to write at the end.
  WriteData({"WINPOS=2", "LEFT=1500", "TOP=900", "LASTGAME=1", "LASTPUZZLE=1", "LASTLEVEL=1"});
  QProcess copyB;
  StartGameProcess(copyB);
  if (HasFatalFailure()) return;

  // Copy A, here: another puzzle, and the window centred from now on.
  window_ = std::make_unique<TPuz1>();
  window_->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get(), testdata::Patient(5000)));
  window_->SelectGameItem->findChild<QAction*>(QStringLiteral("PZ_5_2"))->trigger();
  WhenDialogShows([](QWidget* options) {
    const auto items = options->findChildren<QRadioButton*>();
    QRadioButton* centre = nullptr;
    for (QRadioButton* item : items)
      if (item->text() == QLatin1String("Screen centre")) centre = item;
    ASSERT_NE(centre, nullptr);
    realx::MovePointerTo(centre, QPoint(6, centre->height() / 2));
    realx::ClickButton(1);
    realx::MovePointerTo(options->findChild<QAbstractButton*>(QStringLiteral("BitBtn1")));
    realx::ClickButton(1);
  });
  window_->OptionsItemClick();
  WaitAnswered();
  EXPECT_EQ(Entry("WINPOS"), "1");
  window_.reset(); // A exits

  // B exits later, by the desktop session's signal.
  ::kill(static_cast<pid_t>(copyB.processId()), SIGTERM);
  ASSERT_TRUE(copyB.waitForFinished(10000));
  EXPECT_EQ(copyB.exitCode(), 0);
  EXPECT_EQ(Entry("WINPOS"), "1");
  EXPECT_EQ(Entry("LASTPUZZLE"), "5");
  EXPECT_EQ(Entry("LASTLEVEL"), "2");
  // B's own change, its window's place pulled onto the screen, is there too.
  EXPECT_LT(std::stoi(Entry("LEFT")), 1024);
}
