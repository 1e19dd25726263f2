#pragma once
// The puzzles as test parameters: every kind at every level, named
// "Kind5Level2" in the test names.
#include "model/BoardKinds.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace puzzles {

struct KindLevel {
  int Kind;
  int Level;
};

inline void PrintTo(const KindLevel& puzzle, std::ostream* out) {
  *out << "kind " << puzzle.Kind << " level " << puzzle.Level;
}

// Kinds `firstKind` to the last, each at every level.
inline std::vector<KindLevel> From(int firstKind = 1) {
  std::vector<KindLevel> all;
  for (int kind = firstKind; kind <= KindCount; ++kind)
    for (int level = 1; level <= LevelCount; ++level)
      all.push_back({kind, level});
  return all;
}

inline std::string Name(const testing::TestParamInfo<KindLevel>& info) {
  return "Kind" + std::to_string(info.param.Kind) + "Level" + std::to_string(info.param.Level);
}

} // namespace puzzles
