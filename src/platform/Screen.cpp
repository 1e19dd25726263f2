/*
 * Both queries read one function-local static first and ask Qt for the primary screen only while
 * it is empty.
 */
#include "platform/Screen.h"

#include <QGuiApplication>
#include <QScreen>

namespace {
std::optional<QSize>& Override() {
  static std::optional<QSize> size;
  return size;
}
} // namespace

QSize ScreenSize() {
  if (Override()) return *Override();
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->geometry().size() : QSize();
}

QRect AvailableScreenArea() {
  if (Override()) return QRect(QPoint(0, 0), *Override());
  const QScreen* screen = QGuiApplication::primaryScreen();
  // The rectangle is null without a screen, and KeepOnScreen then leaves its window alone.
  return screen ? screen->availableGeometry() : QRect();
}

void SetScreenSizeOverride(std::optional<QSize> size) { Override() = size; }
