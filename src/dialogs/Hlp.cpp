#include "dialogs/Hlp.h"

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
#include <QShortcut>
#include <QTextEdit>

#include <exception>
#include <filesystem>
#include <iostream>

namespace {
const QString HelpFileName = QStringLiteral("Gyre.rtf");
constexpr int LinkRowHeight = 21;
constexpr int PictureBoxWidth = 99;
constexpr int LabelColumnWidth = 62;

// Screens up to 790 x 590 get the plain size; larger ones more room, each
// direction on its own.
QSize OuterSizeFor(QSize screen) {
  return {Gyre::HLPWNDWDTH + (screen.width() > 790 ? Gyre::HLPWND_KX : 0),
          Gyre::HLPWNDHGHT + (screen.height() > 590 ? Gyre::HLPWND_KY : 0)};
}

// While the view has the focus, `keys` scroll it as `action` says.
void AddScrollKey(QTextEdit* view, QKeySequence::StandardKey keys,
                  QAbstractSlider::SliderAction action) {
  new QShortcut(
      keys, view, [view, action] { view->verticalScrollBar()->triggerAction(action); },
      Qt::WidgetShortcut);
}
} // namespace

THelpForm::THelpForm(QWidget* parent, bool standalone)
    : QDialog(parent), standalone_(standalone), outerSize_(OuterSizeFor(ScreenSize())) {
  setObjectName(QStringLiteral("HelpForm"));
  setFont(DialogLook::SansFont(10));

  MMP = DialogLook::CreatePlainPanel(this, "MMP");
  (new DockLayout(this))->AddWidget(MMP, Dock::Client);
  auto* mmpDock = new DockLayout(MMP);

  BP = ButtonStrip::Create(MMP);
  mmpDock->AddWidget(BP, Dock::Bottom, Gyre::BPHEIGHT);
  const QFont buttonFont = DialogLook::SansFont(8);
  BitBtn1 = ButtonStrip::AddButton(BP, 0, "BitBtn1", Gyre::OKTTL,
                                   Images::GlyphIcon(Images::Glyph::Check), buttonFont);
  BitBtn2 = ButtonStrip::AddButton(BP, 1, "BitBtn2", Gyre::OPENTTL,
                                   Images::GlyphIcon(Images::Glyph::Book), buttonFont, 0, 2);
  BitBtn1->setDefault(true);
  URLSW = new TLinkSwitch(BP);
  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
  connect(BitBtn2, &QPushButton::clicked, this, &THelpForm::OpenDocument);
  connect(URLSW, &QToolButton::clicked, this, &THelpForm::SwitchLinkSet);

  MP = DialogLook::CreatePlainPanel(MMP, "MP");
  mmpDock->AddWidget(MP, Dock::Client);
  auto* mpDock = new DockLayout(MP);

  // The link strip: labels and addresses on the left, pictures on the right.
  BBP = DialogLook::CreatePlainPanel(MP, "BBP");
  mpDock->AddWidget(BBP, Dock::Bottom, 2 * LinkRowHeight + 3);
  auto* bbpDock = new DockLayout(BBP);
  BPR = DialogLook::CreateLoweredPanel(BBP, "BPR");
  bbpDock->AddWidget(BPR, Dock::Right, PictureBoxWidth);
  Panel1 = DialogLook::CreatePlainPanel(BBP, "Panel1");
  bbpDock->AddWidget(Panel1, Dock::Right, 1);
  BPL = DialogLook::CreateLoweredPanel(BBP, "BPL");
  bbpDock->AddWidget(BPL, Dock::Client);

  HomeI = new TLinkLabel(BPR, "HomeI");
  HomeI->setPixmap(Images::GlyphPicture(Images::Glyph::Globe, IconSize));
  MailI = new TLinkLabel(BPR, "MailI");
  MailI->setPixmap(Images::GlyphPicture(Images::Glyph::Letter, IconSize));

  auto* bplDock = new DockLayout(BPL);
  Panel2 = DialogLook::CreatePlainPanel(BPL, "Panel2");
  bplDock->AddWidget(Panel2, Dock::Left, LabelColumnWidth);
  Panel5 = DialogLook::CreatePlainPanel(BPL, "Panel5");
  bplDock->AddWidget(Panel5, Dock::Client);
  auto* labelDock = new DockLayout(Panel2);
  HomeL = DialogLook::CreateTextPanel(Panel2, "HomeL", Qt::AlignRight);
  MailL = DialogLook::CreateTextPanel(Panel2, "MailL", Qt::AlignRight);
  labelDock->AddWidget(HomeL, Dock::Top, LinkRowHeight);
  labelDock->AddWidget(MailL, Dock::Top, LinkRowHeight);
  auto* linkDock = new DockLayout(Panel5);
  HomeP = new TLinkLabel(Panel5, "HomeP");
  MailP = new TLinkLabel(Panel5, "MailP");
  HomeP->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  MailP->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  linkDock->AddWidget(HomeP, Dock::Top, LinkRowHeight);
  linkDock->AddWidget(MailP, Dock::Top, LinkRowHeight);
  connect(HomeP, &TLinkLabel::clicked, this, &THelpForm::OpenHome);
  connect(HomeI, &TLinkLabel::clicked, this, &THelpForm::OpenHome);
  connect(MailP, &TLinkLabel::clicked, this, &THelpForm::OpenMail);
  connect(MailI, &TLinkLabel::clicked, this, &THelpForm::OpenMail);

  MainText = new QTextEdit(MP);
  MainText->setObjectName(QStringLiteral("MainText"));
  MainText->setReadOnly(true);
  MainText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  MainText->setLineWrapMode(QTextEdit::WidgetWidth);
  MainText->setFont(DialogLook::SansFont(10));
  MainText->document()->setDefaultFont(DialogLook::SansFont(10));
  mpDock->AddWidget(MainText, Dock::Client);
  // A read-only view has no text cursor to move, so it ignores the keys for
  // the start and the end of the document; they scroll there instead, as in
  // any text view. Home, End, the arrows and the page keys scroll already.
  AddScrollKey(MainText, QKeySequence::MoveToStartOfDocument, QAbstractSlider::SliderToMinimum);
  AddScrollKey(MainText, QKeySequence::MoveToEndOfDocument, QAbstractSlider::SliderToMaximum);

  setTabOrder(BitBtn1, BitBtn2);
  setTabOrder(BitBtn2, MainText);

  // Esc must be seen even while the text view has the focus.
  keyPreview_ = new TKeyPreview(this, [this](QKeyEvent* event) { return PreviewKey(event); });

  DialogLook::MakeFixedDialog(this, outerSize_);
  LoadHelpText();
}

void THelpForm::LoadHelpText() {
  if (!QFile::exists(HelpFileName)) return;
  // A file that cannot be read is reported; the window opens without text.
  try {
    LoadRichTextFile(HelpFileName, *MainText);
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
  HomeI->setGeometry(pictureLeft, pictureTop, IconSize, IconSize);
  MailI->setGeometry(2 * pictureLeft + IconSize, pictureTop, IconSize, IconSize);

  // The window opens with the help pages' own address as its first link.
  HomeP->setText(ToQ(Gyre::Store->ReadString("WEBPAGE")));
  MailP->setText(ToQ(Gyre::Store->ReadString("EMAIL")));
  HomeL->setText(ToQ(Gyre::WEBID + " :  "));
  MailL->setText(ToQ(Gyre::EMAILID + " :  "));
  DialogLook::SetTextColour(HomeL, DialogLook::Maroon);
  DialogLook::SetTextColour(MailL, DialogLook::Maroon);
  DialogLook::SetTextColour(HomeP, DialogLook::Blue);
  DialogLook::SetTextColour(MailP, DialogLook::Blue);
  URLSW->ShowState(false, ButtonStrip::ButtonTop(), width());

  MainText->setFocus(Qt::OtherFocusReason);
}

void THelpForm::FitToOuterSize() {
  // The size given is the outer one; the frame is known only once the
  // window is on the screen.
  const QSize frame = frameGeometry().size() - geometry().size();
  DialogLook::SetFixedClientSize(this, outerSize_ - frame);
  const QSize screen = ScreenSize();
  move((screen.width() - outerSize_.width()) / 2, (screen.height() - outerSize_.height()) / 2);
}

void THelpForm::ShowLinkSet(bool alternate) {
  URLSW->ShowState(alternate, ButtonStrip::ButtonTop(), width());
  ShowLinkAddresses(alternate, HomeP, MailP, HomeL, MailL);
}

void THelpForm::SwitchLinkSet() { ShowLinkSet(URLSW->ClickSelectsAlternate()); }

// Only addresses from the data file and the help file's own name ever
// reach the shell; nothing here can be typed by the user.
void THelpForm::OpenHome() { ShellOpen(HomeP->text()); }

void THelpForm::OpenMail() { ShellOpen(QStringLiteral("mailto:") + MailP->text()); }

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
