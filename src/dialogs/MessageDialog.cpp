#include "dialogs/MessageDialog.h"

#include "dialogs/ButtonStrip.h"
#include "dialogs/DialogLook.h"
#include "platform/ImageList.h"
#include "platform/QtText.h"
#include "store/Catalogue.h"
#include "text/Strings.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace {
constexpr int Spacer = 6; // the icon spacers' height and width

// A message is an alert for a screen reader: it reads every line of an
// alert as it opens, where it would skip the short lines of a dialog.
QAccessibleInterface* MessageFactory(const QString& className, QObject* object) {
  if (className == QLatin1String("TMsgDlg"))
    if (auto* dialog = qobject_cast<TMsgDlg*>(object))
      return new QAccessibleWidget(dialog, QAccessible::AlertMessage);
  return nullptr;
}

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
  static const bool installed = (QAccessible::installFactory(&MessageFactory), true);
  (void)installed;
  setObjectName(QStringLiteral("MsgDlg"));
  setFont(DialogLook::SansPixelFont(13));

  messageArea_ = DialogLook::CreatePlainPanel(this, "Panel1");
  iconArea_ = DialogLook::CreatePlainPanel(messageArea_, "LP");
  iconTopSpacer_ = DialogLook::CreatePlainPanel(iconArea_, "PT");
  iconLeftSpacer_ = DialogLook::CreatePlainPanel(iconArea_, "PL");
  icon_ = new QLabel(iconArea_);
  icon_->setObjectName(QStringLiteral("Image"));
  icon_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  textArea_ = DialogLook::CreatePlainPanel(messageArea_, "MMP");
  textTopSpacer_ = DialogLook::CreatePlainPanel(textArea_, "P1");
  textBottomSpacer_ = DialogLook::CreatePlainPanel(textArea_, "P2");
  // The first line first: a screen reader reads the lines in this order.
  firstLine_ = DialogLook::CreateTextPanel(textArea_, "MP", Qt::AlignLeft);
  secondLine_ = DialogLook::CreateTextPanel(textArea_, "MB", Qt::AlignLeft);
  thirdLine_ = DialogLook::CreateTextPanel(textArea_, "MC", Qt::AlignLeft);

  buttonStrip_ = ButtonStrip::Create(this);
  const QFont buttonFont = DialogLook::SansPixelFont(11);
  acceptButton_ = ButtonStrip::AddButton(buttonStrip_, 0, "BitBtn1", {},
                                         Images::GlyphIcon(Images::Glyph::Check), buttonFont);
  rejectButton_ = ButtonStrip::AddButton(buttonStrip_, 1, "BitBtn2", {},
                                         Images::GlyphIcon(Images::Glyph::Cross), buttonFont);
  acceptButton_->setDefault(true);
  connect(acceptButton_, &QPushButton::clicked, this, &QDialog::accept);
  connect(rejectButton_, &QPushButton::clicked, this, &QDialog::reject);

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
  const int words = WordCount(text, "~");
  if (words == 1) {
    // One word: the whole text, any "~" at its ends included.
    lineCount_ = 1;
    firstLine_->setText(ToQ(text));
    secondLine_->clear();
    thirdLine_->clear();
    width = metrics.horizontalAdvance(firstLine_->text());
    height = baseHeight_;
  } else {
    // None or two words: two lines; three or more: three lines (a report
    // that adds one to a two-line text), a fourth word is not shown.
    lineCount_ = words >= 3 ? 3 : 2;
    QLabel* lines[] = {firstLine_, secondLine_, thirdLine_};
    for (int i = 0; i < 3; ++i) {
      lines[i]->setText(i < lineCount_ ? ToQ(ExtractWord(i + 1, text, "~")) : QString());
      width = std::max(width, metrics.horizontalAdvance(lines[i]->text()));
    }
    const int lineHeight = Gyre::DUALMSGSTRGHGT;
    spacerHeight_ = lineHeight / 4;
    height =
        2 * spacerHeight_ + lineCount_ * lineHeight + Gyre::BPHEIGHT - ButtonStrip::ButtonTop() / 2;
  }
  secondLine_->setVisible(lineCount_ >= 2);
  thirdLine_->setVisible(lineCount_ == 3);
  textTopSpacer_->setVisible(lineCount_ >= 2);
  textBottomSpacer_->setVisible(lineCount_ >= 2);

  const KindLook look = LookOf(kind);
  setWindowTitle(ToQ(*look.title));
  acceptButton_->setText(ToQ(*look.first));
  rejectButton_->setVisible(look.second != nullptr);
  if (look.second) rejectButton_->setText(ToQ(*look.second));

  const int iconColumn = IconSize + 3 * Spacer;
  // The text decides the width, but a short one must not cut off the buttons.
  const int clientWidth =
      std::max(width + iconColumn + 8, ButtonStrip::RowWidth(look.second ? 2 : 1));
  DialogLook::SetFixedClientSize(this, QSize(clientWidth, height));
  icon_->setPixmap(Images::IL().Picture(kind));
  icon_->setAccessibleName(Images::IL().PictureName(kind));
  Arrange();
  return exec() == QDialog::Accepted;
}

void TMsgDlg::Arrange() {
  const int clientWidth = width();
  const int clientHeight = height();
  const int iconColumn = IconSize + 3 * Spacer;
  buttonStrip_->setGeometry(0, clientHeight - Gyre::BPHEIGHT, clientWidth, Gyre::BPHEIGHT);
  const int upper = std::max(0, clientHeight - Gyre::BPHEIGHT);
  messageArea_->setGeometry(0, 0, clientWidth, upper);
  iconArea_->setGeometry(0, 0, iconColumn, upper);
  iconTopSpacer_->setGeometry(0, 0, iconColumn, Spacer);
  iconLeftSpacer_->setGeometry(0, Spacer, Spacer, std::max(0, upper - Spacer));
  icon_->setGeometry(Spacer, Spacer, iconColumn - Spacer, std::max(0, upper - Spacer));
  const int areaWidth = std::max(0, clientWidth - iconColumn);
  textArea_->setGeometry(iconColumn, 0, areaWidth, upper);
  if (lineCount_ == 1) {
    firstLine_->setGeometry(0, 0, areaWidth, upper);
    return;
  }
  // The lines share the room between the spacers; the upper ones get the
  // odd pixels.
  const int room = std::max(0, upper - 2 * spacerHeight_);
  textTopSpacer_->setGeometry(0, 0, areaWidth, spacerHeight_);
  QLabel* lines[] = {firstLine_, secondLine_, thirdLine_};
  int top = spacerHeight_;
  for (int i = 0; i < lineCount_; ++i) {
    const int share = room / lineCount_ + (i < room % lineCount_ ? 1 : 0);
    lines[i]->setGeometry(0, top, areaWidth, share);
    top += share;
  }
  textBottomSpacer_->setGeometry(0, spacerHeight_ + room, areaWidth, spacerHeight_);
}

void TMsgDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // In a question the second answer has the focus, so that a hasty Enter
  // does not abandon anything.
  (rejectButton_->isVisibleTo(this) ? rejectButton_ : acceptButton_)
      ->setFocus(Qt::OtherFocusReason);
}

void TMsgDlg::keyPressEvent(QKeyEvent* event) {
  // Escape stands for the second button; a message without one ignores it.
  if (event->key() == Qt::Key_Escape && !rejectButton_->isVisibleTo(this)) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

bool ShowMsgDlg(const QPoint& anchor, int kind, const std::string& text) {
  TMsgDlg dialog(DialogLook::DialogOwner());
  return dialog.Execute(anchor, kind, text);
}

std::string OutsideText(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  for (const char c : text) {
    if (c == '~')
      shown += "\u223C";
    else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
      shown += '?';
    else
      shown += c;
  }
  return shown;
}
