/*
 * Builds the modal about box and runs it until it is closed. The constructor lays out the panels
 * and fills them with texts read from the store, but gives the box only a provisional width. The
 * show event then measures the finished texts, sets the real width and puts the link switch in its
 * first state. From there a click on the switch replaces the addresses in the two link labels, and
 * a click on a link opens whatever address its label holds at that moment.
 */
#include "dialogs/About.h"

#include "dialogs/ButtonStrip.h"
#include "dialogs/DialogLook.h"
#include "dialogs/LinkLabel.h"
#include "dialogs/LinkSwitch.h"
#include "platform/DockLayout.h"
#include "platform/ImageList.h"
#include "platform/QtText.h"
#include "platform/Shell.h"
#include "store/Catalogue.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace {
constexpr int TitleHeight = 91;
constexpr int LabelColumnWidth = 79;
constexpr int GapWidth = 5;
// 79 + 5 = 84. The title lines and the value column both start here, so they share one left edge;
// the icon frame ends at 7 + 68 = 75 and stays clear of them.
constexpr int ValueColumnLeft = LabelColumnWidth + GapWidth;
// The three rows take 3 * 25 = 75 pixels of this, which leaves 36 blank above the button strip.
constexpr int ValueColumnHeight = 111;
constexpr int RowHeight = 25;
constexpr int IconBox = 68;

// A title line: a label exactly as large as its text.
QLabel* TitleLine(QWidget* parent, const char* name, const std::string& text, const QFont& font,
                  const QColor& colour, int top) {
  QLabel* label = DialogLook::CreateTextPanel(parent, name, Qt::AlignLeft, text);
  label->setFont(font);
  DialogLook::SetTextColour(label, colour);
  // Measured with the font just given to the label, so that the width is that of the drawn text.
  // The show event relies on this: it takes the product line's width as the width of its text.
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
  // The store must exist before a box is built, since it is dereferenced here without a test.
  const TEncriptor& store = *Gyre::Store;

  Panel1 = DialogLook::CreatePlainPanel(this, "Panel1");
  (new DockLayout(this))->AddWidget(Panel1, Dock::Client);
  auto* dock = new DockLayout(Panel1);

  TP = DialogLook::CreatePlainPanel(Panel1, "TP");
  dock->AddWidget(TP, Dock::Top, TitleHeight);
  Panel9 = DialogLook::CreateGroovePanel(TP, "Panel9");
  Panel9->setGeometry(7, 7, IconBox, IconBox);
  Image1 = new QLabel(Panel9);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setPixmap(Images::AppIconPicture(IconSize));
  // Half of the space left over on each axis centres the icon: one of 48 pixels would stand at (68
  // - 48) / 2 = 10.
  const int iconOffset = (IconBox - IconSize) / 2;
  Image1->setGeometry(iconOffset, iconOffset, IconSize, IconSize);

  Product = TitleLine(TP, "Product", store.ReadString("PRODUCT"), DialogLook::SansFont(18, true),
                      DialogLook::Green, 2);
  Version = TitleLine(TP, "Version", Gyre::VERSIONID + " " + store.ReadString("VERNUM"),
                      DialogLook::SansFont(10, true), Qt::black, 36);
  VersionDate = TitleLine(TP, "VersionDate", store.ReadString("VERDATE"),
                          DialogLook::SansFont(10, true), Qt::black, 61);

  BP = ButtonStrip::Create(Panel1);
  dock->AddWidget(BP, Dock::Bottom, Gyre::BPHEIGHT);
  // One pixel lower than in the other dialogs' strips.
  BitBtn1 =
      ButtonStrip::AddButton(BP, 0, "BitBtn1", Gyre::OKTTL, Images::GlyphIcon(Images::Glyph::Check),
                             DialogLook::SansFont(8), 1);
  // Enter presses the default button, so it closes the box with the same result as a click.
  BitBtn1->setDefault(true);
  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
  URLSW = new TLinkSwitch(BP);
  connect(URLSW, &QToolButton::clicked, this, &TAboutBox::SwitchLinkSet);

  LP = DialogLook::CreatePlainPanel(Panel1, "LP");
  dock->AddWidget(LP, Dock::Left, LabelColumnWidth);
  auto* labelDock = new DockLayout(LP);
  AuthorL = DialogLook::CreateTextPanel(LP, "AuthorL", Qt::AlignRight, Gyre::AUTHORID + " : ");
  HomeL = DialogLook::CreateTextPanel(LP, "HomeL", Qt::AlignRight, Gyre::HOMEID + " : ");
  EmailL = DialogLook::CreateTextPanel(LP, "EmailL", Qt::AlignRight, Gyre::EMAILID + " : ");
  for (QLabel* label : {AuthorL, HomeL, EmailL}) {
    labelDock->AddWidget(label, Dock::Top, RowHeight);
    DialogLook::SetTextColour(label, DialogLook::Maroon);
  }
  LPP = DialogLook::CreatePlainPanel(Panel1, "LPP");
  dock->AddWidget(LPP, Dock::Left, GapWidth);

  // Not docked: its width follows the content when shown.
  MP = DialogLook::CreatePlainPanel(Panel1, "MP");
  // The place repeats by hand what the docked neighbours take up: 79 + 5 from the left and the
  // title's 91 from the top. The width stays 0 until the show event has measured the texts.
  MP->setGeometry(ValueColumnLeft, TitleHeight, 0, ValueColumnHeight);
  auto* valueDock = new DockLayout(MP);
  Author = DialogLook::CreateTextPanel(MP, "Author", Qt::AlignLeft, store.ReadString("AUTHOR"));
  Home = new TLinkLabel(MP, "Home");
  EMail = new TLinkLabel(MP, "EMail");
  // The values are added in the order of their captions and with the same row height, so that each
  // stands beside its own caption. The casts give the list one element type.
  for (QLabel* value :
       {static_cast<QLabel*>(Author), static_cast<QLabel*>(Home), static_cast<QLabel*>(EMail)}) {
    value->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    valueDock->AddWidget(value, Dock::Top, RowHeight);
  }
  Home->setText(ToQ(store.ReadString("HOMEPAGE")));
  EMail->setText(ToQ(store.ReadString("EMAIL")));
  connect(Home, &TLinkLabel::clicked, this, &TAboutBox::OpenHome);
  connect(EMail, &TLinkLabel::clicked, this, &TAboutBox::OpenMail);

  // Only the height is final here; the width is just that of the caption column until the box is
  // shown.
  DialogLook::MakeFixedDialog(
      this, QSize(LabelColumnWidth, TitleHeight + ValueColumnHeight + Gyre::BPHEIGHT));
}

void TAboutBox::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // As wide as the home page address or the product name, whichever is
  // wider; the author and e-mail lines do not count.
  const int content =
      std::max(DialogLook::TextWidth(DialogLook::SansFont(10), Home->text()), Product->width());
  // The texts start at 79 + 5 = 84, and the other two gaps stay free to their right. With content
  // 200 wide the box becomes 79 + 15 + 200 = 294, and the text ends at 284.
  const int clientWidth = LabelColumnWidth + 3 * GapWidth + content;
  DialogLook::SetFixedClientSize(this, QSize(clientWidth, height()));
  MP->setGeometry(ValueColumnLeft, TitleHeight, clientWidth - LabelColumnWidth, ValueColumnHeight);
  DialogLook::SetTextColour(Home, DialogLook::Blue);
  DialogLook::SetTextColour(EMail, DialogLook::Blue);
  URLSW->ShowState(false, BitBtn1->y(), clientWidth);
  // The button is the only control that takes the focus.
  BitBtn1->setFocus(Qt::OtherFocusReason);
}

void TAboutBox::ShowLinkSet(bool alternate) {
  // The box keeps its width: a longer address is cut at its edge.
  URLSW->ShowState(alternate, BitBtn1->y(), width());
  ShowLinkAddresses(alternate, Home, EMail, HomeL, EmailL);
}

// The switch is asked which set a click selects before its state is changed, so no separate flag
// is kept here.
void TAboutBox::SwitchLinkSet() { ShowLinkSet(URLSW->ClickSelectsAlternate()); }

// The addresses come from the data file only.
void TAboutBox::OpenHome() { ShellOpen(Home->text()); }

// The label shows the bare address; the prefix that makes it a mail link is added only on opening.
void TAboutBox::OpenMail() { ShellOpen(QStringLiteral("mailto:") + EMail->text()); }

void TAboutBox::keyPressEvent(QKeyEvent* event) {
  // Esc closes the box as OK does; only the close box gives Cancel.
  if (event->key() == Qt::Key_Escape) {
    // Returning here keeps Esc from QDialog, whose own handling would reject the box. Other keys,
    // Enter among them, still go there.
    event->accept();
    accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void ShowAbout(const QPoint& anchor) {
  TAboutBox box(DialogLook::DialogOwner());
  // Placed before exec, which shows the box and returns only once it is closed. The result is not
  // used, as there is nothing to apply.
  box.move(anchor);
  box.exec();
}
