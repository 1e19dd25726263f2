// Timings of a new game's scramble for every puzzle, and of a single turn; the
// solver's, registered here too, are in Solve_bench.cpp.
//   gyrandel_bench [--data_file=PATH] [Google Benchmark options]
// The scrambling settings come from the data file (the shipped Gyre.dat by
// default), read the way the program reads them at start-up. The scrambles
// are seeded, so that every run times the same games.
#include "Solve_bench.h"

#include "model/BoardKinds.h"
#include "model/Scrambler.h"
#include "store/Catalogue.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <iostream>
#include <string>
#include <vector>

namespace {

// One new game: the solved board of the puzzle, wired and scrambled. One
// generator serves all iterations, so that they time different games.
void BM_Scramble(benchmark::State& state, int kind, int level) {
  TRandom random(20261216);
  for (auto _ : state) {
    auto board = CreateBoard(kind, level, false);
    Scramble(*board, Gyre::RNDCOEFICIENT, Gyre::RNDPERCENT, random);
    benchmark::DoNotOptimize(board.get());
  }
}

// One turn of an 8-cell ring (a wide ring of the level 1 rect board).
void BM_Advance8(benchmark::State& state) {
  TRectBoard board(1, false);
  TBtn& centre = *board.CentreAt(1, 2);
  if (centre.Ring.size() != 8) {
    state.SkipWithError("the centre does not have an 8-cell ring");
    return;
  }
  for (auto _ : state) {
    centre.Advance();
    benchmark::ClobberMemory();
  }
}

// Takes --data_file=PATH out of the arguments, if given.
std::string DataFile(int& argc, char** argv) {
  std::string path = std::string(GYRE_SHARE_DIR) + "/" + Gyre::DataFileName;
  const char* flag = "--data_file=";
  std::vector<char*> rest;
  for (int i = 0; i < argc; ++i) {
    if (i > 0 && std::strncmp(argv[i], flag, std::strlen(flag)) == 0)
      path = argv[i] + std::strlen(flag);
    else
      rest.push_back(argv[i]);
  }
  argc = static_cast<int>(rest.size());
  for (int i = 0; i < argc; ++i)
    argv[i] = rest[static_cast<std::size_t>(i)];
  return path;
}

} // namespace

int main(int argc, char** argv) {
  const std::string dataFile = DataFile(argc, argv);
  if (!Gyre::OpenStoreAndCatalogue(dataFile)) {
    std::cerr << "gyrandel_bench: " << dataFile << " is missing or not a valid data file\n";
    return 1;
  }
  benchmark::AddCustomContext("data_file", dataFile);
  benchmark::AddCustomContext("RNDPERCENT", std::to_string(Gyre::RNDPERCENT));
  benchmark::AddCustomContext("RNDCOEFICIENT", std::to_string(Gyre::RNDCOEFICIENT));

  for (int kind = 1; kind <= KindCount; ++kind)
    for (int level = 1; level <= LevelCount; ++level)
      benchmark::RegisterBenchmark(
          ("BM_Scramble/" + std::to_string(kind) + "/" + std::to_string(level)).c_str(),
          BM_Scramble, kind, level)
          ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("BM_Advance8", BM_Advance8);
  RegisterSolveBenchmarks();
  RegisterSolveQualityBenchmarks();

  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  Gyre::Store.reset();
  return 0;
}
