// The dialogs on the real screen: shipped texts whole in their places, a
// short message as wide as its button, the exit question's words, the help
// text's Ctrl+Home and Ctrl+End, and one clean sentence for a help file
// that is a folder.
#include "realx/RealGame.h"

#include "dialogs/MessageDialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextEdit>

namespace {

// Every text of a dialog that does not fit the room its control has.
std::string ClippedTexts(QWidget* dialog) {
  std::string clipped;
  for (QAbstractButton* b : dialog->findChildren<QAbstractButton*>()) {
    if (b->text().isEmpty() || !b->isVisible()) continue;
    if (qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b)
            ? b->sizeHint().width() > b->width()
            : b->fontMetrics().horizontalAdvance(b->text()) > b->width())
      clipped += " \"" + FromQ(b->text()) + "\"";
  }
  for (QLabel* l : dialog->findChildren<QLabel*>())
    if (l->isVisible() && !l->wordWrap() && l->textFormat() != Qt::RichText &&
        !l->text().isEmpty() &&
        l->fontMetrics().horizontalAdvance(l->text()) > l->contentsRect().width())
      clipped += " \"" + FromQ(l->text()) + "\"";
  for (QGroupBox* g : dialog->findChildren<QGroupBox*>())
    if (g->isVisible() && g->fontMetrics().horizontalAdvance(g->title()) + 8 > g->width())
      clipped += " \"" + FromQ(g->title()) + "\"";
  return clipped;
}

} // namespace

class DialogsOnScreen : public RealGame {};

TEST_F(DialogsOnScreen, TheShippedTextsFitTheOptionsAndTheAboutBox) {
  TPuz1& w = Start();
  std::string clipped = "not opened";
  AnswerNextByKey(XK_Escape, [&](QWidget* dialog) { clipped = ClippedTexts(dialog); });
  w.OptionsItemClick();
  WaitAnswered();
  EXPECT_EQ(clipped, "") << "options";
  clipped = "not opened";
  AnswerNextByKey(XK_Return, [&](QWidget* dialog) { clipped = ClippedTexts(dialog); });
  w.AboutItemClick();
  WaitAnswered();
  EXPECT_EQ(clipped, "") << "about box";
}

TEST_F(DialogsOnScreen, AShortMessageIsWideEnoughForItsButton) {
  Start();
  QRect dialogRect, buttonRect;
  AnswerNextByClick("BitBtn1", [&](QWidget* dialog) {
    dialogRect = dialog->rect();
    auto* ok = dialog->findChild<QAbstractButton*>(QStringLiteral("BitBtn1"));
    buttonRect = QRect(ok->mapTo(dialog, QPoint(0, 0)), ok->size());
  });
  // The click on OK lands only where the button can be seen.
  EXPECT_TRUE(ShowMsgDlg(window_->DialogAnchor(), 2, "Hi"));
  WaitAnswered();
  EXPECT_TRUE(dialogRect.contains(buttonRect))
      << dialogRect.width() << " for a button ending at " << buttonRect.right();
}

TEST_F(DialogsOnScreen, TheExitQuestionSpeaksOfTheGameInProgressOnly) {
  TPuz1& w = Start();
  w.NewGameItemClick();
  QString words;
  AnswerNextByKey(XK_Escape, [&](QWidget* dialog) {
    for (QLabel* l : dialog->findChildren<QLabel*>())
      words += l->text() + QLatin1Char(' ');
  });
  Key(XK_x, {XK_Alt_L});
  WaitAnswered();
  EXPECT_TRUE(w.isVisible()); // No: the game goes on
  EXPECT_TRUE(words.contains(QStringLiteral("progress"))) << words.toStdString();
  for (const char* newGame : {"new one", "new game", "start"})
    EXPECT_FALSE(words.contains(QLatin1String(newGame), Qt::CaseInsensitive))
        << words.toStdString();
}

TEST_F(DialogsOnScreen, CtrlEndAndCtrlHomeGoToTheEndAndTheStartOfTheHelpText) {
  std::filesystem::copy_file(std::string(GYRE_SHARE_DIR) + "/Gyre.rtf", dir_.File("Gyre.rtf"));
  Start();
  int atStart = -1, atEnd = -1, maximum = 0, back = -1;
  WhenDialogShows([&](QWidget* help) {
    auto* bar = help->findChild<QTextEdit*>(QStringLiteral("MainText"))->verticalScrollBar();
    FocusWindow(help);
    atStart = bar->value();
    realx::PressKey(XK_End, {XK_Control_L});
    // The very end, also once the window has settled: with other fonts
    // installed its strips take their last sizes after the key, and the
    // text's range grows.
    QTest::qWait(300);
    atEnd = bar->value();
    maximum = bar->maximum();
    realx::PressKey(XK_Home, {XK_Control_L});
    back = bar->value();
    realx::PressKey(XK_Escape);
  });
  Key(XK_F1);
  WaitAnswered();
  ASSERT_GT(maximum, 0) << "the help text does not scroll";
  EXPECT_EQ(atStart, 0);
  EXPECT_EQ(atEnd, maximum);
  EXPECT_EQ(back, 0);
}

TEST_F(DialogsOnScreen, AFolderNamedLikeTheHelpFileIsReportedInOneSentence) {
  std::filesystem::create_directory(dir_.File("Gyre.rtf"));
  Start();
  AnswerNextByKey(XK_Escape);
  Key(XK_F1);
  WaitAnswered();
  ASSERT_EQ(errors_.size(), 1u);
  const std::string message = FromQ(errors_.front());
  errors_.clear();
  EXPECT_NE(message.find("\"Gyre.rtf\""), std::string::npos) << message;
  EXPECT_NE(message.find(dir_.Path().string()), std::string::npos) << message;
  EXPECT_EQ(message.find("file to open"), std::string::npos) << message;
  const std::string folder = dir_.Path().string();
  EXPECT_EQ(std::count(message.begin(), message.end(), '.'),
            std::count(folder.begin(), folder.end(), '.') + 2)
      << "one sentence: " << message; // the file name's dot and the full stop
}
