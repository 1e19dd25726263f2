#include "dialogs/KeyPreview.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

TKeyPreview::TKeyPreview(QWidget* window, Handler onKeyRelease)
    : QObject(window), window_(window), onKeyRelease_(std::move(onKeyRelease)) {
  // On the application, because a filter on the window would only see keys
  // its controls leave unhandled.
  qApp->installEventFilter(this);
}

TKeyPreview::~TKeyPreview() { qApp->removeEventFilter(this); }

bool TKeyPreview::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyRelease || !watched->isWidgetType()) return false;
  auto* widget = static_cast<QWidget*>(watched);
  if (widget->window() != window_) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  if (key->isAutoRepeat() || !onKeyRelease_(key)) return false;
  key->accept();
  return true;
}
