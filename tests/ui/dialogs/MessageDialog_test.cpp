// The message dialog: one-, two- and three-line layouts by the "~" rule, sizes,
// kinds, focus and the result of each way of closing it.
#include "DialogFixture.h"
#include "dialogs/MessageDialog.h"
#include "platform/ImageList.h"

#include <QFontMetrics>
#include <QLabel>

using namespace dialogtest;

namespace {

// Each test starts with the store open on the layout numbers. One that needs other texts calls
// OpenStore again, which rewrites the same data file.
class MsgDlgTest : public DialogTest {
protected:
  void SetUp() override {
    DialogTest::SetUp();
    OpenStore();
  }
};

// A text and how it should be split; `lines` is the number of labels on show, from 1 to 3.
struct Layout {
  const char* text;
  int lines;
  const char* first;
  const char* second;
  const char* third = "";
};

// With BPHEIGHT 41 and BTNHEIGHT 26 the buttons stand 7 from the top, so
// the strip counts 41 - 3. One line: 6 + 32 + 6 above it. Two lines of
// DUALMSGSTRGHGT 23: spacers of 5, 2 x 23 between them.
constexpr int OneLineHeight = 6 + 32 + 6 + 41 - 3;     // 82
constexpr int TwoLineHeight = 5 + 5 + 2 * 23 + 41 - 3; // 94
// The third line adds one more line height and no spacer: 94 + 23 = 117.
constexpr int ThreeLineHeight = TwoLineHeight + 23;
// Buttons of 88 with gaps of 8 on either side.
constexpr int OneButtonWidth = 8 + 88 + 8;
// The second button adds its width and one gap, since the two share the gap between them: 200
// against 104 for one button.
constexpr int TwoButtonWidth = 8 + 88 + 8 + 88 + 8;

// A text splits only where a "~" has words on both sides, and a run of them counts as one. With a
// "~" at an end only, the text stays one line and keeps its tildes. A fourth part is dropped. A
// text that is empty or all tildes takes the two-line layout with both lines blank.
TEST_F(MsgDlgTest, SplitsTheTextByTheTildeRule) {
  const Layout cases[] = {
      {"Plain words", 1, "Plain words", ""},
      {"Upper~Lower line", 2, "Upper", "Lower line"},
      {"~At the start", 1, "~At the start", ""},
      {"At the end~", 1, "At the end~", ""},
      {"~~Both ends~", 1, "~~Both ends~", ""},
      {"One~~~Two", 2, "One", "Two"},
      {"One~Two~Three", 3, "One", "Two", "Three"},
      {"One~Two~A third line, the widest", 3, "One", "Two", "A third line, the widest"},
      {"One~Two~Three~Four", 3, "One", "Two", "Three"},
      {"", 2, "", ""},
      {"~~~", 2, "", ""},
  };
  for (const Layout& c : cases) {
    SCOPED_TRACE(c.text);
    WhenShown([&c](QDialog* dialog) {
      auto* mp = Child<QLabel>(dialog, "MP");
      auto* mb = Child<QLabel>(dialog, "MB");
      auto* mc = Child<QLabel>(dialog, "MC");
      EXPECT_EQ(mp->text(), QString::fromUtf8(c.first));
      EXPECT_EQ(mb->isVisible(), c.lines >= 2);
      EXPECT_EQ(mc->isVisible(), c.lines == 3);
      EXPECT_EQ(Child<QWidget>(dialog, "P1")->isVisible(), c.lines >= 2);
      EXPECT_EQ(Child<QWidget>(dialog, "P2")->isVisible(), c.lines >= 2);
      if (c.lines >= 2) {
        EXPECT_EQ(mb->text(), QString::fromUtf8(c.second));
      }
      if (c.lines == 3) {
        EXPECT_EQ(mc->text(), QString::fromUtf8(c.third));
        EXPECT_GE(mc->y(), mb->y() + mb->height());
      }

      // Measured with the dialog's own font, so the expected width holds whatever font the machine
      // supplies.
      const QFontMetrics metrics(dialog->font());
      int textWidth = 0;
      for (const char* line : {c.first, c.second, c.third})
        textWidth = std::max(textWidth, metrics.horizontalAdvance(QString::fromUtf8(line)));
      // The text decides the width, at least that of the one button.
      const int heights[] = {0, OneLineHeight, TwoLineHeight, ThreeLineHeight};
      // Of the 58, 50 are the icon's column, which leaves the label 8 more than its text. A text
      // of up to 46 pixels falls back to 46 + 58 = 104, the one-button width. The heights are
      // indexed by line count, so entry 0 is only a filler.
      EXPECT_EQ(dialog->size(), QSize(std::max(textWidth + 58, OneButtonWidth), heights[c.lines]));
      Click(dialog, "BitBtn1");
    });
    EXPECT_TRUE(ShowMsgDlg({40, 30}, 2, c.text));
  }
}

TEST_F(MsgDlgTest, LaysOutTheLinesIconAndButtons) {
  WhenShown([](QDialog* dialog) {
    auto* mp = Child<QLabel>(dialog, "MP");
    auto* mb = Child<QLabel>(dialog, "MB");
    // 94 - 41 = 53 above the strip; 43 between the spacers, the upper line
    // gets the odd pixel.
    EXPECT_EQ(mp->geometry(), QRect(0, 5, dialog->width() - 50, 22));
    // The lower line starts at 5 + 22 = 27 and ends at 48, which leaves the second spacer its 5
    // pixels above the strip at 53.
    EXPECT_EQ(mb->geometry(), QRect(0, 27, dialog->width() - 50, 21));
    EXPECT_EQ(mp->alignment(), Qt::AlignLeft | Qt::AlignVCenter);
    EXPECT_EQ(Child<QWidget>(dialog, "MMP")->geometry(), QRect(50, 0, dialog->width() - 50, 53));
    EXPECT_EQ(Child<QWidget>(dialog, "LP")->geometry(), QRect(0, 0, 50, 53));
    // Mapped to the dialog, so the check holds whichever panel the picture sits in.
    EXPECT_EQ(Child<QWidget>(dialog, "Image")->mapTo(dialog, QPoint(0, 0)), QPoint(6, 6));
    EXPECT_EQ(Child<QWidget>(dialog, "BP")->geometry(), QRect(0, 53, dialog->width(), 41));
    EXPECT_EQ(Child<QWidget>(dialog, "BitBtn1")->geometry(), QRect(8, 7, 88, 26));
    EXPECT_EQ(Child<QWidget>(dialog, "BitBtn2")->geometry(), QRect(104, 7, 88, 26));
    // The outer frame's top-left corner is the anchor.
    EXPECT_EQ(dialog->frameGeometry().topLeft(), QPoint(123, 45));
    Click(dialog, "BitBtn2");
  });
  EXPECT_FALSE(ShowMsgDlg({123, 45}, 1, "A game is in progress.~Abandon it?"));

  WhenShown([](QDialog* dialog) {
    // Without spacers the single line fills all the height above the strip: 82 - 41 = 41.
    EXPECT_EQ(Child<QLabel>(dialog, "MP")->geometry(), QRect(0, 0, dialog->width() - 50, 41));
    Click(dialog, "BitBtn1");
  });
  EXPECT_TRUE(ShowMsgDlg({0, 0}, 3, "One line"));
}

// Kinds 0 and 1 show two buttons and so need 200 pixels, the others 104. "Hi~Wider than one"
// stands for a text that may pass the one-button width but must not widen a two-button dialog.
TEST_F(MsgDlgTest, IsNeverNarrowerThanItsButtonsAndTheirGaps) {
  struct Case {
    int kind;
    const char* text;
    int width; // 0: the text's width + 58
  };
  const Case cases[] = {
      {2, "Hi", OneButtonWidth},
      {4, "", OneButtonWidth},
      {3, "Hi~Yo", OneButtonWidth},
      {1, "Hi", TwoButtonWidth},
      {0, "~", TwoButtonWidth},
      {1, "Hi~Wider than one", TwoButtonWidth},
      {1, "A question long enough to be wider than both buttons together", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    WhenShown([&c](QDialog* dialog) {
      const QString text = QString::fromUtf8(c.text);
      // The whole text is measured at once, so a case with width 0 has to be a single line without
      // "~".
      const int expected =
          c.width ? c.width : QFontMetrics(dialog->font()).horizontalAdvance(text) + 58;
      EXPECT_EQ(dialog->width(), expected);
      if (!c.width) {
        EXPECT_GT(expected, TwoButtonWidth) << "a text meant to decide the width";
      }
      auto* strip = Child<QWidget>(dialog, "BP");
      EXPECT_EQ(strip->width(), dialog->width());
      // One-button kinds keep the second button hidden, so only visible ones are checked. Their
      // geometry is relative to the strip, as is its rect.
      for (const char* name : {"BitBtn1", "BitBtn2"}) {
        auto* button = Child<QWidget>(dialog, name);
        if (button->isVisible()) {
          EXPECT_TRUE(strip->rect().contains(button->geometry())) << name;
        }
      }
      dialog->close();
    });
    ShowMsgDlg({0, 0}, c.kind, c.text);
  }
}

struct KindLook {
  int kind;
  std::string title, first, second; // second empty: one button
};

TEST_F(MsgDlgTest, EachKindHasItsTitleButtonsIconAndFocus) {
  // Every text differs from the others, so a title or button that took the wrong entry shows up.
  // Kinds 0, 2 and 4 share one title.
  OpenStore({"MESSAGETTL=Note", "CONFIRMTTL=Sure?", "IDEAMSGTTL=Idea", "OKTTL=Fine",
             "CANCELTTL=Drop", "YESTTL=Yep", "NOTTL=Nope"});
  const KindLook kinds[] = {{0, "Note", "Fine", "Drop"},
                            {1, "Sure?", "Yep", "Nope"},
                            {2, "Note", "Fine", ""},
                            {3, "Idea", "Fine", ""},
                            {4, "Note", "Fine", ""}};
  for (const KindLook& k : kinds) {
    SCOPED_TRACE(k.kind);
    WhenShown([&k](QDialog* dialog) {
      auto* first = Child<QPushButton>(dialog, "BitBtn1");
      auto* second = Child<QPushButton>(dialog, "BitBtn2");
      EXPECT_EQ(dialog->windowTitle(), QString::fromStdString(k.title));
      EXPECT_EQ(first->text(), QString::fromStdString(k.first));
      EXPECT_EQ(second->isVisible(), !k.second.empty());
      if (!k.second.empty()) {
        EXPECT_EQ(second->text(), QString::fromStdString(k.second));
      }
      // A question leaves the focus on its second answer.
      EXPECT_EQ(dialog->focusWidget(), k.second.empty() ? first : second);
      // Pixmaps have no comparison of their own, so both are compared as images. The kind's number
      // is also the picture's index.
      EXPECT_EQ(Child<QLabel>(dialog, "Image")->pixmap().toImage(),
                Images::IL().Picture(k.kind).toImage());
      dialog->close();
    });
    // Each kind is ended by closing the window, which answers false even where the only button
    // would answer true.
    EXPECT_FALSE(ShowMsgDlg({0, 0}, k.kind, "Some text"));
  }
}

// Enter goes to the control that has the focus when the dialog opens; EnterOnFirst moves the focus
// to the first button beforehand.
enum class Act { Enter, Escape, CloseBox, EnterOnFirst };

// `result` is what ShowMsgDlg returns in the end. Where `closes` is false it comes from the close
// box used afterwards.
struct Closing {
  int kind;
  Act act;
  bool closes;
  bool result;
};

TEST_F(MsgDlgTest, EnterEscapeAndTheCloseBoxGiveTheKindsResults) {
  // Escape closes only the kinds with two buttons; a plain message ignores it. Enter on kind 1
  // answers false because the focus starts on the second button, and true once it has been moved
  // to the first.
  const Closing cases[] = {
      {2, Act::Enter, true, true},     {2, Act::Escape, false, false},
      {2, Act::CloseBox, true, false}, {4, Act::Escape, false, false},
      {0, Act::Escape, true, false},   {0, Act::CloseBox, true, false},
      {1, Act::Enter, true, false},    {1, Act::Escape, true, false},
      {1, Act::CloseBox, true, false}, {1, Act::EnterOnFirst, true, true},
  };
  for (const Closing& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << ", act " << static_cast<int>(c.act));
    WhenShown([&c](QDialog* dialog) {
      switch (c.act) {
      case Act::Enter: Key(dialog, Qt::Key_Return); break;
      case Act::Escape: Key(dialog, Qt::Key_Escape); break;
      case Act::CloseBox: dialog->close(); break;
      case Act::EnterOnFirst:
        Child<QWidget>(dialog, "BitBtn1")->setFocus();
        Key(dialog, Qt::Key_Return);
        break;
      }
      EXPECT_EQ(!dialog->isVisible(), c.closes);
      // Left open: end it with the close box, which answers false.
      if (dialog->isVisible()) dialog->close();
    });
    EXPECT_EQ(ShowMsgDlg({0, 0}, c.kind, "Text~More"), c.result);
  }
}

TEST_F(MsgDlgTest, MissingTextsStillGiveAWorkingDialog) {
  // The second list takes entries out of the data file. A missing text shows as an empty one, and
  // the button still closes the dialog with true.
  OpenStore({}, {"MESSAGETTL", "OKTTL"});
  WhenShown([](QDialog* dialog) {
    EXPECT_TRUE(dialog->windowTitle().isEmpty());
    EXPECT_TRUE(Child<QPushButton>(dialog, "BitBtn1")->text().isEmpty());
    Click(dialog, "BitBtn1");
  });
  EXPECT_TRUE(ShowMsgDlg({0, 0}, 4, "Solved"));
}

} // namespace
