#pragma once
// The journal of the game kept for the next start: the changes made since
// the game was last written whole, one short line each, appended as they
// come (docs/SAVED-GAMES.md, "The game kept for the next start").
//
// The first line names the whole game it follows by a hash of that file's
// text, so that a journal left over from an earlier game (the new game was
// written, the process died before the journal was begun again) is never
// applied to another game. Each change's line ends with a check of its
// text: a line cut short by a kill in the middle of an append, or damaged
// since, is found and the journal read up to it.
#include "session/PlayerStore.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// FNV-1a of the text: 64 bits to name a game file, 32 to check a line.
std::uint64_t TextHash64(std::string_view text);
std::uint32_t TextHash32(std::string_view text);

// The journal's first line, naming the game file of this text.
std::string JournalHeader(std::string_view gameText);
// The line of one change, line end included.
std::string JournalLine(const TKeptChange& change);

struct TJournalRead {
  // The journal follows the game file given: its header names it.
  bool Follows = false;
  // The changes of the lines that read and check, up to the first that
  // does not.
  std::vector<TKeptChange> Changes;
  // A line did not read or check (the last one torn, or damage): it and
  // any after it were left out.
  bool Damaged = false;
};
TJournalRead ReadJournal(std::string_view journal, std::string_view gameText);

// One change's line, without its line end; nothing when it does not read
// or its check fails.
std::optional<TKeptChange> ReadJournalLine(std::string_view line);
