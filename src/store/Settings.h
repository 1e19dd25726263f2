#pragma once
// The player's settings, each declared once: its data-file entry, its kind,
// what a missing entry gives and the range the program uses it in. Reading,
// clamping, writing and the options dialog's ranges all come from here.
#include "model/BoardKinds.h"
#include "store/DataFile.h"

#include <limits>

struct TSetting {
  enum class Kind { Integer, Boolean };
  const char* Entry;
  Kind Type;
  int Default; // what a missing entry reads as
  int Min, Max;

  // The stored value as it stands (Default when the entry is missing); a
  // text that is not a whole number raises the store's conversion error.
  int Read(const TEncriptor& store) const;
  // The stored value brought into Min..Max.
  int ReadClamped(const TEncriptor& store) const;
  bool InRange(int value) const { return value >= Min && value <= Max; }
  void Write(TEncriptor& store, int value) const;
};

namespace Settings {
using Kind = TSetting::Kind;
inline constexpr int Unbounded = std::numeric_limits<int>::max();

// Animation step in pixels and pause between passes in milliseconds: at
// least 1 so that a turn always ends, at most what the options offer.
inline constexpr TSetting DELTAMOVE{"DELTAMOVE", Kind::Integer, 1, 1, 17};
inline constexpr TSetting SMOOTH{"SMOOTH", Kind::Integer, 1, 1, 57};
// The cell size: never below the piece picture it holds (32); at 64 the
// largest board with its markers still fits an 800 by 600 screen.
inline constexpr TSetting FISHSIZE{"FISHSIZE", Kind::Integer, 32, 32, 64};
// Placement: 0 top-left corner, 1 screen centre, 2 where it was left; any
// other value (-1: none chosen) leaves the window where it is.
inline constexpr TSetting WINPOS{"WINPOS", Kind::Integer, 0, -1, 2};
inline constexpr TSetting LEFT{"LEFT", Kind::Integer, 0, -Unbounded, Unbounded};
inline constexpr TSetting TOP{"TOP", Kind::Integer, 0, -Unbounded, Unbounded};
inline constexpr TSetting LASTGAME{"LASTGAME", Kind::Boolean, 0, 0, 1};
// The last puzzle's kind and level; 0 when none was saved. A pair that is
// not a puzzle brings back the first one.
inline constexpr TSetting LASTPUZZLE{"LASTPUZZLE", Kind::Integer, 0, 1, KindCount};
inline constexpr TSetting LASTLEVEL{"LASTLEVEL", Kind::Integer, 0, 1, LevelCount};
// The one-time hint is still to come.
inline constexpr TSetting HINTENABLED{"HINTENABLED", Kind::Boolean, 0, 0, 1};

inline constexpr TSetting All[] = {DELTAMOVE, SMOOTH,   FISHSIZE,   WINPOS,    LEFT,
                                   TOP,       LASTGAME, LASTPUZZLE, LASTLEVEL, HINTENABLED};
} // namespace Settings
