#include "store/Records.h"

#include "model/Board.h"
#include "model/BoardKinds.h"
#include "text/WholeNumber.h"

#include <charconv>
#include <climits>
#include <cstdio>
#include <string_view>
#include <system_error>

namespace {

// A stored figure: digits only, within its type.
template <typename T> bool ReadFigure(std::string_view text, T& value) {
  if (text.empty() || text.front() == '-') return false;
  const std::optional<T> read = ParseWhole<T>(text);
  if (read) value = *read;
  return read.has_value();
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
    text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
    text.remove_suffix(1);
  return text;
}

// "won,moves,movespar,timems". Each field stands on its own: one that is
// missing or does not read is none (0), and fields after the fourth are
// left alone. The par belongs to the fewest moves and goes with them.
TRecord ParseRecord(std::string_view text) {
  std::string_view fields[4];
  for (std::string_view& field : fields) {
    const std::size_t comma = text.find(',');
    field = Trimmed(text.substr(0, comma));
    text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
  }
  TRecord record;
  auto read = [](std::string_view field, auto& value) {
    if (!ReadFigure(field, value)) value = 0;
  };
  read(fields[0], record.Won);
  read(fields[1], record.Moves);
  read(fields[2], record.MovesPar);
  read(fields[3], record.TimeMs);
  if (record.Moves == 0) record.MovesPar = 0;
  return record;
}

std::string FormatRecord(const TRecord& record) {
  return std::to_string(record.Won) + "," + std::to_string(record.Moves) + "," +
         std::to_string(record.MovesPar) + "," + std::to_string(record.TimeMs);
}

// Whether a win's figure beats the record's, where 0 is none: any figure
// beats none, and a win without one (0) beats nothing.
template <typename T> bool Beats(T win, T record) {
  return win > 0 && (record == 0 || win < record);
}

} // namespace

std::string RecordEntry(int kind, int level) {
  return "RECORD_" + std::to_string(kind) + "_" + std::to_string(level);
}

TRecord ReadRecord(const TEncriptor& store, int kind, int level) {
  return ParseRecord(store.ReadString(RecordEntry(kind, level)));
}

bool IsNewRecord(const TRecord& record, const TWin& win) {
  return record.Won == 0 || Beats(win.Moves, record.Moves) || Beats(win.TimeMs, record.TimeMs);
}

TRecord WithWin(const TRecord& record, const TWin& win) {
  TRecord counted = record;
  if (counted.Won < INT_MAX) ++counted.Won;
  if (Beats(win.Moves, record.Moves)) {
    counted.Moves = win.Moves;
    counted.MovesPar = win.Par.value_or(0);
  }
  if (Beats(win.TimeMs, record.TimeMs)) counted.TimeMs = win.TimeMs;
  return counted;
}

std::shared_ptr<const bool> AddWin(TEncriptor& store, int kind, int level, const TWin& win) {
  // Merged at the save into the record the file holds then, so that a win
  // another copy saved meanwhile still counts, and judged there too: of
  // two copies winning at once, only the one whose win beats the other's
  // hears of a new record.
  auto newRecord = std::make_shared<bool>(false);
  store.WriteMerged(RecordEntry(kind, level), [win, newRecord](const std::string& present) {
    const TRecord record = ParseRecord(present);
    *newRecord = IsNewRecord(record, win);
    return FormatRecord(WithWin(record, win));
  });
  return newRecord;
}

void ClearRecords(TEncriptor& store) {
  for (int kind = 1; kind <= KindCount; ++kind)
    for (int level = 1; level <= LevelCount; ++level)
      store.WriteMerged(RecordEntry(kind, level), [](const std::string&) { return std::string(); });
}

std::string FormatPlayingTime(std::int64_t ms) {
  const std::int64_t seconds = ms > 0 ? ms / 1000 : 0;
  const long long hours = seconds / 3600;
  const int minutes = static_cast<int>(seconds / 60 % 60);
  const int secs = static_cast<int>(seconds % 60);
  char text[32];
  if (hours > 0)
    std::snprintf(text, sizeof text, "%lld:%02d:%02d", hours, minutes, secs);
  else
    std::snprintf(text, sizeof text, "%d:%02d", minutes, secs);
  return text;
}
