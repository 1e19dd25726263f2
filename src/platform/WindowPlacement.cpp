#include "platform/WindowPlacement.h"

#include "platform/Screen.h"

#include <QWidget>

#include <algorithm>

void KeepOnScreen(QWidget& window) {
  const QRect area = AvailableScreenArea();
  const QRect frame = window.frameGeometry();
  if (area.isEmpty() || area.contains(frame)) return;
  const int left = std::clamp(frame.left(), area.left(),
                              std::max(area.left(), area.right() - frame.width() + 1));
  const int top =
      std::clamp(frame.top(), area.top(), std::max(area.top(), area.bottom() - frame.height() + 1));
  window.move(window.pos() + QPoint(left - frame.left(), top - frame.top()));
}

void CentreOnScreen(QWidget& window) {
  const QSize screen = ScreenSize();
  const QSize frame = window.frameGeometry().size();
  window.move((screen.width() - frame.width()) / 2, (screen.height() - frame.height()) / 2);
}
