#pragma once
// How long a test waits for what the program does while it watches: a
// build with the sanitizers runs several times slower, and its script says
// how many times longer to wait (GYRE_TEST_PATIENCE). A wait ends as soon
// as what it waits for is there, so a longer one costs a passing run
// nothing.
#include <cstdlib>

namespace testdata {

inline int Patient(int ms) {
  static const int times = [] {
    const char* text = std::getenv("GYRE_TEST_PATIENCE");
    const int n = text ? std::atoi(text) : 1;
    return n > 1 ? n : 1;
  }();
  return ms * times;
}

} // namespace testdata
