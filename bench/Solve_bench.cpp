// The solver on every puzzle: each benchmark solves the same 101 seeded
// new games (scrambled with the data file's settings, as the program
// scrambles them) with Solve, the final answer, and reports, as counters:
//   median_ms, worst_ms  solve time per game; the first game of a puzzle
//                        also makes its tables (first_ms);
//   median_steps         the answers' length, in single steps;
//   scramble_steps       the median number of single steps the scrambles
//                        made, and steps_ratio, the first over the second;
//   peak_rss_mb          the process's peak resident memory so far.
// Every answer is replayed on the board and must solve it.
//   gyrandel_bench --benchmark_filter=BM_Solve
#include "Solve_bench.h"

#include "model/BoardKinds.h"
#include "model/Scrambler.h"
#include "solver/Solver.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include <sys/resource.h>

namespace {

constexpr int Games = 101;

template <typename T> T Median(std::vector<T> values) {
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2),
                   values.end());
  return values[values.size() / 2];
}

double PeakResidentMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

void BM_Solve(benchmark::State& state, int kind, int level) {
  std::vector<double> milliseconds;
  std::vector<int> lengths, scrambles;
  for (auto _ : state) {
    TRandom random(20261216 + static_cast<std::uint64_t>(kind * 10 + level));
    for (int game = 0; game < Games; ++game) {
      const auto board = CreateBoard(kind, level, false);
      scrambles.push_back(Scramble(*board, Gyre::RNDCOEFICIENT, Gyre::RNDPERCENT, random));
      const TPosition position = CapturePosition(*board);
      const auto start = std::chrono::steady_clock::now();
      const auto steps = Solve(position);
      milliseconds.push_back(
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
              .count());
      if (!steps) {
        state.SkipWithError("a game was not solved");
        return;
      }
      for (const TSolveStep& step : *steps) {
        TBtn* centre = board->CentreAt(step.Row, step.Col);
        if (step.Advance)
          centre->Advance();
        else
          centre->Retreat();
      }
      if (!board->IsSolved()) {
        state.SkipWithError("an answer did not solve its game");
        return;
      }
      lengths.push_back(static_cast<int>(steps->size()));
    }
  }
  state.counters["first_ms"] = milliseconds.front();
  state.counters["median_ms"] = Median(milliseconds);
  state.counters["worst_ms"] = *std::max_element(milliseconds.begin(), milliseconds.end());
  state.counters["median_steps"] = Median(lengths);
  state.counters["scramble_steps"] = Median(scrambles);
  state.counters["steps_ratio"] = static_cast<double>(Median(lengths)) / Median(scrambles);
  state.counters["peak_rss_mb"] = PeakResidentMegabytes();
}

} // namespace

void RegisterSolveBenchmarks() {
  for (int kind = 1; kind <= KindCount; ++kind)
    for (int level = 1; level <= LevelCount; ++level)
      benchmark::RegisterBenchmark(
          ("BM_Solve/" + std::to_string(kind) + "/" + std::to_string(level)).c_str(), BM_Solve,
          kind, level)
          ->Iterations(1)
          ->Unit(benchmark::kMillisecond);
}
