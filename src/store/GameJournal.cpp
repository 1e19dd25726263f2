/*
 * Turns kept changes into journal text and back. Hashes tie the two directions together: the
 * header carries one of the whole game's text, and each change's line ends with one of the words
 * before it. ReadJournal matches the header first, then reads line by line and stops at the first
 * that fails. The writer and the reader share the word table and the order of the fields, so a
 * change to one needs the same change in the other.
 */
#include "store/GameJournal.h"

#include "text/WholeNumber.h"

#include <array>
#include <optional>

namespace {

constexpr std::string_view Signature = "Gyrandel kept game journal 1";

// JournalLine picks a word by the enum's value and ReadJournalLine casts the index back, so the
// order here must stay that of TKeptChange::TWhat.
constexpr std::array<std::string_view, 5> WhatWords = {"made", "restart", "undo", "redo",
                                                       "figures"};

// Fills from the right, four bits a digit, and keeps leading zeros: 0x2f in 8 digits gives
// 0000002f.
std::string Hex(std::uint64_t value, int digits) {
  static constexpr char Digits[] = "0123456789abcdef";
  std::string text(static_cast<std::size_t>(digits), '0');
  for (int i = digits - 1; i >= 0; --i, value >>= 4)
    text[static_cast<std::size_t>(i)] = Digits[value & 0xF];
  return text;
}

// Two spaces in a row give an empty word between them, so a doubled space shifts the word count
// instead of passing unnoticed.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  while (!line.empty()) {
    const std::size_t space = line.find(' ');
    words.push_back(line.substr(0, space));
    if (space == std::string_view::npos) break;
    line.remove_prefix(space + 1);
  }
  return words;
}

// The whole word as a number of type T, digits with an optional minus only.
template <typename T> bool ReadNumber(std::string_view word, T& value) {
  const std::optional<T> read = ParseWhole<T>(word);
  if (read) value = *read;
  return read.has_value();
}

} // namespace

std::uint64_t TextHash64(std::string_view text) {
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  for (const char c : text) {
    // Without the cast, a byte above 127 would be sign-extended where char is signed, and the hash
    // would differ between platforms.
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3ULL;
  }
  return hash;
}

std::uint32_t TextHash32(std::string_view text) {
  std::uint32_t hash = 0x811c9dc5U;
  for (const char c : text) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x01000193U;
  }
  return hash;
}

std::string JournalHeader(std::string_view gameText) {
  return std::string(Signature) + " " + Hex(TextHash64(gameText), 16) + "\n";
}

std::string JournalLine(const TKeptChange& change) {
  std::string line(WhatWords[static_cast<std::size_t>(change.What)]);
  if (change.What == TKeptChange::TWhat::Made) {
    line += " " + std::to_string(change.Turn.Row) + " " + std::to_string(change.Turn.Col);
    line += change.Turn.Advance ? " right" : " left";
    line += change.By == TMover::Solver ? " solver" : " player";
  }
  line += " " + std::to_string(change.HintTurns) + " " + std::to_string(change.PlayingTime);
  line += change.Par ? " " + std::to_string(*change.Par) : std::string(" none");
  line += change.Helped ? " yes" : " no";
  // The hash covers the line as it stands before this append, so neither the space nor the line
  // end counts; the reader hashes the same stretch.
  line += " " + Hex(TextHash32(line), 8) + "\n";
  return line;
}

std::optional<TKeptChange> ReadJournalLine(std::string_view line) {
  const std::size_t lastSpace = line.rfind(' ');
  if (lastSpace == std::string_view::npos) return std::nullopt;
  const std::string_view text = line.substr(0, lastSpace);
  if (line.substr(lastSpace + 1) != Hex(TextHash32(text), 8)) return std::nullopt;

  const std::vector<std::string_view> words = Words(text);
  TKeptChange change;
  std::size_t at = 1;
  std::size_t what = 0;
  while (what < WhatWords.size() && WhatWords[what] != words.front())
    ++what;
  if (what == WhatWords.size()) return std::nullopt;
  change.What = static_cast<TKeptChange::TWhat>(what);
  const bool made = change.What == TKeptChange::TWhat::Made;
  // A made change has nine words: its kind, row, column, direction and mover, then the four
  // figures that the other kinds carry alone after their kind. Checking the count here keeps each
  // index below in range: `at` is 5 or 1, so at + 3 is the last word, 8 or 4.
  if (words.size() != (made ? 9u : 5u)) return std::nullopt;
  if (made) {
    if (!ReadNumber(words[1], change.Turn.Row) || !ReadNumber(words[2], change.Turn.Col))
      return std::nullopt;
    if (words[3] != "left" && words[3] != "right") return std::nullopt;
    change.Turn.Advance = words[3] == "right";
    if (words[4] != "player" && words[4] != "solver") return std::nullopt;
    change.By = words[4] == "solver" ? TMover::Solver : TMover::Player;
    at = 5;
  }
  if (!ReadNumber(words[at], change.HintTurns) || !ReadNumber(words[at + 1], change.PlayingTime))
    return std::nullopt;
  if (words[at + 2] != "none") {
    int par = 0;
    if (!ReadNumber(words[at + 2], par)) return std::nullopt;
    change.Par = par;
  }
  if (words[at + 3] != "yes" && words[at + 3] != "no") return std::nullopt;
  change.Helped = words[at + 3] == "yes";
  return change;
}

TJournalRead ReadJournal(std::string_view journal, std::string_view gameText) {
  TJournalRead read;
  const std::size_t headerEnd = journal.find('\n');
  if (headerEnd == std::string_view::npos) return read;
  const std::string header = JournalHeader(gameText);
  // A header for another game leaves Follows and Damaged both false and the changes empty.
  if (journal.substr(0, headerEnd + 1) != header) return read;
  read.Follows = true;
  journal.remove_prefix(headerEnd + 1);
  while (!journal.empty()) {
    // A line without its line end was cut short while it was written.
    const std::size_t end = journal.find('\n');
    const auto change =
        end == std::string_view::npos ? std::nullopt : ReadJournalLine(journal.substr(0, end));
    if (!change) {
      read.Damaged = true;
      break;
    }
    read.Changes.push_back(*change);
    journal.remove_prefix(end + 1);
  }
  return read;
}
