// The cost of keeping one change of the game in progress (a turn made, a
// turn undone), in a game of a few steps and in one of the longest
// history a saved game holds: the journal makes them the same. The game is
// written whole again once the journal has grown to the game file's size
// (8 KiB at least), that is after game_bytes / line_bytes changes;
// BM_KeepGame times that write, so its share in each change is its time
// divided by that count.
// The folder is the system's temporary one ($TMPDIR): point it at the
// disk the player's folder is on to time the disk's syncs too.
#include "model/Board.h"
#include "session/SavedGame.h"
#include "store/GameJournal.h"
#include "store/GameKeeper.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

namespace fs = std::filesystem;

namespace {

// A game of the hexagon's small puzzle from its solved board with `steps`
// turns of one centre, made by the player; none of them undone.
TSavedGame GameOf(int steps) {
  TSavedGame game;
  game.Kind = 5;
  game.Level = 1;
  const TGridSize grid = GridSize(game.Level);
  for (int r = 1; r <= grid.Rows; ++r)
    for (int c = 1; c <= grid.Cols; ++c)
      game.Start.push_back(r);
  for (int i = 0; i < steps; ++i)
    game.Steps.push_back({false, {2, 2, i % 2 == 0}, TMover::Player});
  game.Place = game.MoveCount = steps;
  return game;
}

// A player's folder of its own, removed with what is in it.
struct TFolder {
  TFolder()
      : Path(fs::temp_directory_path() /
             ("gyrandel-bench-" + std::to_string(std::random_device()()))) {
    fs::create_directories(Path);
  }
  ~TFolder() { fs::remove_all(Path); }
  fs::path Path;
};

void BM_KeepChange(benchmark::State& state) {
  const TFolder folder;
  TGameKeeper keeper(folder.Path.string());
  std::string failure = keeper.ClaimGame(false).Failure;
  if (failure.empty()) failure = keeper.KeepGame(GameOf(static_cast<int>(state.range(0))));
  if (!failure.empty()) {
    state.SkipWithError(failure.c_str());
    return;
  }
  TKeptChange made, undone;
  made.What = TKeptChange::TWhat::Made;
  made.Turn = {2, 4, true};
  undone.What = TKeptChange::TWhat::Undone;
  bool undo = false;
  for (auto _ : state) {
    failure = keeper.KeepChange(undo ? undone : made);
    if (!failure.empty()) {
      state.SkipWithError(failure.c_str());
      return;
    }
    undo = !undo;
  }
  state.counters["game_bytes"] = static_cast<double>(fs::file_size(keeper.GameFile()));
  state.counters["line_bytes"] =
      static_cast<double>(JournalLine(made).size() + JournalLine(undone).size()) / 2;
}

// The game written whole: a new game, one opened or brought back, and now
// and then the game kept with the changes since.
void BM_KeepGame(benchmark::State& state) {
  const TFolder folder;
  TGameKeeper keeper(folder.Path.string());
  std::string failure = keeper.ClaimGame(false).Failure;
  const TSavedGame game = GameOf(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    if (failure.empty()) failure = keeper.KeepGame(game);
    if (!failure.empty()) {
      state.SkipWithError(failure.c_str());
      return;
    }
  }
}

} // namespace

BENCHMARK(BM_KeepChange)->Arg(10)->Arg(MaxSavedSteps)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeepGame)->Arg(10)->Arg(MaxSavedSteps)->Unit(benchmark::kMicrosecond);
