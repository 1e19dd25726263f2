// solver_answers: the solver's answers to games, as text that two builds
// can be compared by.
//   solver_answers DATAFILE [GAME NUMBER...]
// For each game (by default a fixed list covering every puzzle) it prints
// the quick answer and the final one, turn by turn. The boards are laid out
// with the scramble settings of the enciphered data file DATAFILE. Two
// builds of the program, with any compiler and standard library, must print
// the same text: the par and the shown moves of a game number are the same
// everywhere.
#include "model/Board.h"
#include "model/BoardKinds.h"
#include "session/GameNumber.h"
#include "solver/Solver.h"
#include "store/DataFile.h"

#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace {

// Two seeds per puzzle, one low and one high, so that every kind at every
// level is met with more than one scramble.
std::vector<TGameNumber> FixedGames() {
  std::vector<TGameNumber> games;
  for (int kind = 1; kind <= KindCount; ++kind)
    for (int level = 1; level <= LevelCount; ++level)
      for (std::uint32_t seed : {7u + static_cast<std::uint32_t>(kind * 10 + level), 654321u})
        games.push_back({kind, level, seed});
  return games;
}

void PrintAnswer(const char* stage, const std::optional<std::vector<TSolveStep>>& answer) {
  std::cout << "  " << stage;
  if (!answer) {
    std::cout << " none\n";
    return;
  }
  std::cout << ' ' << answer->size() << ':';
  for (const TSolveStep& step : *answer)
    std::cout << ' ' << step.Row << ',' << step.Col << (step.Advance ? '+' : '-');
  std::cout << '\n';
}

} // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: solver_answers DATAFILE [GAME NUMBER...]\n";
    return 2;
  }
  const TEncriptor settings(argv[1], true);
  if (!settings.Loaded()) {
    std::cerr << "solver_answers: cannot read " << argv[1] << '\n';
    return 1;
  }
  const int coefficient = settings.ReadInteger("RNDCOEFICIENT");
  const int percent = settings.ReadInteger("RNDPERCENT");

  std::vector<TGameNumber> games;
  for (int i = 2; i < argc; ++i) {
    const TGameNumberRead read = ReadGameNumber(argv[i]);
    if (!read.Number) {
      std::cerr << "solver_answers: not a game number: " << argv[i] << '\n';
      return 2;
    }
    games.push_back(*read.Number);
  }
  if (games.empty()) games = FixedGames();

  for (const TGameNumber& game : games) {
    const auto board = LayOutGame(game, coefficient, percent);
    std::optional<std::vector<TSolveStep>> quick;
    const auto final = Solve(CapturePosition(*board), {},
                             [&](const std::vector<TSolveStep>& first) { quick = first; });
    std::cout << FormatGameNumber(game) << '\n';
    PrintAnswer("quick", quick);
    PrintAnswer("final", final);
  }
  return 0;
}
