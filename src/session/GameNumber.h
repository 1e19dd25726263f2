#pragma once
// Game numbers: a short text that lays out exactly the same starting board
// anywhere, so that a game can be read out, shared and played again. It
// names the puzzle (kind and level) and the seed of the scramble, and ends
// in a check digit, so that the usual slips in typing it are caught instead
// of giving another board (FormatGameNumber says which):
// "4-2-58213-8" is kind 4, level 2, game 58213, check 8.
//
// The board a number gives depends on the scramble settings of the data
// file (RNDCOEFICIENT, RNDPERCENT), which every copy of the game ships
// alike; a saved game holds the position itself and does not.
#include "model/Board.h"
#include "model/Random.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct TGameNumber {
  int Kind = 1;           // 1..8
  int Level = 1;          // 1..3
  std::uint32_t Seed = 1; // 1..MaxGameSeed

  friend bool operator==(const TGameNumber&, const TGameNumber&) = default;
};

inline constexpr std::uint32_t MaxGameSeed = 999999;

// "kind-level-seed-check", the seed without leading zeros. The check is
// the Damm check digit of eight digits: the kind, the level and the seed
// written with six (leading zeros), so 4-2-58213 folds "42058213".
//
// What it catches in a number as typed: any one digit typed wrong, and any
// two neighbouring digits swapped within the game's part or across the
// first or the last dash. A swap across the dash between the size and the
// game can give another valid number (1-1-30-1 and 1-3-10-1 are both
// games): the zeros folded in front of a short seed stand between the two
// digits, so for the check they are no neighbours. The digit is not changed
// for that: every number already given out must stay valid.
std::string FormatGameNumber(const TGameNumber& number);

// What is wrong with a text read as a game number.
enum class TGameNumberFault {
  None,
  Shape,  // not four parts of digits joined by dashes
  Puzzle, // the first part names no puzzle (1..8)
  Size,   // the second names no size (1..3)
  Game,   // the third is not 1..MaxGameSeed
  Check,  // the check digit does not match: mistyped
};

struct TGameNumberRead {
  std::optional<TGameNumber> Number; // set when Fault is None
  TGameNumberFault Fault = TGameNumberFault::None;
};

// Reads a number as a player types or pastes it: spaces around it and
// around the dashes are allowed, leading zeros in the first three parts
// too, and the dashes may be typeset ones (hyphen, non-breaking hyphen,
// figure dash, en dash, em dash, minus sign, small or full-width
// hyphen-minus) as a pasted text brings them. The text is UTF-8. The check
// is one digit: "07" is taken for a slip, not for 7.
TGameNumberRead ReadGameNumber(std::string_view text);

// A seed for a new game, 1..MaxGameSeed, drawn from `random`.
std::uint32_t DrawGameSeed(TRandom& random);

// The game's starting board: the puzzle's solved board scrambled from the
// seed with the given scramble settings (as stored in the data file).
std::unique_ptr<TBoard> LayOutGame(const TGameNumber& number, int coefficient, int percent);
