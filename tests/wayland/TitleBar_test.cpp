// On a desktop that draws no title bars (Weston, GNOME) Qt draws them
// itself, with minimise, maximise and close on every window whatever its
// flags. Real clicks on them leave the windows of fixed size as they were
// and the program running; a modal dialog stays on the screen, its modal
// loop going on.
#include "core/Patience.h"
#include "wayland/WaylandGame.h"

#include "dialogs/MessageDialog.h"

#include <QAbstractButton>

using weston::TitleButton;

class TitleBar : public WaylandGame {};

TEST_F(TitleBar, MaximiseLeavesTheMainWindowAsItWasAndPlaying) {
  TPuz1& w = StartPlaying();
  const QSize size = w.size();
  StateWatch states(&w);
  weston::ClickAt(weston::TitleBarButton(&w, Locate(&w), TitleButton::Maximise));
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return states.Saw(Qt::WindowMaximized); }, testdata::Patient(5000)))
      << "the click did not reach the maximise button";
  ExpectNormal(&w, size);
  // A turn makes the window show new pictures, which the compositor checks
  // against the state it gave the window.
  ClickOn(Button(1, 1), Locate(&w));
  WaitForTurn();
  EXPECT_EQ(w.MoveCount(), 1);
  EXPECT_EQ(invariants::BoardFault(w), "");
  EXPECT_EQ(invariants::SizeFault(w), "");
}

struct DialogCase {
  const char* name;
  void (*open)(TPuz1&);
};

class TitleBarOfDialog : public WaylandGame, public ::testing::WithParamInterface<DialogCase> {};

TEST_P(TitleBarOfDialog, MaximiseAndMinimiseLeaveItOnTheScreenAsItWas) {
  TPuz1& w = Start();
  bool closedByItsButton = false;
  WhenDialogShows([&](QDialog* dialog) {
    const QSize size = dialog->size();
    StateWatch states(dialog);
    weston::ClickAt(weston::TitleBarButton(dialog, Locate(dialog), TitleButton::Maximise));
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return states.Saw(Qt::WindowMaximized); }, testdata::Patient(5000)))
        << "the click did not reach the maximise button";
    ExpectNormal(dialog, size);

    weston::ClickAt(weston::TitleBarButton(dialog, Locate(dialog), TitleButton::Minimise));
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return states.Saw(Qt::WindowMinimized); }, testdata::Patient(5000)))
        << "the click did not reach the minimise button";
    // Shown again, as a new window wherever Weston puts it; a dialog that
    // stayed minimised is nowhere on the screen.
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialog->isVisible(); }, testdata::Patient(5000)));
    ExpectNormal(dialog);
    const auto origin = weston::FindOnScreen(dialog);
    auto* ok = dialog->findChild<QAbstractButton*>(QStringLiteral("BitBtn1"));
    if (!origin || !ok) {
      ADD_FAILURE() << "the dialog is not on the screen";
      dialog->reject();
      return;
    }
    ClickOn(ok, *origin);
    closedByItsButton =
        QTest::qWaitFor([&] { return !dialog->isVisible(); }, testdata::Patient(5000));
  });
  GetParam().open(w);
  EXPECT_TRUE(closedByItsButton);
  ExpectAllDialogsDone();
  EXPECT_TRUE(errors_.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, TitleBarOfDialog,
    ::testing::Values(
        DialogCase{"WellDone", [](TPuz1& w) { ShowMsgDlg(w.DialogAnchor(), 4, Gyre::SUCCESSTXT); }},
        DialogCase{"Options", [](TPuz1& w) { w.OptionsItemClick(); }},
        DialogCase{"Help", [](TPuz1& w) { w.HelpContentsItemClick(); }},
        DialogCase{"About", [](TPuz1& w) { w.AboutItemClick(); }},
        DialogCase{"GameNumber",
                   [](TPuz1& w) {
                     w.NewGameItemClick(); // its number in the field: OK plays nothing new
                     w.GameNumberItemClick();
                   }},
        DialogCase{"Records", [](TPuz1& w) { w.RecordsItemClick(); }}),
    [](const auto& info) { return std::string(info.param.name); });
