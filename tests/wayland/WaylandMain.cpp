// Entry of the tests on a Wayland desktop: one application object on the
// wayland platform for the whole run. scripts/weston.sh gives them a
// private Weston, nested in a private X server for the real input.
#include "platform/Application.h"

#include <QByteArray>
#include <gtest/gtest.h>

#include <cstdio>

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") || qEnvironmentVariableIsEmpty("DISPLAY")) {
    std::fprintf(stderr, "These tests need Weston in an X server: run them through "
                         "scripts/weston.sh\n");
    return 1;
  }
  qputenv("QT_QPA_PLATFORM", "wayland");
  TApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
