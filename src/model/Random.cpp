#include "model/Random.h"

#include <chrono>
#include <random>

namespace {
std::mt19937& Engine() {
  static std::mt19937 engine{std::random_device{}()};
  return engine;
}
} // namespace

void Randomize() {
  const auto now = std::chrono::high_resolution_clock::now().time_since_epoch();
  Engine().seed(static_cast<std::mt19937::result_type>(
      std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
}

int Random(int n) {
  if (n <= 0) return 0;
  return std::uniform_int_distribution<int>(0, n - 1)(Engine());
}
