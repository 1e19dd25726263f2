#include "game/KeyboardPlay.h"

#include "controls/FocusMark.h"
#include "game/pz1.h"
#include "store/Catalogue.h"

#include <QKeySequence>
#include <QShortcut>

#include <functional>
#include <initializer_list>

TKeyboardPlay::TKeyboardPlay(TPuz1& window) : QObject(&window), window_(window) {
  mark_ = new TFocusMark(window.BoardPanel);
  auto bind = [this](std::initializer_list<QKeyCombination> keys, std::function<void()> action) {
    for (QKeyCombination key : keys) {
      auto* shortcut = new QShortcut(QKeySequence(key), &window_);
      shortcut->setContext(Qt::WindowShortcut);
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
  pointerOn_ = nullptr;
  selected_ = window_.Board ? MiddleCentre(*window_.Board) : nullptr;
}

void TKeyboardPlay::BoardCleared() {
  Hide();
  pointerOn_ = nullptr;
  selected_ = nullptr;
}

void TKeyboardPlay::Withdraw() {
  if (showing_) window_.HighlightRing(nullptr, false, window_.Idle);
  Hide();
}

void TKeyboardPlay::PointerEntered(TBtn* centre) {
  pointerOn_ = centre;
  if (centre) {
    selected_ = centre; // its hover look replaces the keys' one
  } else if (showing_) {
    window_.HighlightRing(nullptr, false, window_.Idle); // a marker lowers no ring
  }
  Hide();
}

bool TKeyboardPlay::PointerLeft(const TBtn* centre) {
  if (pointerOn_ == centre) pointerOn_ = nullptr;
  if (showing_ && selected_ != centre) return false;
  Hide();
  return true;
}

void TKeyboardPlay::Move(TDirection direction) {
  if (!Ready() || Reveal()) return;
  if (TBtn* next = NeighbourCentre(*window_.Board, *selected_, direction)) {
    selected_ = next;
    Show();
  }
}

void TKeyboardPlay::ShowAt(TBtn& centre) {
  selected_ = &centre;
  Show();
}

void TKeyboardPlay::Turn(int mouseButton) {
  if (!Ready() || Reveal()) return;
  window_.CentreClick(*selected_, mouseButton);
}

bool TKeyboardPlay::Ready() const { return !window_.Idle && window_.Board && selected_; }

bool TKeyboardPlay::Reveal() {
  // Under the pointer, the selection is on show already by its hover look.
  const bool visible = showing_ || pointerOn_ == selected_;
  Show();
  return !visible;
}

void TKeyboardPlay::Show() {
  showing_ = true;
  window_.HighlightRing(selected_, true, window_.Idle);
  window_.SetStatusText(Gyre::TURNTEXT);
  if (const QWidget* button = window_.ButtonOf(selected_)) mark_->Surround(*button);
}

void TKeyboardPlay::Hide() {
  showing_ = false;
  mark_->hide();
}
