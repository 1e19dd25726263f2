#include "model/Random.h"

#include <chrono>
#include <cstdint>
#include <random>

namespace {
// A scramble reseeds and then draws a few thousand small numbers, so the
// generator must seed in one step and draw in a few cycles: a 64-bit
// linear congruential generator with Knuth's MMIX constants. Its full
// 64-bit range lets the uniform distribution scale by one multiplication
// and take the well-mixed high bits, without a division per draw.
using Engine = std::linear_congruential_engine<std::uint64_t, 6364136223846793005ULL,
                                               1442695040888963407ULL, 0>;
Engine engine{std::random_device{}()};
} // namespace

void Randomize() {
  const auto now = std::chrono::high_resolution_clock::now().time_since_epoch();
  engine.seed(static_cast<Engine::result_type>(
      std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
}

int Random(int n) {
  if (n <= 0) return 0;
  return std::uniform_int_distribution<int>(0, n - 1)(engine);
}
