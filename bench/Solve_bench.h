#pragma once
// The solver's benchmarks (bench/Solve_bench.cpp), registered by the
// benchmark program's main once the data file's settings are loaded.
#include <benchmark/benchmark.h>

void RegisterSolveBenchmarks();
// The answers' length on walk and random positions (bench/SolveQuality_bench.cpp).
void RegisterSolveQualityBenchmarks();
