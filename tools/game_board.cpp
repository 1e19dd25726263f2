// game_board: a game's board as this build lays it out or reads it, as one
// line of JSON, so that another build of the core (the web build, run
// under node) can be compared with this one.
//   game_board DATAFILE number GAME-NUMBER
//     {"kind":..,"level":..,"rows":..,"cols":..,"colours":[..],"par":..}
//     the starting board the number lays out with the scramble settings of
//     the enciphered data file DATAFILE, and its par (null when none)
//   game_board DATAFILE file SAVED-GAME
//     {"kind":..,"level":..,"number":"..","start":[..],"colours":[..],
//      "steps":..,"place":..,"moveCount":..}
//     the saved game as the desktop's reader reads it: its start, the
//     board after the steps done, the history's length and place
//   game_board DATAFILE partime GAME-NUMBER
//     {"par":..,"firstMs":..,"againMs":..}
//     the par of the number's start and how long this build took for it,
//     the first time (the solver's tables for the puzzle made) and again
//     (for the web build's speed benchmark)
//   game_board DATAFILE write GAME-NUMBER TURNS DONE OUT
//     writes the game the number lays out, with the history TURNS ("r,c,L"
//     or "r,c,R" separated by ";") of which the first DONE are done and the
//     rest taken back, to the file OUT as the desktop game saves it
// A game that does not read prints the reason and exits with 1.
#include "model/BoardKinds.h"
#include "session/GameNumber.h"
#include "session/Par.h"
#include "solver/Solver.h"
#include "store/Catalogue.h"
#include "store/GameFile.h"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace {

std::string List(const std::vector<int>& values) {
  std::string text = "[";
  for (std::size_t i = 0; i < values.size(); ++i)
    text += (i ? "," : "") + std::to_string(values[i]);
  return text + "]";
}

int Number(const std::string& text) {
  const TGameNumberRead read = ReadGameNumber(text);
  if (!read.Number) {
    std::cerr << "game_board: not a game number: " << text << '\n';
    return 1;
  }
  const auto board = LayOutGame(*read.Number, Gyre::RNDCOEFICIENT, Gyre::RNDPERCENT);
  const auto par = ParOf(CapturePosition(*board));
  std::cout << "{\"kind\":" << read.Number->Kind << ",\"level\":" << read.Number->Level
            << ",\"rows\":" << board->RowCount << ",\"cols\":" << board->ColCount
            << ",\"colours\":" << List(board->Colours())
            << ",\"par\":" << (par ? std::to_string(*par) : "null") << "}\n";
  return 0;
}

int ParTime(const std::string& text) {
  const TGameNumberRead read = ReadGameNumber(text);
  if (!read.Number) {
    std::cerr << "game_board: not a game number: " << text << '\n';
    return 1;
  }
  const TPosition start =
      CapturePosition(*LayOutGame(*read.Number, Gyre::RNDCOEFICIENT, Gyre::RNDPERCENT));
  std::optional<int> par;
  const auto timed = [&] {
    const auto t0 = std::chrono::steady_clock::now();
    par = ParOf(start);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  };
  const double first = timed();
  const double again = timed();
  std::cout << "{\"par\":" << (par ? std::to_string(*par) : "null") << ",\"firstMs\":" << first
            << ",\"againMs\":" << again << "}\n";
  return 0;
}

int File(const std::string& path) {
  const TGameFileRead read = ReadSavedGameFile(path);
  const auto* game = std::get_if<TSavedGame>(&read);
  if (!game) {
    std::cerr << "game_board: " << ReadFailureText(read) << '\n';
    return 1;
  }
  const auto board = CreateBoard(game->Kind, game->Level, false);
  board->SetColours(game->Start);
  for (int i = 0; i < game->Place; ++i) {
    const TSavedStep& step = game->Steps[i];
    if (step.Restart)
      board->SetColours(game->Start);
    else
      Play(*board, step.Turn);
  }
  std::cout << "{\"kind\":" << game->Kind << ",\"level\":" << game->Level << ",\"number\":\""
            << (game->Number ? FormatGameNumber(*game->Number) : "")
            << "\",\"start\":" << List(game->Start) << ",\"colours\":" << List(board->Colours())
            << ",\"steps\":" << game->Steps.size() << ",\"place\":" << game->Place
            << ",\"moveCount\":" << game->MoveCount << "}\n";
  return 0;
}

// "2,3,R;1,1,L": the turns of a history, R for the right button's.
std::vector<TTurn> TurnsOf(const std::string& text) {
  std::vector<TTurn> turns;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = std::min(text.find(';', at), text.size());
    const std::string one = text.substr(at, end - at);
    const std::size_t a = one.find(','), b = one.rfind(',');
    turns.push_back({std::stoi(one.substr(0, a)), std::stoi(one.substr(a + 1, b - a - 1)),
                     one.substr(b + 1) == "R"});
    at = end + 1;
  }
  return turns;
}

int Write(const std::string& number, const std::string& turns, int done, const std::string& out) {
  const TGameNumberRead read = ReadGameNumber(number);
  if (!read.Number) {
    std::cerr << "game_board: not a game number: " << number << '\n';
    return 1;
  }
  const auto board = LayOutGame(*read.Number, Gyre::RNDCOEFICIENT, Gyre::RNDPERCENT);
  TSavedGame game;
  game.Kind = read.Number->Kind;
  game.Level = read.Number->Level;
  game.Number = read.Number;
  game.Start = board->Colours();
  for (const TTurn& turn : TurnsOf(turns))
    game.Steps.push_back({false, turn, TMover::Player});
  game.Place = done;
  game.MoveCount = done;
  game.HintTurns = done;
  game.PlayingTime = 61000;
  game.Par = ParOf(CapturePosition(*board));
  const std::string failure = WriteSavedGameFile(out, game);
  if (!failure.empty()) {
    std::cerr << "game_board: " << failure << '\n';
    return 1;
  }
  return 0;
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 4 && argc != 7) {
    std::cerr << "usage: game_board DATAFILE number GAME-NUMBER\n"
                 "       game_board DATAFILE file SAVED-GAME\n"
                 "       game_board DATAFILE partime GAME-NUMBER\n"
                 "       game_board DATAFILE write GAME-NUMBER TURNS DONE OUT\n";
    return 2;
  }
  if (!Gyre::OpenStoreAndCatalogue(argv[1])) {
    std::cerr << "game_board: cannot read " << argv[1] << '\n';
    return 1;
  }
  const std::string mode = argv[2];
  if (mode == "number" && argc == 4) return Number(argv[3]);
  if (mode == "file" && argc == 4) return File(argv[3]);
  if (mode == "partime" && argc == 4) return ParTime(argv[3]);
  if (mode == "write" && argc == 7) return Write(argv[3], argv[4], std::stoi(argv[5]), argv[6]);
  std::cerr << "game_board: unknown mode " << mode << '\n';
  return 2;
}
