// The options dialog: layout, clamping of the stored values, the writes on
// OK and nothing written otherwise, the help from the button and from F1.
#include "DialogFixture.h"
#include "core/Patience.h"
#include "dialogs/OptionsDialog.h"
#include "model/BoardKinds.h"
#include "platform/WindowSystem.h"
#include "store/DataFile.h"
#include "text/Errors.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>
#include <QTextEdit>

#include <filesystem>
#include <memory>

using namespace dialogtest;

namespace {

// Gives each options test a main window at a known position and a way to reread the data file. A
// test prepares the store with OpenStore, hands WhenShown the steps to carry out in the dialog,
// and only then calls ShowOptions, which returns once those steps have ended the dialog. Its
// result tells OK (true) from the other endings (false). Afterwards the test compares the store in
// memory, the file on disk, or both.
class OptionsTest : public DialogTest {
protected:
  void SetUp() override {
    DialogTest::SetUp();
    mainWindow_ = std::make_unique<QWidget>();
    // The tests rely on this position: OK writes it as LEFT=210 and TOP=160.
    mainWindow_->move(210, 160);
  }
  void TearDown() override {
    DialogTest::TearDown();
    mainWindow_.reset();
  }

  // What the store holds after reading the data file afresh.
  std::unique_ptr<TEncriptor> Reread() const {
    // A second store built from the file shows what was really saved, whereas Gyre::Store may
    // still hold values that never reached the disk.
    return std::make_unique<TEncriptor>(DataFile(), true);
  }

  std::unique_ptr<QWidget> mainWindow_;
};

QSlider* Step(QDialog* d) { return Child<QSlider>(d, "StepMove"); }
QSlider* Delay(QDialog* d) { return Child<QSlider>(d, "DelayMove"); }
QCheckBox* Restore(QDialog* d) { return Child<QCheckBox>(d, "RestLast"); }
// The cast is unchecked, so the dialog passed in has to be the options form. An index of -1 means
// that no item is chosen.
int ChosenPlacement(QDialog* d) { return static_cast<TOptForm*>(d)->WinPosIndex(); }

TEST_F(OptionsTest, IsLaidOutWithItsTextsAndRanges) {
  OpenStore({"OPTIONSCAPTION=Settings", "SPEEDGRPN=Speed", "STEPTTL=Step", "DELAYTTL=Wait",
             "WINPOSGRPN=Where", "RSTLSTGRPN=Restore", "WINPOSITMS=Corner,Centre,Saved", "OKTTL=OK",
             "CANCELTTL=Cancel", "HELPTTL=Help", "WINPOS=1"});
  WhenShown([](QDialog* dialog) {
    EXPECT_EQ(dialog->windowTitle(), "Settings");
    // 140 pixels of controls plus the 41 pixel button strip give a height of 181.
    EXPECT_EQ(dialog->size(), QSize(314, 140 + 41));
    EXPECT_EQ(dialog->frameGeometry().topLeft(), QPoint(77, 66));
    EXPECT_EQ(Child<QGroupBox>(dialog, "SpeedGroup")->title(), " Speed ");
    EXPECT_EQ(Child<QLabel>(dialog, "StepL")->text(), "Step :");
    EXPECT_EQ(Child<QLabel>(dialog, "DelayL")->text(), "Wait :");
    EXPECT_EQ(Child<QGroupBox>(dialog, "WinPos")->title(), " Where ");
    EXPECT_EQ(Restore(dialog)->text(), "Restore");
    EXPECT_EQ(Child<QWidget>(dialog, "WinPos")->geometry(), QRect(168, 0, 145, 137));
    EXPECT_EQ(Step(dialog)->geometry(), QRect(59, 18, 96, 37));
    // geometry() is relative to the parent, so the position is mapped to the dialog to hold
    // whatever widget contains the check box.
    EXPECT_EQ(Restore(dialog)->mapTo(dialog, QPoint(0, 0)), QPoint(15, 112));

    EXPECT_EQ(Step(dialog)->minimum(), 1);
    EXPECT_EQ(Step(dialog)->maximum(), 17);
    // From 1 to 17 in steps of 2 makes 16 / 2 = 8 intervals, so the last tick falls exactly on the
    // maximum. The delay bar matches it with 56 / 7 = 8.
    EXPECT_EQ(Step(dialog)->tickInterval(), 2);
    EXPECT_EQ(Step(dialog)->tickPosition(), QSlider::TicksBelow);
    EXPECT_EQ(Delay(dialog)->minimum(), 1);
    EXPECT_EQ(Delay(dialog)->maximum(), 57);
    EXPECT_EQ(Delay(dialog)->tickInterval(), 7);

    // The strip: 41 high at the bottom, buttons 7 from its top.
    EXPECT_EQ(Child<QWidget>(dialog, "BP")->geometry(), QRect(0, 140, 314, 41));
    EXPECT_EQ(Child<QWidget>(dialog, "BitBtn1")->geometry(), QRect(8, 7, 88, 26));
    // Each button starts 96 pixels after the one before, 88 for its width and 8 for the gap: 8,
    // 104, 200.
    EXPECT_EQ(Child<QWidget>(dialog, "BitBtn2")->geometry(), QRect(104, 7, 88, 26));
    EXPECT_EQ(Child<QWidget>(dialog, "BitBtn3")->geometry(), QRect(200, 7, 88, 26));
    EXPECT_EQ(Child<QPushButton>(dialog, "BitBtn3")->text(), "Help");

    // The items are addressed by index from here on, so the count has to be right first.
    const auto items = dialog->findChildren<QRadioButton*>();
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0]->text(), "Corner");
    EXPECT_EQ(items[2]->text(), "Saved");
    // The step bar has the focus; Tab follows the order of the table.
    // The placement group is one stop, at its chosen item.
    const QWidget* order[] = {Step(dialog),
                              Delay(dialog),
                              Restore(dialog),
                              items[1],
                              Child<QWidget>(dialog, "BitBtn1"),
                              Child<QWidget>(dialog, "BitBtn2"),
                              Child<QWidget>(dialog, "BitBtn3"),
                              Step(dialog)};
    // Focus is checked before each Tab, so the first entry tests the initial focus. The step bar
    // stands again at the end to prove that Tab wraps around from the last button.
    for (const QWidget* expected : order) {
      EXPECT_EQ(dialog->focusWidget(), expected) << expected->objectName().toStdString();
      Key(dialog, Qt::Key_Tab);
    }
    // Within the group the arrow keys choose.
    dialog->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(dialog, testdata::Patient(5000)));
    // The loop's final Tab moved the focus on from the step bar, so it is put back on the chosen
    // item before the arrow key is tried.
    items[1]->setFocus();
    Key(dialog, Qt::Key_Down);
    EXPECT_TRUE(items[2]->isChecked());
    EXPECT_EQ(dialog->focusWidget(), items[2]);
    Click(dialog, "BitBtn2");
  });
  EXPECT_FALSE(ShowOptions({77, 66}, 5, 3, mainWindow_->pos()));
}

// One row of the clamping test: the three stored texts and the numbers expected both in the
// controls and in the file after OK. A null delta stands for all three entries being absent.
struct Stored {
  const char* delta;
  const char* smooth;
  const char* winpos;
  int shownStep, shownDelay, shownPlacement;
};

TEST_F(OptionsTest, ShowsStoredValuesWithinTheControlsRangesAndOkStoresThem) {
  // The step is held to 1..17, the delay to 1..57 and the placement to -1..2, the last index of
  // three items. So 40, 100, 5 become 17, 57, 2, while a placement of -7 becomes -1, nothing
  // chosen. Absent entries give the same 1, 1, 0 as stored zeros.
  const Stored cases[] = {
      {"4", "12", "1", 4, 12, 1},    {"0", "0", "0", 1, 1, 0},
      {"40", "100", "5", 17, 57, 2}, {"-3", "57", "-7", 1, 57, -1},
      {"17", "1", "-1", 17, 1, -1},  {nullptr, nullptr, nullptr, 1, 1, 0},
  };
  for (const Stored& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.shownStep << "/" << c.shownDelay << "/" << c.shownPlacement);
    // The second list of OpenStore names entries to leave out of the file, which is a different
    // case from storing an empty or zero value.
    if (c.delta)
      OpenStore({std::string("DELTAMOVE=") + c.delta, std::string("SMOOTH=") + c.smooth,
                 std::string("WINPOS=") + c.winpos});
    else
      OpenStore({}, {"DELTAMOVE", "SMOOTH", "WINPOS"});
    WhenShown([&c](QDialog* dialog) {
      EXPECT_EQ(Step(dialog)->value(), c.shownStep);
      EXPECT_EQ(Delay(dialog)->value(), c.shownDelay);
      EXPECT_EQ(ChosenPlacement(dialog), c.shownPlacement);
      Click(dialog, "BitBtn1");
    });
    // The point places the dialog, 5 and 3 are the current puzzle and level, and the last argument
    // is the main window's position.
    EXPECT_TRUE(ShowOptions({0, 0}, 5, 3, mainWindow_->pos()));
    // A bad stored value is repaired by the first OK.
    const auto file = Reread();
    EXPECT_EQ(file->ReadInteger("DELTAMOVE"), c.shownStep);
    EXPECT_EQ(file->ReadInteger("SMOOTH"), c.shownDelay);
    EXPECT_EQ(file->ReadInteger("WINPOS"), c.shownPlacement);
  }
}

TEST_F(OptionsTest, PlacementItemsAreTheCommaSeparatedWords) {
  struct Items {
    const char* text;
    QStringList items;
  };
  // Empty words are dropped but blanks inside a word stay, so ",One, Two ," yields "One" and " Two
  // " with its spaces. The stored index 1 is valid for both two-item lists, and with an empty list
  // OK writes -1.
  const Items cases[] = {
      {"Left,,Middle", {"Left", "Middle"}}, {",One, Two ,", {"One", " Two "}}, {"", {}}};
  for (const Items& c : cases) {
    SCOPED_TRACE(c.text);
    OpenStore({std::string("WINPOSITMS=") + c.text, "WINPOS=1"});
    WhenShown([&c](QDialog* dialog) {
      QStringList shown;
      for (auto* item : dialog->findChildren<QRadioButton*>())
        shown.append(item->text());
      EXPECT_EQ(shown, c.items);
      Click(dialog, "BitBtn1");
    });
    EXPECT_TRUE(ShowOptions({0, 0}, 5, 3, mainWindow_->pos()));
    // With no items nothing can be chosen.
    EXPECT_EQ(Reread()->ReadInteger("WINPOS"), c.items.isEmpty() ? -1 : 1);
  }
}

TEST_F(OptionsTest, OkWritesTheEightValuesInOrderAndSaves) {
  // Without the eight entries each write appends one, so the file shows
  // the order of the writes.
  OpenStore(
      {}, {"DELTAMOVE", "SMOOTH", "WINPOS", "LASTGAME", "LASTPUZZLE", "LASTLEVEL", "LEFT", "TOP"});
  // Each control is set to a value of its own, so that a mix-up between entries would show in the
  // file.
  WhenShown([](QDialog* dialog) {
    Step(dialog)->setValue(9);
    Delay(dialog)->setValue(33);
    dialog->findChildren<QRadioButton*>().at(2)->click();
    Restore(dialog)->setChecked(false);
    Click(dialog, "BitBtn1");
  });
  EXPECT_TRUE(ShowOptions({0, 0}, 5, 3, mainWindow_->pos()));
  // Not modified after OK means that the dialog saved the store itself and left no change pending.
  EXPECT_FALSE(Gyre::Store->Modified());
  const auto entries = Reread()->Entries();
  // Stepping back eight entries from the end is only valid when there are at least that many.
  ASSERT_GE(entries.size(), 8u);
  const std::vector<std::string> last(entries.end() - 8, entries.end());
  // The current puzzle and window position are written even with the
  // restore box clear and a placement other than "saved position".
  EXPECT_EQ(last, (std::vector<std::string>{"DELTAMOVE=9", "SMOOTH=33", "WINPOS=2", "LASTGAME=0",
                                            "LASTPUZZLE=5", "LASTLEVEL=3", "LEFT=210", "TOP=160"}));
}

TEST_F(OptionsTest, OkWithNothingChangedLeavesTheFileAlone) {
  // These are exactly the eight values OK would write, with the puzzle and level passed below and
  // the position from SetUp, so no write changes anything.
  OpenStore({"DELTAMOVE=6", "SMOOTH=20", "WINPOS=0", "LASTGAME=1", "LASTPUZZLE=5", "LASTLEVEL=3",
             "LEFT=210", "TOP=160"});
  // The time is kept as well as the bytes, because rewriting the file with equal content would
  // leave the bytes the same.
  const auto before = std::filesystem::last_write_time(DataFile());
  const std::string bytes = testdata::ReadBytes(DataFile());
  WhenShown([](QDialog* dialog) { Click(dialog, "BitBtn1"); });
  EXPECT_TRUE(ShowOptions({0, 0}, 5, 3, mainWindow_->pos()));
  EXPECT_EQ(testdata::ReadBytes(DataFile()), bytes);
  EXPECT_EQ(std::filesystem::last_write_time(DataFile()), before);

  // One value that differs (the window moved) rewrites it.
  mainWindow_->move(211, 160);
  WhenShown([](QDialog* dialog) { Click(dialog, "BitBtn1"); });
  EXPECT_TRUE(ShowOptions({0, 0}, 5, 3, mainWindow_->pos()));
  EXPECT_EQ(Reread()->ReadInteger("LEFT"), 211);
}

TEST_F(OptionsTest, CancelEscapeAndTheCloseBoxWriteNothing) {
  OpenStore({"DELTAMOVE=6", "SMOOTH=20", "WINPOS=0", "LASTGAME=1"});
  const std::string bytes = testdata::ReadBytes(DataFile());
  // Three ways to leave without OK: the Cancel button, the Escape key and closing the window.
  const std::vector<std::function<void(QDialog*)>> endings = {
      [](QDialog* dialog) { Click(dialog, "BitBtn2"); },
      [](QDialog* dialog) { Key(dialog, Qt::Key_Escape); },
      [](QDialog* dialog) { dialog->close(); },
  };
  for (std::size_t i = 0; i < endings.size(); ++i) {
    SCOPED_TRACE(i);
    // All three controls are moved away from the stored values first, so anything written by
    // mistake would differ from them. The store is not reopened between rounds.
    WhenShown([&](QDialog* dialog) {
      Step(dialog)->setValue(15);
      Delay(dialog)->setValue(50);
      Restore(dialog)->setChecked(false);
      endings[i](dialog);
    });
    EXPECT_FALSE(ShowOptions({0, 0}, 5, 3, mainWindow_->pos()));
    EXPECT_FALSE(Gyre::Store->Modified());
    // Memory is checked apart from the file, since a value could be changed in the store without
    // being saved.
    EXPECT_EQ(Gyre::Store->ReadInteger("DELTAMOVE"), 6);
    EXPECT_EQ(testdata::ReadBytes(DataFile()), bytes);
  }
}

TEST_F(OptionsTest, EnterAcceptsUnlessAnotherButtonHasTheFocus) {
  OpenStore({"DELTAMOVE=6"});
  WhenShown([](QDialog* dialog) {
    Step(dialog)->setValue(7);
    // The step bar has the focus when the dialog opens, so Enter goes to the default button, OK.
    Key(dialog, Qt::Key_Return);
  });
  EXPECT_TRUE(ShowOptions({0, 0}, 5, 3, mainWindow_->pos()));
  EXPECT_EQ(Gyre::Store->ReadInteger("DELTAMOVE"), 7);

  WhenShown([](QDialog* dialog) {
    Step(dialog)->setValue(8);
    // With the focus on Cancel, Enter presses that button instead, and the 7 from the first round
    // stays in place of the 8.
    Child<QWidget>(dialog, "BitBtn2")->setFocus();
    Key(dialog, Qt::Key_Return);
  });
  EXPECT_FALSE(ShowOptions({0, 0}, 5, 3, mainWindow_->pos()));
  EXPECT_EQ(Gyre::Store->ReadInteger("DELTAMOVE"), 7);
}

TEST_F(OptionsTest, F1AndTheHelpButtonOpenTheHelpOverTheDialog) {
  OpenStore({"DELTAMOVE=6", "SMOOTH=20", "HLPCAPTION=Help pages"});
  int helpShown = 0;
  // Runs in the help window, not in the options dialog, so BitBtn1 here is the help's own button.
  // The count proves that both ways of asking opened it.
  auto closeHelp = [&helpShown](QDialog* help) {
    EXPECT_EQ(help->windowTitle(), "Help pages");
    ++helpShown;
    Click(help, "BitBtn1");
  };
  WhenShown([&](QDialog* dialog) {
    Delay(dialog)->setFocus();
    Delay(dialog)->setValue(25);
    // Must be registered before the key is sent: the help opens and closes inside that call, and
    // the next lines already expect the options dialog to be the active one again.
    WhenShown(closeHelp);
    Key(dialog, Qt::Key_F1);
    // Back in the dialog, as it was.
    EXPECT_EQ(QApplication::activeModalWidget(), dialog);
    EXPECT_EQ(Delay(dialog)->value(), 25);
    EXPECT_EQ(dialog->focusWidget(), Delay(dialog));

    WhenShown(closeHelp);
    Click(dialog, "BitBtn3");
    EXPECT_TRUE(dialog->isVisible());
    // Accepting at the end shows that the 25 set before the help was opened survived both visits
    // and is stored.
    Click(dialog, "BitBtn1");
  });
  EXPECT_TRUE(ShowOptions({0, 0}, 5, 3, mainWindow_->pos()));
  EXPECT_EQ(helpShown, 2);
  EXPECT_EQ(Gyre::Store->ReadInteger("SMOOTH"), 25);
}

TEST_F(OptionsTest, AFailedSaveIsReportedAndTheDialogStillAccepts) {
  OpenStore({"DELTAMOVE=6"});
  // Without write permission for the owner the file can still be read, but the save on OK fails.
  std::filesystem::permissions(DataFile(), std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::remove);
  WhenShown([](QDialog* dialog) {
    Step(dialog)->setValue(11);
    Click(dialog, "BitBtn1");
  });
  EXPECT_TRUE(ShowOptions({0, 0}, 5, 3, mainWindow_->pos()));
  // Exactly one report is expected, and the check also guards the access to errors[0] below.
  ASSERT_EQ(errors.size(), 1);
  EXPECT_TRUE(errors[0].contains("Gyre.dat")) << errors[0].toStdString();
  // The new value is kept in memory for a later save.
  EXPECT_EQ(Gyre::Store->ReadInteger("DELTAMOVE"), 11);
  // The store stays marked as modified, so the pending value is not mistaken for a saved one.
  EXPECT_TRUE(Gyre::Store->Modified());
}

// Where only the desktop places windows (Wayland) the saved placement is
// shown but cannot be chosen, and a line under it says why, whole.
TEST_F(OptionsTest, WhereTheDesktopPlacesTheWindowTheChoiceIsShownButNotMade) {
  OpenStore({"WINPOS=2"});
  // Set before the dialog is built and given back with nullopt after it closes, so that later
  // tests see the platform's real answer.
  SetCanPlaceWindowsOverride(false);
  WhenShown([](QDialog* dialog) {
    const auto* group = Child<QGroupBox>(dialog, "WinPos");
    const auto* note = Child<QLabel>(dialog, "WinPosNote");
    // Ends the dialog instead of using a null pointer when a control is missing. The rejection
    // then makes ShowOptions return false, which fails the expectation below.
    if (!group || !note) return dialog->reject();
    EXPECT_EQ(note->text().toStdString(), Gyre::WINPOSDESKTXT);
    EXPECT_TRUE(note->isVisible());
    // The height the wrapped text needs at the note's width must fit in the note, or its last line
    // would be cut off.
    EXPECT_LE(note->heightForWidth(note->width()), note->height());
    EXPECT_TRUE(group->rect().contains(note->geometry()));
    const auto items = group->findChildren<QRadioButton*>();
    EXPECT_EQ(items.size(), 3);
    for (const QRadioButton* item : items) {
      SCOPED_TRACE(item->objectName().toStdString());
      EXPECT_FALSE(item->isEnabled());
      // The note takes space from the group, so the items must neither run into it nor be squeezed
      // below the height they ask for.
      EXPECT_LE(item->geometry().bottom(), note->geometry().top());
      EXPECT_GE(item->height(), item->sizeHint().height());
    }
    EXPECT_EQ(ChosenPlacement(dialog), 2);
    Click(dialog, "BitBtn1");
  });
  // No window position is passed here, yet OK still succeeds and keeps the stored placement of 2.
  EXPECT_TRUE(ShowOptions({0, 0}, 5, 3, std::nullopt));
  SetCanPlaceWindowsOverride(std::nullopt);
  EXPECT_EQ(Reread()->ReadInteger("WINPOS"), 2);
}

TEST_F(OptionsTest, AStoredNonNumberKeepsTheDialogFromOpening) {
  OpenStore({"SMOOTH=fast"});
  // No steps are registered with WhenShown because the conversion error has to come before any
  // dialog appears. An absent entry, by contrast, is accepted.
  EXPECT_THROW(ShowOptions({0, 0}, 5, 3, mainWindow_->pos()), EConvertError);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

} // namespace
