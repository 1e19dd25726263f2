#include "platform/WindowPlacement.h"

#include "platform/Screen.h"
#include "platform/WindowSystem.h"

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

void TPlacement::Place(QWidget& window, int placement, QPoint saved) {
  // Where only the desktop places windows, a move would change nothing but
  // what the window believes of its own place.
  if (!CanPlaceWindows()) return;
  switch (placement) {
  case 0: window.move(0, 0); break;
  case 1:
    // Centred with the size of the board it shows: at start-up that size
    // is only known when the window is first shown.
    if (window.isVisible())
      CentreOnScreen(window);
    else
      centreOnShow_ = true;
    break;
  case 2:
    window.move(saved);
    // The saved place may lie off a screen that has since shrunk or gone;
    // whether the whole window fits is known once it has its size.
    keepOnScreenOnShow_ = true;
    break;
  default: break; // no placement chosen: the window stays where it is
  }
}

void TPlacement::Shown(QWidget& window) {
  if (centreOnShow_) {
    centreOnShow_ = false;
    CentreOnScreen(window);
  }
  if (keepOnScreenOnShow_) {
    keepOnScreenOnShow_ = false;
    KeepOnScreen(window);
  }
}
