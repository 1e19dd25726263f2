#include "store/Records.h"

#include "model/Board.h"
#include "model/BoardKinds.h"

#include <charconv>
#include <climits>
#include <cstdio>
#include <string_view>
#include <system_error>

namespace {

// A stored figure: digits only, within its type.
template <typename T> bool ReadFigure(std::string_view text, T& value) {
  if (text.empty() || text.front() == '-') return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc{} && end == text.data() + text.size();
}

// "won,moves,movespar,timems"; anything else is no record.
TRecord ParseRecord(std::string_view text) {
  std::string_view fields[4];
  for (int i = 0; i < 4; ++i) {
    const std::size_t comma = text.find(',');
    if ((comma == std::string_view::npos) != (i == 3)) return {};
    fields[i] = text.substr(0, comma);
    if (i < 3) text.remove_prefix(comma + 1);
  }
  TRecord record;
  if (!ReadFigure(fields[0], record.Won) || !ReadFigure(fields[1], record.Moves) ||
      !ReadFigure(fields[2], record.MovesPar) || !ReadFigure(fields[3], record.TimeMs))
    return {};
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

void AddWin(TEncriptor& store, int kind, int level, const TWin& win) {
  // Merged at the save into the record the file holds then, so that a win
  // another copy saved meanwhile still counts.
  store.WriteMerged(RecordEntry(kind, level), [win](const std::string& present) {
    return FormatRecord(WithWin(ParseRecord(present), win));
  });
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
