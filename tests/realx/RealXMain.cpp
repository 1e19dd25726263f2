// Entry of the tests on a real X server: one application object on the xcb
// platform for the whole run. scripts/xvfb.sh gives them a private server.
#include "platform/Application.h"

#include <QByteArray>
#include <gtest/gtest.h>

#include <cstdio>

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (qEnvironmentVariableIsEmpty("DISPLAY")) {
    std::fprintf(stderr, "These tests need an X server: run them through scripts/xvfb.sh\n");
    return 1;
  }
  qputenv("QT_QPA_PLATFORM", "xcb");
  TApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
