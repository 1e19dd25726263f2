/*
 * Reads and writes a setting by its declared kind. An empty entry reads as Default, which
 * ReadClamped may still move: LASTPUZZLE's 0 becomes 1.
 */
#include "store/Settings.h"

#include <algorithm>

int TSetting::Read(const TEncriptor& store) const {
  if (store.ReadString(Entry).empty()) return Default;
  return Type == Kind::Boolean ? store.ReadBool(Entry) : store.ReadInteger(Entry);
}

int TSetting::ReadClamped(const TEncriptor& store) const {
  return std::clamp(Read(store), Min, Max);
}

void TSetting::Write(TEncriptor& store, int value) const {
  if (Type == Kind::Boolean)
    store.WriteBool(Entry, value != 0);
  else
    store.WriteInteger(Entry, value);
}
