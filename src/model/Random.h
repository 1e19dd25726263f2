#pragma once
// The model's pseudo-random source. A scramble draws from a TRandom that
// it is handed, so that a seeded one replays the same game; the program
// itself draws from its one clock-seeded instance.
#include <cstdint>
#include <random>

class TRandom {
public:
  explicit TRandom(std::uint64_t seed) : engine_(seed) {}

  // Reseeds from the clock, so that every game differs.
  void SeedFromClock();

  // A uniformly drawn integer in 0 .. n - 1; 0 when n is 0 or less.
  int Below(int n);

private:
  // A scramble reseeds and then draws a few thousand small numbers, so the
  // generator must seed in one step and draw in a few cycles: a 64-bit
  // linear congruential generator with Knuth's MMIX constants. Its full
  // 64-bit range lets Below scale by one multiplication and take the
  // well-mixed high bits, without a division per draw. The engine's steps
  // are fixed by the C++ standard, and Below is our own, so a seed draws
  // the same numbers with any compiler and library.
  using Engine = std::linear_congruential_engine<std::uint64_t, 6364136223846793005ULL,
                                                 1442695040888963407ULL, 0>;
  Engine engine_;
};

// The program's one generator (the piece pictures, a new game's scramble).
TRandom& ProgramRandom();

// ProgramRandom().SeedFromClock().
void Randomize();

// ProgramRandom().Below(n).
int Random(int n);
