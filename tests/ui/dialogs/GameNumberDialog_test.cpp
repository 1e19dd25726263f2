// The Game number dialog: the number on show, a number typed in read as
// the game reads it (typeset dashes too), the fault line under the field,
// and Copy.
#include "DialogFixture.h"
#include "dialogs/GameNumberDialog.h"
#include "store/GameNumberText.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>

using namespace dialogtest;

namespace {

class GameNumberDialogTest : public DialogTest {
protected:
  void SetUp() override {
    DialogTest::SetUp();
    OpenShippedStore();
  }
  // Types `text` over whatever the field holds, as a player does.
  static void Type(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
  }
  // Pastes `text` over whatever the field holds.
  static void Paste(QLineEdit* edit, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
  }
};

TEST_F(GameNumberDialogTest, ShowsTheNumberSelectedAndCopiesIt) {
  TGameNumberDialog dialog(TGameNumber{4, 2, 58213});
  dialog.show();
  auto* edit = Child<QLineEdit>(&dialog, "NumberEdit");
  EXPECT_EQ(edit->text(), QStringLiteral("4-2-58213-8"));
  EXPECT_EQ(edit->selectedText(), edit->text());

  QGuiApplication::clipboard()->clear();
  Type(edit, QStringLiteral("  5-1-777-1 "));
  Click(&dialog, "CopyBtn");
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("5-1-777-1"));
  // Copying leaves the dialog open with the field ready for the next key.
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(edit->selectedText(), edit->text());
}

TEST_F(GameNumberDialogTest, AFaultyNumberIsExplainedAndTheDialogStays) {
  struct Case {
    const char* typed;
    TGameNumberFault fault;
  };
  const Case cases[] = {
      {"4-2-58213-7", TGameNumberFault::Check},
      {"4-2-58213", TGameNumberFault::Shape},
      {"9-2-58213-8", TGameNumberFault::Puzzle},
      {"4-2-0-0", TGameNumberFault::Game},
  };
  TGameNumberDialog dialog(std::nullopt);
  dialog.show();
  auto* edit = Child<QLineEdit>(&dialog, "NumberEdit");
  auto* fault = Child<QLabel>(&dialog, "NumberFault");
  EXPECT_TRUE(edit->text().isEmpty());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Type(edit, QString::fromLatin1(c.typed));
    EXPECT_TRUE(fault->text().isEmpty()) << "typing clears the fault line";
    Click(&dialog, "BitBtn1");
    EXPECT_EQ(fault->text(), QString::fromStdString(GameNumberFaultText(c.fault)));
    EXPECT_FALSE(fault->text().isEmpty());
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(dialog.Chosen());
    EXPECT_EQ(dialog.focusWidget(), edit);
  }
}

TEST_F(GameNumberDialogTest, AValidNumberIsChosenPastedWithTypesetDashesToo) {
  for (const QString& typed :
       {QStringLiteral("5-1-777-1"),
        QStringLiteral("5\u20131\u2013777\u20131"),        // en dashes
        QStringLiteral(" 5 \u2212 1\u2011777\uFF0D1 ")}) { // minus and others
    SCOPED_TRACE(typed.toStdString());
    TGameNumberDialog dialog(TGameNumber{4, 2, 58213});
    dialog.show();
    auto* edit = Child<QLineEdit>(&dialog, "NumberEdit");
    Paste(edit, typed);
    ASSERT_EQ(edit->text(), typed);
    Click(&dialog, "BitBtn1");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Chosen(), (TGameNumber{5, 1, 777}));
    EXPECT_TRUE(Child<QLabel>(&dialog, "NumberFault")->text().isEmpty());
  }
}

} // namespace
