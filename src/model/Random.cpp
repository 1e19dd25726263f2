#include "model/Random.h"

#include <chrono>

void TRandom::SeedFromClock() {
  const auto now = std::chrono::high_resolution_clock::now().time_since_epoch();
  engine_.seed(static_cast<Engine::result_type>(
      std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
}

int TRandom::Below(int n) {
  if (n <= 0) return 0;
  return std::uniform_int_distribution<int>(0, n - 1)(engine_);
}

TRandom& ProgramRandom() {
  static TRandom program{std::random_device{}()};
  return program;
}

void Randomize() { ProgramRandom().SeedFromClock(); }

int Random(int n) { return ProgramRandom().Below(n); }
