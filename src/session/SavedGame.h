#pragma once
// A game as it is written to a file: plain, versioned text that a person
// can read and another program can write (docs/SAVED-GAMES.md). It holds
// the position itself, not only a game number, so it never depends on the
// scramble settings. Reading checks everything before the caller changes
// anything: the layout of the text, the size, the puzzle, the starting
// position (its colours and whether turns can reach it), every turn of the
// history and the counts; a fault names its line.
#include "model/MoveHistory.h"
#include "model/Turn.h"
#include "session/GameNumber.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// One step of a game's history: a turn, or a restart that put the board
// back to its starting position (model/MoveHistory.h).
using TSavedStep = THistoryStep;

struct TSavedGame {
  int Kind = 1;
  int Level = 1;
  // The number of a scrambled game when it has one.
  std::optional<TGameNumber> Number;
  // The picture set the game was shown with (0..3).
  int Pictures = 0;
  // The starting position: the colour of every cell in reading order,
  // rows x columns of the puzzle's grid.
  std::vector<int> Start;
  // The history in the order the steps were made; Steps[0 .. Place) are
  // done, the rest were taken back and can be redone, the next first.
  std::vector<TSavedStep> Steps;
  int Place = 0;
  // The move count shown: the turns done since the start or the latest
  // restart done.
  int MoveCount = 0;
  // The player's own moves toward the one-time hint.
  int HintTurns = 0;
  // The game clock's playing time in milliseconds.
  std::int64_t PlayingTime = 0;
  // The length of the solver's way from the start, once it was known.
  std::optional<int> Par;
  // Show a move or Solve was used.
  bool Helped = false;

  friend bool operator==(const TSavedGame&, const TSavedGame&) = default;
};

// The most steps a history may hold.
inline constexpr int MaxSavedSteps = 100000;
// The longest playing time a file holds: 100 days in milliseconds.
inline constexpr std::int64_t MaxSavedPlayingTime = 100LL * 24 * 60 * 60 * 1000;
// The largest file read; a saved game of thousands of turns is far below,
// and one of MaxSavedSteps steps (22 bytes a line at most) still fits.
inline constexpr std::size_t MaxSavedGameSize = 1u << 22;

std::string WriteSavedGame(const TSavedGame& game);

// Why a text is not a game this program can open.
enum class TSavedGameFault {
  NotAGame,     // another program's file: the first line is not ours
  NewerFormat,  // a later version of the format
  TooLarge,     // over MaxSavedGameSize
  Truncated,    // ends before the game does
  BadLine,      // a line that is not what the format has there
  NoSuchPuzzle, // kind or level names no puzzle
  BadNumber,    // a game number that is not one, or not of this puzzle
  WrongColours, // the starting position has the wrong colours for the board
  Unreachable,  // no turns lead from the solved board to it
  BadTurn,      // a turn that names no working centre
  BadCount,     // place, move count or hint count out of range or wrong
};

struct TSavedGameError {
  TSavedGameFault Fault = TSavedGameFault::NotAGame;
  int Line = 0;       // 1-based; 0 when the fault is the whole file's
  std::string Detail; // the offending text, shortened, for the message
};

std::variant<TSavedGame, TSavedGameError> ReadSavedGame(std::string_view text);
