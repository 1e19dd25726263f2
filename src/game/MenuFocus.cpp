#include "game/MenuFocus.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

TMenuFocus::TMenuFocus(QMenuBar& bar, QWidget& board) : QObject(&bar), bar_(bar), board_(board) {
  bar_.installEventFilter(this);
  for (QAction* item : bar_.actions())
    if (QMenu* menu = item->menu())
      // Qt gives the menu bar the focus only after the menu has gone (Esc
      // leaves the bar's title lit for the arrows): take it back after that.
      connect(menu, &QMenu::aboutToHide, this,
              [this] { QTimer::singleShot(0, this, &TMenuFocus::ReturnFocus); });
}

bool TMenuFocus::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &bar_ && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool plain =
        !(key->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier));
    if (plain && key->text().size() == 1 && key->text().front().isLetterOrNumber()) return true;
  }
  return QObject::eventFilter(watched, event);
}

void TMenuFocus::ReturnFocus() {
  if (QApplication::activePopupWidget()) return;
  QWidget* focus = QApplication::focusWidget();
  if (focus == &bar_ || (!focus && board_.isActiveWindow())) board_.setFocus(Qt::OtherFocusReason);
}
