// On Wayland only the desktop places windows, and a window reads its own
// position as the margins of its frame: the place saved where the program
// does place its window is kept through every save, and the options say
// that here the desktop places the window.
#include "core/Patience.h"
#include "wayland/WaylandGame.h"

#include <QAbstractButton>
#include <QLabel>
#include <QProcess>
#include <QRadioButton>

#include <csignal>

class DesktopPlacement : public WaylandGame {
protected:
  // The place the program saved on a desktop where it places its window.
  static std::vector<std::string> SavedPlace() {
    return {"WINPOS=2", "LEFT=123", "TOP=45", "LASTGAME=1"};
  }
  void ExpectPlaceKept() {
    EXPECT_EQ(Entry("LEFT"), "123");
    EXPECT_EQ(Entry("TOP"), "45");
  }
};

TEST_F(DesktopPlacement, ClosingKeepsTheSavedPlace) {
  TPuz1& w = Start(SavedPlace());
  w.NewBoard(3, 2, false, false);
  weston::ClickAt(weston::TitleBarButton(&w, Locate(&w), weston::TitleButton::Close));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !w.isVisible(); }, testdata::Patient(5000)))
      << "the window did not close";
  window_.reset(); // what follows the loop in the program: the window saves
  ExpectPlaceKept();
  EXPECT_EQ(Entry("LASTPUZZLE"), "3");
}

TEST_F(DesktopPlacement, TheOptionsSayTheDesktopPlacesTheWindowAndOkKeepsThePlace) {
  TPuz1& w = Start(SavedPlace());
  w.NewBoard(3, 2, false, false);
  WhenDialogShows([&](QDialog* dialog) {
    const auto* note = dialog->findChild<QLabel*>(QStringLiteral("WinPosNote"));
    EXPECT_TRUE(note && note->isVisible()) << "nothing says that the desktop places the window";
    if (note) {
      EXPECT_EQ(note->text().toStdString(), Gyre::WINPOSDESKTXT);
    }
    // The choice saved is shown, and cannot be changed here.
    const auto items = dialog->findChildren<QRadioButton*>();
    EXPECT_EQ(items.size(), 3);
    for (const QRadioButton* item : items) {
      EXPECT_FALSE(item->isEnabled()) << item->objectName().toStdString();
      EXPECT_EQ(item->isChecked(), item->objectName() == QLatin1String("WinPos_2"));
    }
    ClickOn(dialog->findChild<QAbstractButton*>(QStringLiteral("BitBtn1")), Locate(dialog));
  });
  w.OptionsItemClick();
  ExpectAllDialogsDone();
  ExpectPlaceKept();
  EXPECT_EQ(Entry("WINPOS"), "2");
  EXPECT_EQ(Entry("LASTPUZZLE"), "3"); // OK did write the settings
}

TEST_F(DesktopPlacement, SigtermSavesWithoutTheWindowsPlace) {
  // A saved puzzle that does not exist starts puzzle 1, which the save at
  // the end writes: the proof that the program saved.
  WriteData({"WINPOS=2", "LEFT=123", "TOP=45", "LASTGAME=1", "LASTPUZZLE=9"});
  const QImage before = weston::ScreenPicture();
  QProcess game;
  game.setWorkingDirectory(QString::fromStdString(dir_.Path().string()));
  game.start(QStringLiteral(GYRE_BIN_DIR "/gyrandel"), {});
  ASSERT_TRUE(game.waitForStarted());
  ASSERT_TRUE(weston::WaitForNewWindow(before)) << "the game's window did not come up";
  ::kill(static_cast<pid_t>(game.processId()), SIGTERM);
  ASSERT_TRUE(game.waitForFinished(10000));
  EXPECT_EQ(game.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(game.exitCode(), 0) << game.readAllStandardError().toStdString();
  ExpectPlaceKept();
  EXPECT_EQ(Entry("LASTPUZZLE"), "1");
}
