#include "session/GameNumber.h"

#include "model/BoardKinds.h"
#include "model/Scrambler.h"
#include "text/WholeNumber.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

namespace {

// Damm's quasigroup of order 10: folding the digits through it gives a
// check digit that catches every single wrong digit and every swap of two
// neighbouring digits of what it folds, the typist's two usual slips. What
// a player types is not quite what it folds (see SeedDigits), so the
// promise for a typed number is narrower: GameNumber.h states it.
constexpr std::array<std::array<int, 10>, 10> DammTable = {{
    {0, 3, 1, 7, 5, 9, 8, 6, 4, 2},
    {7, 0, 9, 2, 1, 5, 4, 8, 6, 3},
    {4, 2, 0, 6, 8, 7, 1, 3, 5, 9},
    {1, 7, 5, 0, 9, 8, 3, 4, 2, 6},
    {6, 1, 2, 3, 0, 4, 5, 9, 7, 8},
    {3, 6, 7, 4, 2, 0, 9, 5, 8, 1},
    {5, 8, 6, 9, 7, 2, 0, 1, 3, 4},
    {8, 9, 4, 5, 3, 6, 2, 0, 1, 7},
    {9, 4, 3, 8, 6, 1, 7, 2, 0, 5},
    {2, 5, 8, 1, 4, 3, 6, 7, 9, 0},
}};

// The seed is folded in with all six of its digits. Leading zeros typed in
// a part still change nothing, since the parts are read as numbers first;
// and a slip that turns the seed's first digit into a 0 stays one wrong
// digit of the same eight, which the check always catches (with the seed
// folded without its zeros it would be a dropped digit, which it does not).
constexpr int SeedDigits = 6;

int CheckDigit(int kind, int level, std::uint32_t seed) {
  const std::string seedText = std::to_string(seed);
  const std::string digits =
      std::to_string(kind) + std::to_string(level) +
      std::string(SeedDigits - std::min<std::size_t>(SeedDigits, seedText.size()), '0') + seedText;
  int interim = 0;
  for (char digit : digits)
    interim = DammTable[static_cast<std::size_t>(interim)][static_cast<std::size_t>(digit - '0')];
  return interim;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsSpace(text.front()))
    text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back()))
    text.remove_suffix(1);
  return text;
}

// The value of a part of digits; a part too long for any valid value is
// answered as one that is out of every range.
long long PartValue(std::string_view digits) {
  return ParseWhole<std::uint32_t>(digits).value_or(std::numeric_limits<std::uint32_t>::max());
}

// The dashes a number may come with when it is pasted from a text that a
// word processor or a web page has set: hyphen, non-breaking hyphen, figure
// dash, en dash, em dash, minus sign, small and full-width hyphen-minus.
constexpr std::string_view TypesetDashes[] = {
    "\u2010", "\u2011", "\u2012", "\u2013", "\u2014", "\u2212", "\uFE63", "\uFF0D",
};

// The text with each of those written as the plain '-'.
std::string WithPlainDashes(std::string_view text) {
  std::string plain;
  plain.reserve(text.size());
  while (!text.empty()) {
    const auto dash = std::find_if(std::begin(TypesetDashes), std::end(TypesetDashes),
                                   [&](std::string_view d) { return text.starts_with(d); });
    if (dash != std::end(TypesetDashes)) {
      plain += '-';
      text.remove_prefix(dash->size());
    } else {
      plain += text.front();
      text.remove_prefix(1);
    }
  }
  return plain;
}

} // namespace

std::string FormatGameNumber(const TGameNumber& number) {
  return std::to_string(number.Kind) + "-" + std::to_string(number.Level) + "-" +
         std::to_string(number.Seed) + "-" +
         std::to_string(CheckDigit(number.Kind, number.Level, number.Seed));
}

TGameNumberRead ReadGameNumber(std::string_view typed) {
  const std::string plain = WithPlainDashes(typed);
  std::vector<std::string_view> parts;
  std::string_view text = Trimmed(plain);
  for (;;) {
    const std::size_t dash = text.find('-');
    parts.push_back(Trimmed(text.substr(0, dash)));
    if (dash == std::string_view::npos) break;
    text.remove_prefix(dash + 1);
  }
  if (parts.size() != 4) return {std::nullopt, TGameNumberFault::Shape};
  for (std::string_view part : parts)
    if (part.empty() || !std::all_of(part.begin(), part.end(), IsDigit))
      return {std::nullopt, TGameNumberFault::Shape};

  const long long kind = PartValue(parts[0]);
  const long long level = PartValue(parts[1]);
  const long long seed = PartValue(parts[2]);
  if (kind < 1 || kind > KindCount) return {std::nullopt, TGameNumberFault::Puzzle};
  if (level < 1 || level > LevelCount) return {std::nullopt, TGameNumberFault::Size};
  if (seed < 1 || seed > MaxGameSeed) return {std::nullopt, TGameNumberFault::Game};
  // The check is one digit: a second one is a slip too (the seed's last
  // digit moved past the dash, say), not a leading zero to overlook.
  const TGameNumber number{static_cast<int>(kind), static_cast<int>(level),
                           static_cast<std::uint32_t>(seed)};
  if (parts[3].size() != 1 ||
      parts[3][0] - '0' != CheckDigit(number.Kind, number.Level, number.Seed))
    return {std::nullopt, TGameNumberFault::Check};
  return {number, TGameNumberFault::None};
}

std::uint32_t DrawGameSeed(TRandom& random) {
  return static_cast<std::uint32_t>(random.Below(static_cast<int>(MaxGameSeed))) + 1;
}

namespace {

// SplitMix64: neighbouring seeds give unrelated generator states. Seeded
// directly, games 41 and 42 would start the linear congruential generator
// from states 1 apart, which stay a fixed distance apart forever after, so
// their draws, and their boards, would be related.
std::uint64_t SplitMix64(std::uint64_t x) {
  x += 0x9E3779B97F4A7C15ULL;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
  return x ^ (x >> 31);
}

} // namespace

std::unique_ptr<TBoard> LayOutGame(const TGameNumber& number, int coefficient, int percent) {
  auto board = CreateBoard(number.Kind, number.Level, false);
  TRandom random(SplitMix64(number.Seed));
  ::Scramble(*board, coefficient, percent, random);
  return board;
}
