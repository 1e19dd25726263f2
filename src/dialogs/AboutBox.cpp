/*
 * Puts together the about box, sizes it to its texts and runs it modally. Construction reads the
 * store and creates the controls, with the title lines gathered in a block of their own for screen
 * readers. The final width has to wait for the show event, which measures the home page address
 * and the product line and then places the switch and the focus. The link labels themselves hold
 * the current addresses: the switch rewrites their text, and the open handlers read it back.
 */
#include "dialogs/AboutBox.h"

#include "dialogs/ButtonStrip.h"
#include "dialogs/DialogLook.h"
#include "dialogs/LinkLabel.h"
#include "dialogs/LinkSwitch.h"
#include "dialogs/TitleBlock.h"
#include "platform/DockLayout.h"
#include "platform/ImageList.h"
#include "platform/QtText.h"
#include "platform/Shell.h"
#include "store/Catalogue.h"

#include <QCoreApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace {
constexpr int TitleHeight = 91;
constexpr int LabelColumnWidth = 79;
constexpr int GapWidth = 5;
// 79 + 5 = 84, the left edge of the title lines as well as of the values. A wider caption column
// therefore moves the title too, and with it the distance to the icon frame, which ends at 7 + 68
// = 75.
constexpr int ValueColumnLeft = LabelColumnWidth + GapWidth;
// Taller than the three rows need: 3 * 25 = 75, so 36 pixels stay empty below the e-mail line.
constexpr int ValueColumnHeight = 111;
constexpr int RowHeight = 25;
constexpr int IconBox = 68;

// A title line: a label exactly as large as its text.
QLabel* TitleLine(QWidget* parent, const char* name, const std::string& text, const QFont& font,
                  const QColor& colour, int top) {
  QLabel* label = DialogLook::CreateTextPanel(parent, name, Qt::AlignLeft, text);
  label->setFont(font);
  DialogLook::SetTextColour(label, colour);
  // The metrics must come from the same font the label draws with, or the text would be cut or
  // padded. The product line's width is used again later to size the whole box.
  const QFontMetrics metrics(font);
  label->setGeometry(ValueColumnLeft, top, metrics.horizontalAdvance(label->text()),
                     metrics.height());
  return label;
}
} // namespace

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("AboutBox"));
  setFont(DialogLook::SansFont(10));
  setWindowTitle(ToQ(Gyre::ABOUTCAPTION));
  // Dereferenced without a test, so the store has to be set up before the box is created.
  const TEncriptor& store = *Gyre::Store;

  mainPanel_ = DialogLook::CreatePlainPanel(this, "Panel1");
  (new DockLayout(this))->AddWidget(mainPanel_, Dock::Client);
  auto* dock = new DockLayout(mainPanel_);

  // Its lines are one text for a screen reader.
  titlePanel_ = new TTitleBlock(mainPanel_, "TP");
  dock->AddWidget(titlePanel_, Dock::Top, TitleHeight);
  iconFrame_ = DialogLook::CreateGroovePanel(titlePanel_, "Panel9");
  iconFrame_->setGeometry(7, 7, IconBox, IconBox);
  icon_ = new QLabel(iconFrame_);
  // A lookup by object name, such as findChild, goes by this string and not by the member's name.
  icon_->setObjectName(QStringLiteral("Image1"));
  icon_->setPixmap(Images::AppIconPicture(IconSize));
  // A label that holds only a pixmap has no text to be read out, so it gets a name. Translations
  // are looked up under the context and the text together; changing either one loses the
  // translated name.
  icon_->setAccessibleName(QCoreApplication::translate("AboutBox", "Program icon"));
  // Splits the free space evenly to centre the icon: a 32 pixel icon would get (68 - 32) / 2 = 18
  // on each side.
  const int iconOffset = (IconBox - IconSize) / 2;
  icon_->setGeometry(iconOffset, iconOffset, IconSize, IconSize);

  productLine_ = TitleLine(titlePanel_, "Product", store.ReadString("PRODUCT"),
                           DialogLook::SansFont(18, true), DialogLook::Green, 2);
  versionLine_ =
      TitleLine(titlePanel_, "Version", Gyre::VERSIONID + " " + store.ReadString("VERNUM"),
                DialogLook::SansFont(10, true), Qt::black, 36);
  dateLine_ = TitleLine(titlePanel_, "VersionDate", store.ReadString("VERDATE"),
                        DialogLook::SansFont(10, true), Qt::black, 61);

  buttonStrip_ = ButtonStrip::Create(mainPanel_);
  dock->AddWidget(buttonStrip_, Dock::Bottom, Gyre::BPHEIGHT);
  // One pixel lower than in the other dialogs' strips.
  okButton_ =
      ButtonStrip::AddButton(buttonStrip_, 0, "BitBtn1", Gyre::OKTTL,
                             Images::GlyphIcon(Images::Glyph::Check), DialogLook::SansFont(8), 1);
  // Enter triggers the default button and so accepts the box.
  okButton_->setDefault(true);
  connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);
  linkSwitch_ = new TLinkSwitch(buttonStrip_);
  connect(linkSwitch_, &QToolButton::clicked, this, &TAboutBox::SwitchLinkSet);

  labelColumn_ = DialogLook::CreatePlainPanel(mainPanel_, "LP");
  dock->AddWidget(labelColumn_, Dock::Left, LabelColumnWidth);
  auto* labelDock = new DockLayout(labelColumn_);
  authorLabel_ =
      DialogLook::CreateTextPanel(labelColumn_, "AuthorL", Qt::AlignRight, Gyre::AUTHORID + " : ");
  homeLabel_ =
      DialogLook::CreateTextPanel(labelColumn_, "HomeL", Qt::AlignRight, Gyre::HOMEID + " : ");
  mailLabel_ =
      DialogLook::CreateTextPanel(labelColumn_, "EmailL", Qt::AlignRight, Gyre::EMAILID + " : ");
  // The captions take the same row height as the values further down, which keeps the two columns
  // level; change both together.
  for (QLabel* label : {authorLabel_, homeLabel_, mailLabel_}) {
    labelDock->AddWidget(label, Dock::Top, RowHeight);
    DialogLook::SetTextColour(label, DialogLook::Maroon);
  }
  columnGap_ = DialogLook::CreatePlainPanel(mainPanel_, "LPP");
  dock->AddWidget(columnGap_, Dock::Left, GapWidth);

  // Not docked: its width follows the content when shown.
  valueColumn_ = DialogLook::CreatePlainPanel(mainPanel_, "MP");
  // Left and top must match the docked parts around it: the caption column and gap, 79 + 5 = 84,
  // and the title height of 91. A width of 0 is enough until the show event sets the real one.
  valueColumn_->setGeometry(ValueColumnLeft, TitleHeight, 0, ValueColumnHeight);
  auto* valueDock = new DockLayout(valueColumn_);
  author_ = DialogLook::CreateTextPanel(valueColumn_, "Author", Qt::AlignLeft,
                                        store.ReadString("AUTHOR"));
  homeLink_ = new TLinkLabel(valueColumn_, "Home");
  mailLink_ = new TLinkLabel(valueColumn_, "EMail");
  // Casting to the base class lets one list hold the plain label and the two links. The order is
  // that of the captions: author, home page, e-mail.
  for (QLabel* value : {static_cast<QLabel*>(author_), static_cast<QLabel*>(homeLink_),
                        static_cast<QLabel*>(mailLink_)}) {
    value->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    valueDock->AddWidget(value, Dock::Top, RowHeight);
  }
  homeLink_->setText(ToQ(store.ReadString("HOMEPAGE")));
  mailLink_->setText(ToQ(store.ReadString("EMAIL")));
  connect(homeLink_, &TLinkLabel::clicked, this, &TAboutBox::OpenHome);
  connect(mailLink_, &TLinkLabel::clicked, this, &TAboutBox::OpenMail);

  // The height adds up the title, the rows and the button strip and is kept from here on. The
  // width is a placeholder that the show event replaces.
  DialogLook::MakeFixedDialog(
      this, QSize(LabelColumnWidth, TitleHeight + ValueColumnHeight + Gyre::BPHEIGHT));
}

void TAboutBox::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // As wide as the home page address or the product name, whichever is
  // wider; the author and e-mail lines do not count.
  const int content = std::max(DialogLook::TextWidth(DialogLook::SansFont(10), homeLink_->text()),
                               productLine_->width());
  // One gap lies between captions and values, and two remain to the right of the text. For content
  // of 300 the box is 79 + 15 + 300 = 394 wide: the text runs from 84 to 384.
  const int clientWidth = LabelColumnWidth + 3 * GapWidth + content;
  // The current height is passed back unchanged, so only the width is adjusted.
  DialogLook::SetFixedClientSize(this, QSize(clientWidth, height()));
  valueColumn_->setGeometry(ValueColumnLeft, TitleHeight, clientWidth - LabelColumnWidth,
                            ValueColumnHeight);
  DialogLook::SetTextColour(homeLink_, DialogLook::Blue);
  DialogLook::SetTextColour(mailLink_, DialogLook::Blue);
  linkSwitch_->ShowState(false, okButton_->y(), clientWidth);
  // The box opens on its button; Tab goes on to the switch and the links.
  okButton_->setFocus(Qt::OtherFocusReason);
}

void TAboutBox::ShowLinkSet(bool alternate) {
  // The box keeps its width: a longer address is cut at its edge.
  linkSwitch_->ShowState(alternate, okButton_->y(), width());
  ShowLinkAddresses(alternate, homeLink_, mailLink_, homeLabel_, mailLabel_);
}

// The switch itself knows which set comes next; its answer is taken before ShowLinkSet changes its
// state.
void TAboutBox::SwitchLinkSet() { ShowLinkSet(linkSwitch_->ClickSelectsAlternate()); }

// The addresses come from the data file only.
void TAboutBox::OpenHome() { ShellOpen(homeLink_->text()); }

// Uses the text on display, so after a switch the mail goes to the address of the set then shown.
// The label never contains the prefix.
void TAboutBox::OpenMail() { ShellOpen(QStringLiteral("mailto:") + mailLink_->text()); }

void TAboutBox::keyPressEvent(QKeyEvent* event) {
  // Esc closes the box as OK does; only the close box gives Cancel.
  if (event->key() == Qt::Key_Escape) {
    // The key must not reach QDialog, which would reject the box on Esc instead of accepting it.
    // All other keys are passed on, so Enter keeps working.
    event->accept();
    accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void ShowAbout(const QPoint& anchor) {
  TAboutBox box(DialogLook::DialogOwner());
  // The position is set before exec so that the box first appears at the anchor. The box lives on
  // the stack, and exec blocks until it is closed, so it outlasts its use.
  box.move(anchor);
  box.exec();
}
