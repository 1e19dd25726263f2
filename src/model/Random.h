#pragma once
// The program's one pseudo-random generator.

// Reseeds the generator from the clock, so that every game differs.
void Randomize();

// A uniformly drawn integer in 0 .. n - 1; 0 when n is 0 or less.
int Random(int n);
