#include "model/Random.h"

#include <chrono>
#include <cstdint>

void TRandom::SeedFromClock() {
  const auto now = std::chrono::high_resolution_clock::now().time_since_epoch();
  engine_.seed(static_cast<Engine::result_type>(
      std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
}

// Lemire's multiply-and-reject: the engine's 64-bit draw times n, as a
// 128-bit product, has its high half uniform in 0 .. n - 1 once the few
// products whose low half falls below 2^64 mod n are drawn again. It is
// written out rather than left to std::uniform_int_distribution, whose
// method each standard library chooses for itself: a game number must lay
// out the same board whatever compiler built the game. The steps are those
// libstdc++ 12 takes for a 64-bit engine, so every seeded game drawn
// before keeps its board.
int TRandom::Below(int n) {
  if (n <= 0) return 0;
  static_assert(Engine::min() == 0 && Engine::max() == UINT64_MAX,
                "the method needs the engine's full 64-bit range");
  const std::uint64_t range = static_cast<std::uint64_t>(n);
  __extension__ using Wide = unsigned __int128;
  Wide product = Wide{engine_()} * range;
  auto low = static_cast<std::uint64_t>(product);
  if (low < range) {
    const std::uint64_t threshold = -range % range; // 2^64 mod n
    while (low < threshold) {
      product = Wide{engine_()} * range;
      low = static_cast<std::uint64_t>(product);
    }
  }
  return static_cast<int>(product >> 64);
}

TRandom& ProgramRandom() {
  static TRandom program{std::random_device{}()};
  return program;
}

void Randomize() { ProgramRandom().SeedFromClock(); }

int Random(int n) { return ProgramRandom().Below(n); }
