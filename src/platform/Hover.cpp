#include "platform/Hover.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QWindow>

void SettleHover(QWindow* window) {
  if (!window || !window->isVisible() || QGuiApplication::mouseButtons() != Qt::NoButton) return;
  const QPointF global = QCursor::pos(window->screen());
  if (!window->geometry().contains(global.toPoint())) {
    // Outside the window a motion reaches no control, so the controls left
    // on the way out hear of it as the window's leave.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(window, &leave);
    return;
  }
  QMouseEvent move(QEvent::MouseMove, window->mapFromGlobal(global), global, Qt::NoButton,
                   Qt::NoButton, QGuiApplication::keyboardModifiers());
  QCoreApplication::sendEvent(window, &move);
}
