// The help window: its size on different screens, the strips, the two link
// sets, the shell requests, the help text and its caret, the
// ways it closes, and the "-h" start on its own.
#include "DialogFixture.h"
#include "core/Patience.h"
#include "dialogs/DialogLook.h"
#include "dialogs/HelpWindow.h"

#include <QFontMetrics>
#include <QLabel>
#include <QScrollBar>
#include <QTextEdit>
#include <QToolButton>

#include <filesystem>
#include <fstream>

using namespace dialogtest;

namespace {

// Adds the help file to the shared fixture. SetUp makes the test's folder the current one, so the
// window finds "Gyre.rtf" there by its bare name. A test has to write the file before it opens the
// window; one that writes nothing runs without a help file.
class HelpTest : public DialogTest {
protected:
  void WriteHelpFile(const std::string& content) {
    testdata::WriteBytes(File("Gyre.rtf"), content);
  }
};

// Child records a failure for a missing control but still returns null, so a call chained onto
// this result needs the control to exist.
QLabel* Label(QDialog* d, const char* name) { return Child<QLabel>(d, name); }
QToolButton* Switch(QDialog* d) { return Child<QToolButton>(d, "URLSW"); }

TEST_F(HelpTest, TakesMoreRoomOnLargerScreensEachWayOnItsOwnAndFitsSmallOnes) {
  OpenStore();
  struct Screen {
    QSize screen;
    QSize outer;
  };
  // The small size is 580 x 440 from the layout entries; HLPWND_KX and HLPWND_KY add 140 and 120
  // to make 720 x 560. The pairs around 790/791 and 590/591 pin the limits, and width and height
  // are decided apart: 800 x 590 gives 720 x 440. On 600 x 400 the width 580 still fits while the
  // height is cut to 400.
  const Screen cases[] = {{{1024, 768}, {720, 560}},
                          {{640, 480}, {580, 440}},
                          {{790, 600}, {580, 560}},
                          {{800, 590}, {720, 440}},
                          {{791, 591}, {720, 560}},
                          // Smaller than the window, as 1280 x 1024 at a scale of 3: the
                          // whole screen, title bar and buttons on it.
                          {{426, 341}, {426, 341}},
                          {{600, 400}, {580, 400}}};
  for (const Screen& c : cases) {
    SCOPED_TRACE(testing::Message() << c.screen.width() << "x" << c.screen.height());
    SetScreenSizeOverride(c.screen);
    // The step may hold `c` by reference because ShowHelp returns only once the window has closed,
    // and the click at the end of the step closes it.
    WhenShown([&c](QDialog* help) {
      EXPECT_EQ(help->frameGeometry().size(), c.outer);
      // The window is centred with its frame counted in: on 640 x 480 it stands at (30, 20), and
      // one that fills the screen stands at (0, 0).
      EXPECT_EQ(help->frameGeometry().topLeft(),
                QPoint((c.screen.width() - c.outer.width()) / 2,
                       (c.screen.height() - c.outer.height()) / 2));
      Click(help, "BitBtn1");
    });
    ShowHelp();
  }
}

TEST_F(HelpTest, LaysOutTheButtonAndLinkStrips) {
  OpenStore({"OKTTL=Close", "OPENTTL=Open it", "WEBID=Web", "EMAILID=Mail"});
  SetScreenSizeOverride(QSize(640, 480));
  WhenShown([](QDialog* help) {
    // The client area: 580 x 440 less the frame.
    const int w = help->width();
    const int h = help->height();
    EXPECT_EQ(help->frameGeometry().size(), QSize(580, 440));
    EXPECT_EQ(Child<QWidget>(help, "BP")->geometry(), QRect(0, h - 41, w, 41));
    // The buttons are centred in the strip with the half pixel dropped: (41 - 26) / 2 = 7. The
    // second one starts after a gap, a button and a gap, 8 + 88 + 8 = 104.
    EXPECT_EQ(Child<QWidget>(help, "BitBtn1")->geometry(), QRect(8, 7, 88, 26));
    // The Open button is twice as wide.
    EXPECT_EQ(Child<QWidget>(help, "BitBtn2")->geometry(), QRect(104, 7, 176, 26));
    EXPECT_EQ(Child<QPushButton>(help, "BitBtn1")->text(), "Close");
    EXPECT_EQ(Child<QPushButton>(help, "BitBtn2")->text(), "Open it");
    // The link strip is 45 high and rests on the button strip. Its 32 pixel pictures stand at (45
    // - 32) / 2 = 6, with gaps of 11 beside them, so the second starts at 11 + 32 + 11 = 54.
    EXPECT_EQ(Child<QWidget>(help, "BBP")->geometry(), QRect(0, h - 41 - 45, w, 45));
    EXPECT_EQ(Child<QWidget>(help, "BPR")->geometry(), QRect(w - 99, 0, 99, 45));
    EXPECT_EQ(Child<QWidget>(help, "HomeI")->geometry(), QRect(11, 6, 32, 32));
    EXPECT_EQ(Child<QWidget>(help, "MailI")->geometry(), QRect(54, 6, 32, 32));
    EXPECT_EQ(Child<QWidget>(help, "Panel2")->width(), 62);
    EXPECT_EQ(Label(help, "HomeP")->height(), 21);
    EXPECT_EQ(Label(help, "MailP")->geometry().top(), 21);
    EXPECT_EQ(Label(help, "HomeL")->text(), "Web :  ");
    EXPECT_EQ(Label(help, "MailL")->text(), "Mail :  ");
    EXPECT_EQ(Label(help, "HomeL")->alignment(), Qt::AlignRight | Qt::AlignVCenter);
    // The text gets what the two strips leave, 41 + 45 = 86 less than the client height, and has
    // the focus from the start so that the keys scroll it at once.
    EXPECT_EQ(Child<QWidget>(help, "MainText")->geometry(), QRect(0, 0, w, h - 41 - 45));
    EXPECT_EQ(help->focusWidget(), Child<QWidget>(help, "MainText"));
    Click(help, "BitBtn1");
  });
  ShowHelp();
}

// One state of the switch as it shows in the window. Both addresses share a colour and so do both
// labels, so one value stands for each pair.
struct LinkState {
  QString first, second, caption;
  QColor links, labels, switchColour;
};

// A failed check is reported at a line in here, not at the caller's; the values in the report tell
// which state was expected.
void ExpectState(QDialog* help, const LinkState& s) {
  EXPECT_EQ(Label(help, "HomeP")->text(), s.first);
  EXPECT_EQ(Label(help, "MailP")->text(), s.second);
  EXPECT_EQ(Switch(help)->text(), s.caption);
  EXPECT_EQ(DialogLook::TextColour(Label(help, "HomeP")), s.links);
  EXPECT_EQ(DialogLook::TextColour(Label(help, "MailP")), s.links);
  EXPECT_EQ(DialogLook::TextColour(Label(help, "HomeL")), s.labels);
  EXPECT_EQ(DialogLook::TextColour(Label(help, "MailL")), s.labels);
  EXPECT_EQ(Switch(help)->palette().color(QPalette::ButtonText), s.switchColour);
}

// WEBPAGE, HOMEPAGE and AHOMEPAGE all differ, so the first link alone tells the three states
// apart. EMAIL serves two of them.
const std::vector<std::string> Addresses = {"WEBPAGE=https://web.example/help",
                                            "HOMEPAGE=https://home.example",
                                            "EMAIL=me@home.example",
                                            "AHOMEPAGE=https://alt.example",
                                            "AEMAIL=me@alt.example",
                                            "ALTINETTL=Alternative addresses",
                                            "PRIMINETTL=Main"};

// Both caption keys are in Addresses already, so the result holds them twice, and the test needs
// the later entry to count. With the earlier ones the captions would differ and the equal-caption
// case would not arise.
std::vector<std::string> WithCaptions(const std::string& alternative, const std::string& primary) {
  std::vector<std::string> entries = Addresses;
  entries.push_back("ALTINETTL=" + alternative);
  entries.push_back("PRIMINETTL=" + primary);
  return entries;
}

TEST_F(HelpTest, TheSwitchGoesThroughTheThreeLinkStates) {
  OpenStore(Addresses);
  using namespace DialogLook;
  // The opening state and the primary one differ only in the first link, the help page against the
  // home page. Two clicks therefore do not lead back to the start: the help page address is shown
  // only until the first click.
  const LinkState opening{
      "https://web.example/help", "me@home.example", "Alternative addresses", Blue, Maroon, Purple};
  const LinkState alternate{"https://alt.example", "me@alt.example", "Main", Purple, Navy, Blue};
  const LinkState primary{
      "https://home.example", "me@home.example", "Alternative addresses", Blue, Maroon, Purple};
  WhenShown([&](QDialog* help) {
    ExpectState(help, opening);
    // QRect::right() is the last pixel inside, left + width - 1. This explains the extra 1 in the
    // check below, where the gap is half of BTNLEFT, 8 / 2 = 4.
    const int right = Switch(help)->geometry().right();
    const int wide = Switch(help)->width();
    EXPECT_EQ(Switch(help)->y(), 7);
    EXPECT_EQ(Switch(help)->height(), 26);
    EXPECT_EQ(wide,
              QFontMetrics(DialogLook::SansFont(8)).horizontalAdvance("Alternative addresses") +
                  32);
    // Half a button gap from the strip's right edge.
    EXPECT_EQ(right, help->width() - 4 - 1);

    Click(help, "URLSW");
    ExpectState(help, alternate);
    // The shorter caption narrows the switch from the left.
    EXPECT_EQ(Switch(help)->geometry().right(), right);
    EXPECT_LT(Switch(help)->width(), wide);

    // The longer caption returns with the primary set, so the switch has to grow back to its first
    // width.
    Click(help, "URLSW");
    ExpectState(help, primary);
    EXPECT_EQ(Switch(help)->width(), wide);
    Click(help, "BitBtn1");
  });
  ShowHelp();
}

// With both captions empty the caption cannot tell which set is on show, and each click has to
// land on the alternative one. A switch that kept a flag and toggled it would fail here on the
// second click.
TEST_F(HelpTest, EqualSwitchCaptionsAlwaysSelectTheAlternativeSet) {
  OpenStore(WithCaptions("", ""));
  WhenShown([](QDialog* help) {
    for (int click = 0; click < 3; ++click) {
      Click(help, "URLSW");
      EXPECT_EQ(Label(help, "HomeP")->text(), "https://alt.example");
      EXPECT_EQ(Label(help, "MailP")->text(), "me@alt.example");
    }
    Click(help, "BitBtn1");
  });
  ShowHelp();
}

TEST_F(HelpTest, LinksAndTheOpenButtonSendOnlyTheirAddressesToTheShell) {
  OpenStore(Addresses);
  // The Open button sends a request only when the help file exists, so the file is needed for the
  // last entry expected below.
  WriteHelpFile("{\\rtf1\\ansi Help\\par}");
  WhenShown([](QDialog* help) {
    // Label and picture are each tried for both links, before and after the switch. The switch
    // adds no request of its own, so these six clicks leave five entries, in click order.
    Click(help, "HomeP");
    Click(help, "MailI");
    Click(help, "URLSW");
    Click(help, "HomeI");
    Click(help, "MailP");
    Click(help, "BitBtn2");
    // A press that leaves the link before the release is no click.
    auto* home = Label(help, "HomeP");
    // The release point is in the label's own coordinates, so (-5, -5) lies outside it. A sixth
    // request in the list would mean that the press alone had opened the link.
    QTest::mousePress(home, Qt::LeftButton);
    QTest::mouseRelease(home, Qt::LeftButton, {}, QPoint(-5, -5));
    EXPECT_TRUE(help->isVisible());
    Click(help, "BitBtn1");
  });
  ShowHelp();
  EXPECT_EQ(shellRequests,
            QStringList({"https://web.example/help", "mailto:me@home.example",
                         "https://alt.example", "mailto:me@alt.example", "Gyre.rtf"}));
}

TEST_F(HelpTest, ShowsTheHelpFileAsRichOrPlainText) {
  OpenStore();
  struct HelpFile {
    const char* content; // nullptr: no help file
    const char* shown;
  };
  const HelpFile cases[] = {
      {"{\\rtf1\\ansi Rings {\\b turn}\\par}", "Rings turn"},
      {"Just plain words\nover two lines", "Just plain words\nover two lines"},
      {nullptr, ""}};
  for (const HelpFile& c : cases) {
    SCOPED_TRACE(c.shown);
    // The cases share one folder, so the file of the case before has to go first, or the last case
    // would still find it. Removing a file that is not there is no error.
    std::filesystem::remove(File("Gyre.rtf"));
    if (c.content) WriteHelpFile(c.content);
    WhenShown([&c](QDialog* help) {
      // The paragraph mark that ends the rich text can leave an empty line behind, hence the
      // trimming.
      EXPECT_EQ(Child<QTextEdit>(help, "MainText")->toPlainText().trimmed(), c.shown);
      EXPECT_TRUE(Child<QTextEdit>(help, "MainText")->isReadOnly());
      // Open is clicked in all three runs, yet only the two with a file may reach the shell.
      Click(help, "BitBtn2");
      Click(help, "BitBtn1");
    });
    ShowHelp();
  }
  // Without the file the Open button asks nothing of the shell.
  EXPECT_EQ(shellRequests, QStringList({"Gyre.rtf", "Gyre.rtf"}));
  EXPECT_TRUE(errors.isEmpty());
}

TEST_F(HelpTest, AnUnreadableHelpFileIsReportedAndTheWindowOpensEmpty) {
  OpenStore();
  // A folder under the file's name exists but cannot be read as a file, whatever rights the test
  // runs with.
  std::filesystem::create_directory(File("Gyre.rtf"));
  WhenShown([](QDialog* help) {
    EXPECT_TRUE(Child<QTextEdit>(help, "MainText")->toPlainText().isEmpty());
    Click(help, "BitBtn1");
  });
  ShowHelp();
  ASSERT_EQ(errors.size(), 1);
  EXPECT_TRUE(errors[0].contains("Gyre.rtf")) << errors[0].toStdString();
}

TEST_F(HelpTest, ReleasingEscEndsAModalRunButNotTheWindowAlone) {
  OpenStore();
  WhenShown([](QDialog* help) {
    // A failed ASSERT leaves only this step, not the test. The window would then stay open until
    // the fixture's watchdog rejects it.
    ASSERT_EQ(help->focusWidget(), Child<QWidget>(help, "MainText"));
    // Press and release are sent apart because the window may close only on the release; a
    // keyClick would hide which of them did it.
    QTest::keyPress(help->focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(help->isVisible()) << "closed on the press already";
    QTest::keyRelease(help->focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(help->isVisible());
    if (help->isVisible()) help->close();
  });
  ShowHelp();

  // This window is shown without a modal loop, so the test acts on it directly. Key sends press
  // and release, and neither may close it.
  THelpForm alone(nullptr, true);
  alone.show();
  Key(&alone, Qt::Key_Escape);
  EXPECT_TRUE(alone.isVisible());
  Click(&alone, "BitBtn1");
  EXPECT_FALSE(alone.isVisible());
}

// A caret in the read-only text: the keys move it line by line, as a
// screen reader reads, and the view follows it.
TEST_F(HelpTest, KeysMoveACaretThroughTheTextAndTheViewFollows) {
  OpenStore();
  std::string lines;
  for (int i = 1; i <= 300; ++i)
    lines += "Line " + std::to_string(i) + " of a long help text\n";
  WriteHelpFile(lines);
  // What a key should do to the caret, mostly measured from where it stood before that key.
  enum class Goes { ToFirst, ToLast, NextLine, PreviousLine, PageDown, PageUp, LineEnd, LineStart };
  struct Step {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    Goes goes;
  };
  // The order matters, as each step starts where the last one left the caret. The two Downs reach
  // line index 2, PageDown goes beyond 7, and only then is there room for Up and a PageUp of more
  // than 5 lines.
  const Step steps[] = {
      {Qt::Key_End, Qt::ControlModifier, Goes::ToLast},
      {Qt::Key_Home, Qt::ControlModifier, Goes::ToFirst},
      {Qt::Key_Down, Qt::NoModifier, Goes::NextLine},
      {Qt::Key_Down, Qt::NoModifier, Goes::NextLine},
      {Qt::Key_PageDown, Qt::NoModifier, Goes::PageDown},
      {Qt::Key_End, Qt::NoModifier, Goes::LineEnd},
      {Qt::Key_Home, Qt::NoModifier, Goes::LineStart},
      {Qt::Key_Up, Qt::NoModifier, Goes::PreviousLine},
      {Qt::Key_PageUp, Qt::NoModifier, Goes::PageUp},
      {Qt::Key_End, Qt::ControlModifier, Goes::ToLast},
      {Qt::Key_Up, Qt::NoModifier, Goes::PreviousLine},
  };
  WhenShown([&steps](QDialog* help) {
    // Keys reach the focused control of the active window only.
    help->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(help, testdata::Patient(5000)));
    auto* view = Child<QTextEdit>(help, "MainText");
    QScrollBar* bar = view->verticalScrollBar();
    EXPECT_EQ(help->focusWidget(), view);
    EXPECT_TRUE(view->isReadOnly());
    // Without a scroll range the bar would stay at 0, which is also its maximum, and the checks on
    // its value would prove nothing.
    EXPECT_GT(bar->maximum(), 0) << "the text should need scrolling";
    EXPECT_EQ(view->textCursor().position(), 0) << "the caret starts at the top";
    EXPECT_EQ(bar->value(), 0);
    // Taken from the document rather than from the 300 lines written, since the final newline can
    // add an empty block.
    const int last = view->document()->blockCount() - 1;
    for (const Step& step : steps) {
      SCOPED_TRACE(testing::Message()
                   << QKeySequence(step.key | step.modifiers).toString().toStdString());
      // textCursor() returns a copy, so this one keeps the old position while the key moves the
      // caret.
      const QTextCursor before = view->textCursor();
      QTest::keyClick(view, step.key, step.modifiers);
      const QTextCursor after = view->textCursor();
      switch (step.goes) {
      case Goes::ToFirst:
        EXPECT_EQ(after.position(), 0);
        EXPECT_EQ(bar->value(), 0) << "the top of the text is hidden";
        break;
      case Goes::ToLast:
        EXPECT_EQ(after.blockNumber(), last);
        EXPECT_EQ(bar->value(), bar->maximum()) << "the end of the text is hidden";
        break;
      // Down and Up move by lines on screen. They match blocks here because the lines are too
      // short to wrap.
      case Goes::NextLine: EXPECT_EQ(after.blockNumber(), before.blockNumber() + 1); break;
      case Goes::PreviousLine: EXPECT_EQ(after.blockNumber(), before.blockNumber() - 1); break;
      // How many lines make a page depends on the font and the window, so only a lower bound is
      // checked.
      case Goes::PageDown: EXPECT_GT(after.blockNumber(), before.blockNumber() + 5); break;
      case Goes::PageUp: EXPECT_LT(after.blockNumber(), before.blockNumber() - 5); break;
      case Goes::LineEnd: EXPECT_TRUE(after.atBlockEnd()); break;
      case Goes::LineStart: EXPECT_TRUE(after.atBlockStart()); break;
      }
      EXPECT_FALSE(after.hasSelection());
      // cursorRect() is in viewport coordinates, the same as the viewport's own rect.
      EXPECT_TRUE(view->viewport()->rect().contains(view->cursorRect()))
          << "the caret is out of sight";
    }
    EXPECT_TRUE(help->isVisible());
    help->close();
  });
  ShowHelp();
}

// Running the help alone changes the application object, which outlives the test. Name and icon
// are put back here so that later tests do not inherit them.
class HelpAloneTest : public HelpTest {
protected:
  void TearDown() override {
    qApp->setApplicationDisplayName(QString());
    qApp->setWindowIcon(QIcon());
    HelpTest::TearDown();
  }
};

TEST_F(HelpAloneTest, OpensTheStoreItselfAndEndsWithTheWindow) {
  // The file is written without OpenStore, because RunHelpAlone has to open the store itself.
  testdata::WriteDataFile(File("Gyre.dat"), testdata::EntriesWith({"HLPCAPTION=Gyrandel Help",
                                                                   "WEBPAGE=https://w.example"}));
  ASSERT_FALSE(Gyre::Store);
  bool seen = false;
  // Looks through the top-level windows instead of using WhenShown, which accepts only an active
  // modal dialog. `seen` then proves that the checks ran at all. The timer has to be armed before
  // RunHelpAlone, which does not return until the window closes.
  QTimer::singleShot(0, [&seen] {
    for (QWidget* window : QApplication::topLevelWidgets()) {
      auto* help = qobject_cast<THelpForm*>(window);
      if (!help || !help->isVisible()) continue;
      seen = true;
      EXPECT_EQ(help->windowTitle(), "Gyrandel Help");
      EXPECT_EQ(Label(help, "HomeP")->text(), "https://w.example");
      Click(help, "BitBtn1");
    }
  });
  EXPECT_EQ(RunHelpAlone(*qApp), 0);
  EXPECT_TRUE(seen);
  EXPECT_EQ(QApplication::applicationDisplayName(), "Gyrandel Help");
  ASSERT_TRUE(Gyre::Store);
  EXPECT_TRUE(Gyre::Store->Loaded());
}

TEST_F(HelpAloneTest, WithoutAUsableDataFileSaysWhereItLookedAndShowsNothing) {
  const std::string folder = QDir::currentPath().toStdString();
  // First no file at all, then one that is no data file. Nothing is armed to close a window, so
  // the call has to return by itself both times.
  for (bool present : {false, true}) {
    SCOPED_TRACE(present);
    if (present) testdata::WriteBytes(File("Gyre.dat"), "not a data file\n");
    testing::internal::CaptureStderr();
    EXPECT_NE(RunHelpAlone(*qApp), 0);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("Gyre.dat"), std::string::npos) << said;
    EXPECT_NE(said.find(folder), std::string::npos) << said;
    // A single newline means the whole message is one line, naming both file and folder.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    // A failed start may leave no store behind; the second round also relies on starting without
    // one.
    EXPECT_FALSE(Gyre::Store);
    for (QWidget* window : QApplication::topLevelWidgets())
      EXPECT_FALSE(window->isVisible());
  }
}

} // namespace
