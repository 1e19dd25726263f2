/*
 * Runs a modal dialog that takes a game number as text and hands it back parsed. The constructor
 * stacks explanation, field, fault line and buttons from top to bottom, measuring each text to
 * find where the next part starts. OK leads to Accept, which either shows a fault and stays open
 * or stores the result and closes. AskGameNumber then compares that result with the current game's
 * number.
 */
#include "dialogs/GameNumberDialog.h"

#include "dialogs/ButtonStrip.h"
#include "dialogs/DialogLook.h"
#include "platform/ImageList.h"
#include "platform/QtText.h"
#include "store/Catalogue.h"
#include "store/GameNumberText.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
constexpr int ClientWidth = 320;
constexpr int Margin = 8;
} // namespace

TGameNumberDialog::TGameNumberDialog(std::optional<TGameNumber> current, QWidget* parent)
    : QDialog(parent), current_(current) {
  setObjectName(QStringLiteral("GameNumberDialog"));
  setWindowTitle(ToQ(Gyre::GAMENUMCAPTION));
  // Set before any text is measured, since the label heights below depend on the inherited font.
  setFont(DialogLook::SansFont(8));
  const int inner = ClientWidth - 2 * Margin;

  // The explanation wraps within the dialog's width; its height follows.
  auto* about = new QLabel(ToQ(Gyre::GAMENUMTXT), this);
  about->setObjectName(QStringLiteral("GameNumberText"));
  about->setTextFormat(Qt::PlainText);
  about->setWordWrap(true);
  const int aboutHeight = about->heightForWidth(inner);
  about->setGeometry(Margin, Margin, inner, aboutHeight);

  int top = Margin + aboutHeight + 6;
  edit_ = new QLineEdit(this);
  edit_->setObjectName(QStringLiteral("NumberEdit"));
  edit_->setFont(DialogLook::SansFont(10));
  edit_->setAccessibleName(ToQ(Gyre::GAMENUMCAPTION));
  if (current_) edit_->setText(QString::fromStdString(FormatGameNumber(*current_)));
  edit_->selectAll();
  const int editHeight = std::max(24, edit_->sizeHint().height());
  edit_->setGeometry(Margin, top, inner, editHeight);
  top += editHeight + 4;

  fault_ = new QLabel(this);
  fault_->setObjectName(QStringLiteral("NumberFault"));
  fault_->setTextFormat(Qt::PlainText);
  fault_->setWordWrap(true);
  DialogLook::SetTextColour(fault_, DialogLook::Maroon);
  // Room for the longest fault, so the dialog never changes its size.
  int faultHeight = 0;
  // Each fault text is put into the label in turn and the tallest wrapped height is kept. A new
  // fault value must join this list, or its text may be cut off.
  for (auto fault : {TGameNumberFault::Shape, TGameNumberFault::Puzzle, TGameNumberFault::Size,
                     TGameNumberFault::Game, TGameNumberFault::Check}) {
    fault_->setText(ToQ(GameNumberFaultText(fault)));
    faultHeight = std::max(faultHeight, fault_->heightForWidth(inner));
  }
  fault_->clear();
  fault_->setGeometry(Margin, top, inner, faultHeight);
  top += faultHeight + 4;
  // textEdited fires only for the user's own edits, so a fault stays until the number is changed.
  connect(edit_, &QLineEdit::textEdited, fault_, &QLabel::clear);

  QWidget* strip = ButtonStrip::Create(this);
  strip->setGeometry(0, top, ClientWidth, Gyre::BPHEIGHT);
  const QFont buttonFont = DialogLook::SansFont(8);
  auto* ok = ButtonStrip::AddButton(strip, 0, "BitBtn1", Gyre::OKTTL,
                                    Images::GlyphIcon(Images::Glyph::Check), buttonFont);
  auto* cancel = ButtonStrip::AddButton(strip, 1, "BitBtn2", Gyre::CANCELTTL,
                                        Images::GlyphIcon(Images::Glyph::Cross), buttonFont);
  auto* copy = ButtonStrip::AddButton(strip, 2, "CopyBtn", Gyre::COPYTTL, QIcon(), buttonFont);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &TGameNumberDialog::Accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(copy, &QPushButton::clicked, this, &TGameNumberDialog::Copy);
  setTabOrder(edit_, ok);
  setTabOrder(ok, cancel);
  setTabOrder(cancel, copy);

  DialogLook::MakeFixedDialog(this, QSize(ClientWidth, top + Gyre::BPHEIGHT));
  edit_->setFocus();
}

// Copies the field as it stands, readable as a number or not, without surrounding blanks. Focus
// goes back to the field because the click may have taken it.
void TGameNumberDialog::Copy() {
  QGuiApplication::clipboard()->setText(edit_->text().trimmed());
  edit_->selectAll();
  edit_->setFocus();
}

void TGameNumberDialog::Accept() {
  const TGameNumberRead read = ReadGameNumber(edit_->text().toStdString());
  if (!read.Number) {
    fault_->setText(ToQ(GameNumberFaultText(read.Fault)));
    edit_->setFocus();
    return;
  }
  // Stored before accept() ends exec(), so the caller finds it set.
  chosen_ = read.Number;
  accept();
}

std::optional<TGameNumber> AskGameNumber(const QPoint& anchor,
                                         const std::optional<TGameNumber>& current) {
  TGameNumberDialog dialog(current, DialogLook::DialogOwner());
  dialog.move(anchor);
  // Without a current number, any accepted one counts as different and is returned.
  if (dialog.exec() != QDialog::Accepted || dialog.Chosen() == current) return std::nullopt;
  return dialog.Chosen();
}
