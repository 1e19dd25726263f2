#include "game/KeyboardPlay.h"

#include "controls/BoardControls.h"
#include "controls/BoardPanel.h"
#include "controls/FocusMark.h"
#include "game/BoardLook.h"
#include "session/GameSession.h"
#include "store/Catalogue.h"

#include <QCursor>
#include <QKeySequence>
#include <QShortcut>

#include <functional>
#include <initializer_list>

TKeyboardPlay::TKeyboardPlay(QWidget& window, TBoardPanel& boardPanel, TGameSession& session,
                             TBoardLook& look)
    : QObject(&window), panel_(boardPanel), session_(session), look_(look) {
  mark_ = new TFocusMark(&boardPanel);
  // The board's keys while the board has the keyboard focus, which it has
  // but while the menu bar is worked with the keys: the arrows and Enter
  // are the bar's then.
  auto bind = [this, &boardPanel](std::initializer_list<QKeyCombination> keys,
                                  std::function<void()> action) {
    for (QKeyCombination key : keys) {
      auto* shortcut = new QShortcut(QKeySequence(key), &boardPanel);
      shortcut->setContext(Qt::WidgetWithChildrenShortcut);
      connect(shortcut, &QShortcut::activated, this, action);
    }
  };
  bind({Qt::Key_Left}, [this] { Move(TDirection::Left); });
  bind({Qt::Key_Right}, [this] { Move(TDirection::Right); });
  bind({Qt::Key_Up}, [this] { Move(TDirection::Up); });
  bind({Qt::Key_Down}, [this] { Move(TDirection::Down); });
  bind({Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}, [this] { Turn(0); });
  bind({Qt::SHIFT | Qt::Key_Return, Qt::SHIFT | Qt::Key_Enter, Qt::SHIFT | Qt::Key_Space},
       [this] { Turn(1); });
}

void TKeyboardPlay::BoardBuilt() {
  Hide();
  selected_ = session_.Board() ? MiddleCentre(*session_.Board()) : nullptr;
  FollowSelection();
}

void TKeyboardPlay::ButtonsBuilt() { FollowSelection(); }

void TKeyboardPlay::BoardCleared() {
  Hide();
  selected_ = nullptr;
  FollowSelection();
}

void TKeyboardPlay::Withdraw() {
  if (showing_) look_.LowerRing(nullptr);
  Hide();
}

bool TKeyboardPlay::PointerEntered(TBtn* centre) {
  // A menu or a dialog that closes, or a board laid out anew, reports the
  // control under a resting pointer as entered: only a pointer that has
  // moved since the keys last acted takes their selection.
  if (Holding()) return false;
  PointerTook(centre);
  return true;
}

void TKeyboardPlay::PointerTook(TBtn* centre) {
  inUse_ = false;
  if (centre) {
    selected_ = centre; // its hover look replaces the keys' one
    FollowSelection();
  } else if (showing_) {
    look_.LowerRing(nullptr); // a marker lowers no ring
  }
  Hide();
}

bool TKeyboardPlay::Holding() const {
  return showing_ && Ready() && QCursor::pos() == keysPointer_;
}

bool TKeyboardPlay::PointerLeft(const TBtn* centre) {
  if (showing_ && selected_ != centre) return false;
  Hide();
  return true;
}

void TKeyboardPlay::Move(TDirection direction) {
  if (!Ready()) return;
  inUse_ = true;
  if (TBtn* next = NeighbourCentre(*session_.Board(), *selected_, direction)) selected_ = next;
  Show();
}

void TKeyboardPlay::ShowAt(TBtn& centre) {
  selected_ = &centre;
  Show();
}

void TKeyboardPlay::Turn(int mouseButton) {
  if (!Ready()) return;
  inUse_ = true;
  Show();
  session_.Turn({selected_->Row, selected_->Col, mouseButton == 1});
}

bool TKeyboardPlay::Ready() const { return !session_.Idle() && session_.Board() && selected_; }

void TKeyboardPlay::Show() {
  showing_ = true;
  keysPointer_ = QCursor::pos();
  look_.LowerRing(selected_);
  look_.SetStatusText(Gyre::TURNTEXT);
  if (const QWidget* button = look_.ButtonOf(selected_)) mark_->Surround(*button);
  FollowSelection();
}

void TKeyboardPlay::Hide() {
  showing_ = false;
  mark_->hide();
}

void TKeyboardPlay::FollowSelection() {
  panel_.SetFocusChild(selected_ ? look_.ButtonOf(selected_) : nullptr);
}
