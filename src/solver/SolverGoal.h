#pragma once
// The neighbourhood of the solved position: every position within a few
// steps of it, with its exact distance. The search finishes from the
// first position it meets there along a shortest way, which is where an
// estimate is least reliable: close to the end a few pieces are out of
// place and the moves that fix them first disturb others.
#include "solver/SolverPuzzle.h"

#include <cstdint>
#include <optional>
#include <stop_token>
#include <vector>

namespace solver {

class TGoalTable {
public:
  // Every position within the largest depth whose positions number at
  // most `maxPositions` in all. Stops early when `stop` is requested, and
  // is then not Complete().
  TGoalTable(const TPuzzle& puzzle, std::size_t maxPositions, std::stop_token stop);

  bool Complete() const { return complete_; }
  // Every position at most this many steps from solved is in the table.
  int Depth() const { return depth_; }
  std::size_t Size() const { return entries_.size(); }

  // The distance to solved of the position with this key, or -1 when it
  // is not in the table.
  int Distance(std::uint64_t key) const;
  // False when the position with this key is surely not in the table; a
  // quick test, worth making before Distance for every position met.
  bool MayContain(std::uint64_t key) const {
    return filter_[FilterBit(key) / 64] >> (FilterBit(key) % 64) & 1;
  }

  // A shortest way from a position in the table to solved, as steps;
  // nothing when the position is not in the table after all (it shares
  // its key with one that is).
  std::optional<std::vector<int>> WayHome(TColours colours) const;

private:
  static constexpr int FilterBits = 23; // 1 MB
  static std::size_t FilterBit(std::uint64_t key) {
    return static_cast<std::size_t>(key >> (64 - FilterBits));
  }
  bool SortEntries(std::stop_token stop);

  const TPuzzle& puzzle_;
  bool complete_ = true;
  int depth_ = 0;
  // Sorted; each entry is a position key with its low bits replaced by the
  // distance.
  std::vector<std::uint64_t> entries_;
  // One bit per value of a key's high bits, set for the keys in the table:
  // most positions the search asks about are far from solved, and this
  // answers for them without a search through the entries.
  std::vector<std::uint64_t> filter_;
};

} // namespace solver
