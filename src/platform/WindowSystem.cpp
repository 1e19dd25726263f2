#include "platform/WindowSystem.h"

#include <QGuiApplication>
#include <QString>

namespace {
std::optional<bool>& Override() {
  static std::optional<bool> can;
  return can;
}
} // namespace

bool CanPlaceWindows() {
  if (Override()) return *Override();
  // Qt answers this question only through its private platform interface,
  // so the platform is asked by name ("wayland", "wayland-egl", ...).
  return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void SetCanPlaceWindowsOverride(std::optional<bool> can) { Override() = can; }
