#include "dialogs/Msg.h"

#include "dialogs/ButtonStrip.h"
#include "dialogs/DialogLook.h"
#include "platform/ImageList.h"
#include "platform/QtText.h"
#include "store/Catalogue.h"
#include "text/Strings.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace {
constexpr int Spacer = 6; // PT's height and PL's width

struct KindLook {
  const std::string* title;
  const std::string* first;
  const std::string* second; // nullptr: one button only
};

KindLook LookOf(int kind) {
  switch (kind) {
  case 0: return {&Gyre::MESSAGETTL, &Gyre::OKTTL, &Gyre::CANCELTTL};
  case 1: return {&Gyre::CONFIRMTTL, &Gyre::YESTTL, &Gyre::NOTTL};
  case 3: return {&Gyre::IDEAMSGTTL, &Gyre::OKTTL, nullptr};
  default: return {&Gyre::MESSAGETTL, &Gyre::OKTTL, nullptr};
  }
}
} // namespace

TMsgDlg::TMsgDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("MsgDlg"));
  setFont(DialogLook::SansPixelFont(13));

  Panel1 = DialogLook::CreatePlainPanel(this, "Panel1");
  LP = DialogLook::CreatePlainPanel(Panel1, "LP");
  PT = DialogLook::CreatePlainPanel(LP, "PT");
  PL = DialogLook::CreatePlainPanel(LP, "PL");
  Image = new QLabel(LP);
  Image->setObjectName(QStringLiteral("Image"));
  Image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  MMP = DialogLook::CreatePlainPanel(Panel1, "MMP");
  P1 = DialogLook::CreatePlainPanel(MMP, "P1");
  P2 = DialogLook::CreatePlainPanel(MMP, "P2");
  MB = DialogLook::CreateTextPanel(MMP, "MB", Qt::AlignLeft);
  MP = DialogLook::CreateTextPanel(MMP, "MP", Qt::AlignLeft);

  BP = ButtonStrip::Create(this);
  const QFont buttonFont = DialogLook::SansPixelFont(11);
  BitBtn1 = ButtonStrip::AddButton(BP, 0, "BitBtn1", {}, Images::GlyphIcon(Images::Glyph::Check),
                                   buttonFont);
  BitBtn2 = ButtonStrip::AddButton(BP, 1, "BitBtn2", {}, Images::GlyphIcon(Images::Glyph::Cross),
                                   buttonFont);
  BitBtn1->setDefault(true);
  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);

  // The icon with a margin above and below, and the strip less the half
  // margin above its buttons.
  baseHeight_ = 2 * Spacer + IconSize + Gyre::BPHEIGHT - ButtonStrip::ButtonTop() / 2;
  DialogLook::MakeFixedDialog(this, QSize(0, baseHeight_));
}

bool TMsgDlg::Execute(const QPoint& anchor, int kind, const std::string& text) {
  move(anchor);
  const QFontMetrics metrics(font());
  int width = 0;
  int height = 0;
  if (WordCount(text, "~") == 1) {
    // One word: the whole text, any "~" at its ends included.
    twoLines_ = false;
    MP->setText(ToQ(text));
    MB->clear();
    width = metrics.horizontalAdvance(MP->text());
    height = baseHeight_;
  } else {
    // None, two or more words: two lines, a third word is not shown.
    twoLines_ = true;
    MP->setText(ToQ(ExtractWord(1, text, "~")));
    MB->setText(ToQ(ExtractWord(2, text, "~")));
    width = std::max(metrics.horizontalAdvance(MP->text()), metrics.horizontalAdvance(MB->text()));
    const int lineHeight = Gyre::DUALMSGSTRGHGT;
    spacerHeight_ = lineHeight / 4;
    height = 2 * spacerHeight_ + 2 * lineHeight + Gyre::BPHEIGHT - ButtonStrip::ButtonTop() / 2;
  }
  MB->setVisible(twoLines_);
  P1->setVisible(twoLines_);
  P2->setVisible(twoLines_);

  const KindLook look = LookOf(kind);
  setWindowTitle(ToQ(*look.title));
  BitBtn1->setText(ToQ(*look.first));
  BitBtn2->setVisible(look.second != nullptr);
  if (look.second) BitBtn2->setText(ToQ(*look.second));

  const int iconColumn = IconSize + 3 * Spacer;
  // The text decides the width, but a short one must not cut off the buttons.
  const int clientWidth =
      std::max(width + iconColumn + 8, ButtonStrip::RowWidth(look.second ? 2 : 1));
  DialogLook::SetFixedClientSize(this, QSize(clientWidth, height));
  Image->setPixmap(Images::IL().Picture(kind));
  Arrange();
  return exec() == QDialog::Accepted;
}

void TMsgDlg::Arrange() {
  const int clientWidth = width();
  const int clientHeight = height();
  const int iconColumn = IconSize + 3 * Spacer;
  BP->setGeometry(0, clientHeight - Gyre::BPHEIGHT, clientWidth, Gyre::BPHEIGHT);
  const int upper = std::max(0, clientHeight - Gyre::BPHEIGHT);
  Panel1->setGeometry(0, 0, clientWidth, upper);
  LP->setGeometry(0, 0, iconColumn, upper);
  PT->setGeometry(0, 0, iconColumn, Spacer);
  PL->setGeometry(0, Spacer, Spacer, std::max(0, upper - Spacer));
  Image->setGeometry(Spacer, Spacer, iconColumn - Spacer, std::max(0, upper - Spacer));
  const int areaWidth = std::max(0, clientWidth - iconColumn);
  MMP->setGeometry(iconColumn, 0, areaWidth, upper);
  if (!twoLines_) {
    MP->setGeometry(0, 0, areaWidth, upper);
    return;
  }
  // The two lines share the room between the spacers; the upper one gets
  // the odd pixel.
  const int room = std::max(0, upper - 2 * spacerHeight_);
  const int lower = room / 2;
  P1->setGeometry(0, 0, areaWidth, spacerHeight_);
  MP->setGeometry(0, spacerHeight_, areaWidth, room - lower);
  MB->setGeometry(0, spacerHeight_ + room - lower, areaWidth, lower);
  P2->setGeometry(0, spacerHeight_ + room, areaWidth, spacerHeight_);
}

void TMsgDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // In a question the second answer has the focus, so that a hasty Enter
  // does not abandon anything.
  (BitBtn2->isVisibleTo(this) ? BitBtn2 : BitBtn1)->setFocus(Qt::OtherFocusReason);
}

void TMsgDlg::keyPressEvent(QKeyEvent* event) {
  // Escape stands for the second button; a message without one ignores it.
  if (event->key() == Qt::Key_Escape && !BitBtn2->isVisibleTo(this)) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

bool ShowMsgDlg(const QPoint& anchor, int kind, const std::string& text) {
  TMsgDlg dialog(DialogLook::DialogOwner());
  return dialog.Execute(anchor, kind, text);
}
