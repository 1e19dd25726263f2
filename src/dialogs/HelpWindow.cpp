#include "dialogs/HelpWindow.h"

#include "dialogs/ButtonStrip.h"
#include "dialogs/DialogLook.h"
#include "dialogs/KeyPreview.h"
#include "dialogs/LinkLabel.h"
#include "dialogs/LinkSwitch.h"
#include "platform/Application.h"
#include "platform/DockLayout.h"
#include "platform/ImageList.h"
#include "platform/QtText.h"
#include "platform/RtfReader.h"
#include "platform/Screen.h"
#include "platform/Shell.h"
#include "platform/WindowPlacement.h"
#include "store/Catalogue.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>

#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>

namespace {
const QString HelpFileName = QStringLiteral("Gyre.rtf");
constexpr int LinkRowHeight = 21;
constexpr int PictureBoxWidth = 99;
constexpr int LabelColumnWidth = 62;

// Screens up to 790 x 590 get the plain size; larger ones more room, each
// direction on its own. Never more than the part of the screen windows may
// use: on a small or strongly scaled screen the title bar and the buttons
// must stay reachable, and the text scrolls anyway.
QSize OuterSizeFor(QSize screen) {
  const QSize wanted(Gyre::HLPWNDWDTH + (screen.width() > 790 ? Gyre::HLPWND_KX : 0),
                     Gyre::HLPWNDHGHT + (screen.height() > 590 ? Gyre::HLPWND_KY : 0));
  const QSize room = AvailableScreenArea().size();
  return room.isEmpty() ? wanted : wanted.boundedTo(room);
}

// The view keeps the text's edges in sight. The caret on the first or the
// last line shows the whole edge, margins included, as Ctrl+Home and
// Ctrl+End promise (following the caret alone would stop at its line), also
// when the range changes under it. And a view at its end, reached by caret
// or wheel, stays at the end when the range changes: the window's strips
// may take their last sizes only after it is shown (how soon depends on the
// fonts), and the view then shrinks under the reader.
void KeepTheEdgesInSight(QTextEdit* view) {
  QScrollBar* bar = view->verticalScrollBar();
  const auto showCaretsEdge = [view, bar] {
    const QTextCursor caret = view->textCursor();
    const QTextLayout* layout = caret.block().layout();
    if (!layout) return;
    const int line = layout->lineForTextPosition(caret.positionInBlock()).lineNumber();
    if (caret.block() == view->document()->firstBlock() && line <= 0)
      bar->setValue(bar->minimum());
    else if (caret.block() == view->document()->lastBlock() && line == layout->lineCount() - 1)
      bar->setValue(bar->maximum());
  };
  QObject::connect(view, &QTextEdit::cursorPositionChanged, view, showCaretsEdge);
  auto lastMaximum = std::make_shared<int>(bar->maximum());
  QObject::connect(bar, &QScrollBar::rangeChanged, view,
                   [bar, lastMaximum, showCaretsEdge](int, int maximum) {
                     const bool atEnd = *lastMaximum > 0 && bar->value() == *lastMaximum;
                     *lastMaximum = maximum;
                     if (atEnd)
                       bar->setValue(maximum);
                     else
                       showCaretsEdge();
                   });
}
} // namespace

THelpForm::THelpForm(QWidget* parent, bool standalone)
    : QDialog(parent), standalone_(standalone), outerSize_(OuterSizeFor(ScreenSize())) {
  setObjectName(QStringLiteral("HelpForm"));
  setFont(DialogLook::SansFont(10));

  outerPanel_ = DialogLook::CreatePlainPanel(this, "MMP");
  (new DockLayout(this))->AddWidget(outerPanel_, Dock::Client);
  auto* outerDock = new DockLayout(outerPanel_);

  buttonStrip_ = ButtonStrip::Create(outerPanel_);
  outerDock->AddWidget(buttonStrip_, Dock::Bottom, Gyre::BPHEIGHT);
  const QFont buttonFont = DialogLook::SansFont(8);
  closeButton_ = ButtonStrip::AddButton(buttonStrip_, 0, "BitBtn1", Gyre::OKTTL,
                                        Images::GlyphIcon(Images::Glyph::Check), buttonFont);
  openButton_ = ButtonStrip::AddButton(buttonStrip_, 1, "BitBtn2", Gyre::OPENTTL,
                                       Images::GlyphIcon(Images::Glyph::Book), buttonFont, 0, 2);
  closeButton_->setDefault(true);
  linkSwitch_ = new TLinkSwitch(buttonStrip_);
  connect(closeButton_, &QPushButton::clicked, this, &QDialog::reject);
  connect(openButton_, &QPushButton::clicked, this, &THelpForm::OpenDocument);
  connect(linkSwitch_, &QToolButton::clicked, this, &THelpForm::SwitchLinkSet);

  contentPanel_ = DialogLook::CreatePlainPanel(outerPanel_, "MP");
  outerDock->AddWidget(contentPanel_, Dock::Client);
  auto* contentDock = new DockLayout(contentPanel_);

  // The link strip: labels and addresses on the left, pictures on the right.
  linkStrip_ = DialogLook::CreatePlainPanel(contentPanel_, "BBP");
  contentDock->AddWidget(linkStrip_, Dock::Bottom, 2 * LinkRowHeight + 3);
  auto* linkStripDock = new DockLayout(linkStrip_);
  pictureBox_ = DialogLook::CreateLoweredPanel(linkStrip_, "BPR");
  linkStripDock->AddWidget(pictureBox_, Dock::Right, PictureBoxWidth);
  pictureGap_ = DialogLook::CreatePlainPanel(linkStrip_, "Panel1");
  linkStripDock->AddWidget(pictureGap_, Dock::Right, 1);
  addressBox_ = DialogLook::CreateLoweredPanel(linkStrip_, "BPL");
  linkStripDock->AddWidget(addressBox_, Dock::Client);

  homePicture_ = new TLinkLabel(pictureBox_, "HomeI");
  homePicture_->setPixmap(Images::GlyphPicture(Images::Glyph::Globe, IconSize));
  mailPicture_ = new TLinkLabel(pictureBox_, "MailI");
  mailPicture_->setPixmap(Images::GlyphPicture(Images::Glyph::Letter, IconSize));
  // The addresses beside them take the focus; the pictures would only
  // repeat them in the keyboard order.
  homePicture_->setFocusPolicy(Qt::NoFocus);
  mailPicture_->setFocusPolicy(Qt::NoFocus);

  auto* addressDock = new DockLayout(addressBox_);
  labelColumn_ = DialogLook::CreatePlainPanel(addressBox_, "Panel2");
  addressDock->AddWidget(labelColumn_, Dock::Left, LabelColumnWidth);
  addressColumn_ = DialogLook::CreatePlainPanel(addressBox_, "Panel5");
  addressDock->AddWidget(addressColumn_, Dock::Client);
  auto* labelDock = new DockLayout(labelColumn_);
  homeLabel_ = DialogLook::CreateTextPanel(labelColumn_, "HomeL", Qt::AlignRight);
  mailLabel_ = DialogLook::CreateTextPanel(labelColumn_, "MailL", Qt::AlignRight);
  labelDock->AddWidget(homeLabel_, Dock::Top, LinkRowHeight);
  labelDock->AddWidget(mailLabel_, Dock::Top, LinkRowHeight);
  auto* linkDock = new DockLayout(addressColumn_);
  homeLink_ = new TLinkLabel(addressColumn_, "HomeP");
  mailLink_ = new TLinkLabel(addressColumn_, "MailP");
  homeLink_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  mailLink_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  linkDock->AddWidget(homeLink_, Dock::Top, LinkRowHeight);
  linkDock->AddWidget(mailLink_, Dock::Top, LinkRowHeight);
  connect(homeLink_, &TLinkLabel::clicked, this, &THelpForm::OpenHome);
  connect(homePicture_, &TLinkLabel::clicked, this, &THelpForm::OpenHome);
  connect(mailLink_, &TLinkLabel::clicked, this, &THelpForm::OpenMail);
  connect(mailPicture_, &TLinkLabel::clicked, this, &THelpForm::OpenMail);

  helpText_ = new QTextEdit(contentPanel_);
  helpText_->setObjectName(QStringLiteral("MainText"));
  helpText_->setReadOnly(true);
  helpText_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  helpText_->setLineWrapMode(QTextEdit::WidgetWidth);
  // The text flows and scrolls: it follows the desktop's text size.
  helpText_->setFont(DialogLook::ReadingFont(10));
  helpText_->document()->setDefaultFont(DialogLook::ReadingFont(10));
  contentDock->AddWidget(helpText_, Dock::Client);
  // A caret in the read-only text, as in a browser's caret mode: the arrow
  // and page keys move it and the view follows, so that a screen reader
  // reads the text line by line, headings among it, where a view without a
  // caret would only scroll in silence.
  helpText_->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
  KeepTheEdgesInSight(helpText_);

  setTabOrder(closeButton_, openButton_);
  setTabOrder(openButton_, helpText_);
  setTabOrder(helpText_, homeLink_);
  setTabOrder(homeLink_, mailLink_);
  setTabOrder(mailLink_, linkSwitch_);

  // Esc must be seen even while the text view has the focus.
  keyPreview_ = new TKeyPreview(this, [this](QKeyEvent* event) { return PreviewKey(event); });

  DialogLook::MakeFixedDialog(this, outerSize_);
  LoadHelpText();
}

void THelpForm::LoadHelpText() {
  if (!QFile::exists(HelpFileName)) return;
  // A file that cannot be read is reported; the window opens without text.
  try {
    LoadRichTextFile(HelpFileName, *helpText_);
  } catch (const std::exception& error) {
    TApplication::ReportError(QString::fromUtf8(error.what()));
  }
}

void THelpForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FitToOuterSize();
  setWindowTitle(ToQ(Gyre::HLPCAPTION));

  const int stripHeight = 2 * LinkRowHeight + 3;
  const int pictureTop = (stripHeight - IconSize) / 2;
  const int pictureLeft = (PictureBoxWidth - 2 * IconSize) / 3;
  homePicture_->setGeometry(pictureLeft, pictureTop, IconSize, IconSize);
  mailPicture_->setGeometry(2 * pictureLeft + IconSize, pictureTop, IconSize, IconSize);

  // The window opens with the help pages' own address as its first link.
  homeLink_->setText(ToQ(Gyre::Store->ReadString("WEBPAGE")));
  mailLink_->setText(ToQ(Gyre::Store->ReadString("EMAIL")));
  homeLabel_->setText(ToQ(Gyre::WEBID + " :  "));
  mailLabel_->setText(ToQ(Gyre::EMAILID + " :  "));
  homePicture_->setAccessibleName(ToQ(Gyre::WEBID));
  mailPicture_->setAccessibleName(ToQ(Gyre::EMAILID));
  DialogLook::SetTextColour(homeLabel_, DialogLook::Maroon);
  DialogLook::SetTextColour(mailLabel_, DialogLook::Maroon);
  DialogLook::SetTextColour(homeLink_, DialogLook::Blue);
  DialogLook::SetTextColour(mailLink_, DialogLook::Blue);
  linkSwitch_->ShowState(false, ButtonStrip::ButtonTop(), width());

  helpText_->setFocus(Qt::OtherFocusReason);
}

void THelpForm::FitToOuterSize() {
  // The size given is the outer one; the frame is known only once the
  // window is on the screen.
  const QSize frame = frameGeometry().size() - geometry().size();
  DialogLook::SetFixedClientSize(this, outerSize_ - frame);
  const QSize screen = ScreenSize();
  move((screen.width() - outerSize_.width()) / 2, (screen.height() - outerSize_.height()) / 2);
  // Centred on the whole screen, as on a desktop without panels; a panel
  // may still cover an edge of the window.
  KeepOnScreen(*this);
}

void THelpForm::ShowLinkSet(bool alternate) {
  linkSwitch_->ShowState(alternate, ButtonStrip::ButtonTop(), width());
  ShowLinkAddresses(alternate, homeLink_, mailLink_, homeLabel_, mailLabel_);
}

void THelpForm::SwitchLinkSet() { ShowLinkSet(linkSwitch_->ClickSelectsAlternate()); }

// Only addresses from the data file and the help file's own name ever
// reach the shell; nothing here can be typed by the user.
void THelpForm::OpenHome() { ShellOpen(homeLink_->text()); }

void THelpForm::OpenMail() { ShellOpen(QStringLiteral("mailto:") + mailLink_->text()); }

void THelpForm::OpenDocument() {
  if (QFile::exists(HelpFileName)) ShellOpen(HelpFileName);
}

bool THelpForm::PreviewKey(QKeyEvent* event) {
  if (event->key() != Qt::Key_Escape) return false;
  // Ends a modal run; the program's only window stays.
  if (!standalone_) reject();
  return true;
}

void THelpForm::keyPressEvent(QKeyEvent* event) {
  // Esc acts when released (above), not when pressed.
  if (event->key() == Qt::Key_Escape) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void ShowHelp() {
  THelpForm form(DialogLook::DialogOwner(), false);
  form.exec();
}

int RunHelpAlone(QApplication& app) {
  app.setApplicationDisplayName(QStringLiteral("Gyrandel Help"));
  if (QFile::exists(QStringLiteral("book.ico")))
    app.setWindowIcon(QIcon(QStringLiteral("book.ico")));

  if (!Gyre::Store) {
    const std::string folder = QDir::currentPath().toStdString();
    const bool present = std::filesystem::exists(Gyre::DataFileName);
    try {
      if (!Gyre::OpenStoreAndCatalogue()) {
        std::cerr << (present ? "The data file " : "Cannot find the data file ")
                  << Gyre::DataFileName << (present ? " in " : " in the folder ") << folder
                  << (present ? " cannot be used." : ".") << std::endl;
        return 1;
      }
    } catch (const std::exception& error) {
      std::cerr << Gyre::DataFileName << " in " << folder << ": " << error.what() << std::endl;
      return 1;
    }
  }

  THelpForm form(nullptr, true);
  QObject::connect(&form, &QDialog::finished, &app, &QCoreApplication::quit);
  form.show();
  return app.exec();
}
