#pragma once
// The player's records, one per puzzle, kept in the data file: games won
// by the player alone, the fewest moves (with that game's par) and the
// shortest playing time. A win is added as a change merged into whatever
// the file holds when it is saved, so that two copies of the game saving
// at once keep every win and the better of each record.
#include "session/PlayerStore.h"
#include "store/DataFile.h"

#include <cstdint>
#include <memory>
#include <string>

struct TRecord {
  int Won = 0;
  int Moves = 0;           // 0: none yet
  int MovesPar = 0;        // the par of the game of the fewest moves; 0: not known
  std::int64_t TimeMs = 0; // 0: none yet

  friend bool operator==(const TRecord&, const TRecord&) = default;
};

// The data-file entry of the puzzle's record ("RECORD_4_2").
std::string RecordEntry(int kind, int level);
// The record as stored, field by field: a field missing or not readable
// (a damaged entry) is none, the others stand, so that a damaged figure
// never costs the wins counted.
TRecord ReadRecord(const TEncriptor& store, int kind, int level);
// Whether the win is a new record: the first win of the puzzle, or fewer
// moves, or a shorter time than the record.
bool IsNewRecord(const TRecord& record, const TWin& win);
// The record with the win counted in.
TRecord WithWin(const TRecord& record, const TWin& win);
// Counts the win in the store's record now, and again, at the next save,
// into the record the file holds then. Answers whether the win is a new
// record as decided the latest time it was counted: once saved, against
// the record the file held at the save, which other copies may have
// bettered meanwhile.
std::shared_ptr<const bool> AddWin(TEncriptor& store, int kind, int level, const TWin& win);
// Clears every puzzle's record, likewise merged at the next save.
void ClearRecords(TEncriptor& store);

// "1:42", "12:05", "1:02:03": a playing time as the player reads it
// (whole seconds, rounded down).
std::string FormatPlayingTime(std::int64_t ms);
