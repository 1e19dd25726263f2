// Every text of the dialogs that has a colour of its own stays readable on
// a light, a dark and a high-contrast palette: the About box's labels and
// links, the help window's and the help text's colours and list numbers.
#include "DialogFixture.h"
#include "ui/support/Palettes.h"

#include "dialogs/AboutBox.h"
#include "dialogs/HelpWindow.h"
#include "platform/Contrast.h"

#include <QAbstractButton>
#include <QFile>
#include <QLabel>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

using namespace dialogtest;

namespace {

class Themes : public DialogTest {
protected:
  // Labels against the window's colour behind them, buttons' text against
  // the button.
  static void ExpectReadableControls(QDialog* dialog) {
    int labels = 0;
    for (const QLabel* label : dialog->findChildren<QLabel*>()) {
      if (!label->isVisible() || label->text().isEmpty()) continue;
      ++labels;
      const QPalette& p = label->palette();
      EXPECT_GE(ContrastRatio(p.color(QPalette::WindowText), p.color(QPalette::Window)),
                TextContrast)
          << label->objectName().toStdString() << " \"" << label->text().toStdString() << "\"";
    }
    EXPECT_GT(labels, 2);
    for (const QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
      if (!button->isVisible()) continue;
      const QPalette& p = button->palette();
      EXPECT_GE(ContrastRatio(p.color(QPalette::ButtonText), p.color(QPalette::Button)),
                TextContrast)
          << button->objectName().toStdString();
    }
  }

  // Each coloured run of the text, and each list number, against the
  // view's background; the text's own colour where a run has none.
  static void ExpectReadableText(const QTextEdit& view) {
    const QColor base = view.palette().color(QPalette::Base);
    const auto colourOf = [&view](const QTextCharFormat& format) {
      return format.hasProperty(QTextFormat::ForegroundBrush)
                 ? format.foreground().color()
                 : view.palette().color(QPalette::Text);
    };
    int coloured = 0;
    for (QTextBlock block = view.document()->begin(); block.isValid(); block = block.next()) {
      if (block.textList()) {
        EXPECT_GE(ContrastRatio(colourOf(block.charFormat()), base), TextContrast)
            << "the number of \"" << block.text().toStdString() << "\"";
      }
      for (auto run = block.begin(); !run.atEnd(); ++run) {
        const QTextCharFormat chars = run.fragment().charFormat();
        coloured += chars.hasProperty(QTextFormat::ForegroundBrush);
        EXPECT_GE(ContrastRatio(colourOf(chars), base), TextContrast)
            << "\"" << run.fragment().text().left(40).toStdString() << "\"";
      }
    }
    EXPECT_GT(coloured, 0) << "the help text has colours of its own";
  }
};

TEST_F(Themes, TheAboutBoxAndTheHelpWindowAreReadableOnEveryPalette) {
  OpenShippedStore();
  ASSERT_TRUE(QFile::copy(QStringLiteral(GYRE_SOURCE_DIR "/resources/Gyre.rtf"),
                          QString::fromStdString(File("Gyre.rtf"))));
  for (const auto& [name, palette] : testpalettes::All()) {
    SCOPED_TRACE(name);
    const testpalettes::Using using_(palette);
    WhenShown([](QDialog* about) {
      ExpectReadableControls(about);
      about->accept();
    });
    ShowAbout({40, 40});
    WhenShown([](QDialog* help) {
      ExpectReadableControls(help);
      ExpectReadableText(*Child<QTextEdit>(help, "MainText"));
      help->reject();
    });
    ShowHelp();
  }
}

} // namespace
