#include "solver/SolverGoal.h"

#include <algorithm>

namespace solver {

namespace {

// The distance lives in the low bits of an entry; deeper tables would not
// fit the memory anyway.
constexpr std::uint64_t DistanceBits = 0x1F;
constexpr int MaxDepth = 31;

} // namespace

TGoalTable::TGoalTable(const TPuzzle& puzzle, std::size_t maxPositions, std::stop_token stop)
    : puzzle_(puzzle) {
  const std::size_t cells = static_cast<std::size_t>(puzzle.CellCount());
  const int stepCount = static_cast<int>(puzzle.Steps().size());
  std::vector<std::uint8_t> layer(puzzle.Goal().begin(), puzzle.Goal().end());
  // The keys of the newest layer and of the one before, sorted. A step
  // from a position of the newest layer, d steps from solved, leads to a
  // position d - 1, d or d + 1 steps away: only these two layers can
  // already hold it, and no set of every key met is needed.
  std::vector<std::uint64_t> layerKeys{puzzle.KeyOf(puzzle.Goal())};
  std::vector<std::uint64_t> previousKeys;
  entries_.push_back(layerKeys.front() & ~DistanceBits);
  auto known = [&](std::uint64_t key) {
    return std::binary_search(layerKeys.begin(), layerKeys.end(), key) ||
           std::binary_search(previousKeys.begin(), previousKeys.end(), key);
  };

  // Breadth-first, a layer at a time; a layer is kept only if it fits.
  struct TChild {
    std::uint64_t Key;
    std::uint32_t Parent;
    std::uint32_t Step;
  };
  std::vector<TChild> children;
  // In order of key, each position once: the first way found to it.
  auto compact = [&] {
    std::stable_sort(children.begin(), children.end(),
                     [](const TChild& a, const TChild& b) { return a.Key < b.Key; });
    children.erase(std::unique(children.begin(), children.end(),
                               [](const TChild& a, const TChild& b) { return a.Key == b.Key; }),
                   children.end());
  };
  while (depth_ < MaxDepth) {
    children.clear();
    // A layer that will not fit is given up as soon as that shows, before
    // its positions take more memory than the whole table.
    const std::size_t room = maxPositions - std::min(maxPositions, entries_.size());
    const std::size_t limit = room + room / 2 + 1; // room for repeats before they are dropped
    children.reserve(std::min(limit, layerKeys.size() * static_cast<std::size_t>(stepCount)));
    bool fits = true;
    for (std::size_t i = 0; i < layerKeys.size() && fits; ++i) {
      if (i % 256 == 0 && stop.stop_requested()) {
        complete_ = false;
        return;
      }
      const std::uint8_t* colours = &layer[i * cells];
      for (int step = 0; step < stepCount; ++step) {
        std::uint64_t key = layerKeys[i];
        for (auto [from, to] : puzzle.Steps()[static_cast<std::size_t>(step)].Moves) {
          const int colour = colours[from];
          key ^= puzzle.Key(from, colour) ^ puzzle.Key(to, colour);
        }
        if (known(key)) continue;
        children.push_back({key, static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(step)});
        if (children.size() >= limit) {
          compact();
          fits = children.size() <= room;
        }
      }
    }
    compact();
    if (!fits || children.empty() || children.size() > room) break;

    ++depth_;
    for (const TChild& child : children)
      entries_.push_back((child.Key & ~DistanceBits) | static_cast<std::uint64_t>(depth_));
    // Another layer is worked out only if it looks like fitting: about as
    // much bigger than this one as this one was than the one before. The
    // positions of the last layer, by far the biggest, are never kept.
    const double growth =
        static_cast<double>(children.size()) / static_cast<double>(layerKeys.size());
    if (static_cast<double>(entries_.size()) + static_cast<double>(children.size()) * growth >
        static_cast<double>(maxPositions))
      break;
    std::vector<std::uint8_t> next(children.size() * cells);
    std::vector<std::uint64_t> nextKeys(children.size());
    for (std::size_t i = 0; i < children.size(); ++i) {
      puzzle.ApplyTo(static_cast<int>(children[i].Step), &layer[children[i].Parent * cells],
                     &next[i * cells]);
      nextKeys[i] = children[i].Key;
    }
    layer = std::move(next);
    previousKeys = std::move(layerKeys);
    layerKeys = std::move(nextKeys);
  }
  if (!SortEntries(stop)) {
    complete_ = false;
    return;
  }
  filter_.assign((std::size_t{1} << FilterBits) / 64, 0);
  for (std::uint64_t entry : entries_)
    filter_[FilterBit(entry) / 64] |= 1ULL << (FilterBit(entry) % 64);
}

// Sorts the entries in short runs and then merges them, so that a stop
// request is answered between any two of these pieces of work.
bool TGoalTable::SortEntries(std::stop_token stop) {
  constexpr std::size_t Run = 16384;
  const auto at = [&](std::size_t i) {
    return entries_.begin() + static_cast<std::ptrdiff_t>(std::min(i, entries_.size()));
  };
  for (std::size_t first = 0; first < entries_.size(); first += Run) {
    if (stop.stop_requested()) return false;
    std::sort(at(first), at(first + Run));
  }
  for (std::size_t width = Run; width < entries_.size(); width *= 2)
    for (std::size_t first = 0; first + width < entries_.size(); first += 2 * width) {
      if (stop.stop_requested()) return false;
      std::inplace_merge(at(first), at(first + width), at(first + 2 * width));
    }
  return true;
}

int TGoalTable::Distance(std::uint64_t key) const {
  if (!MayContain(key)) return -1;
  const std::uint64_t probe = key & ~DistanceBits;
  const auto it = std::lower_bound(entries_.begin(), entries_.end(), probe);
  if (it == entries_.end() || (*it & ~DistanceBits) != probe) return -1;
  return static_cast<int>(*it & DistanceBits);
}

std::optional<std::vector<int>> TGoalTable::WayHome(TColours colours) const {
  std::vector<int> way;
  std::uint64_t key = puzzle_.KeyOf(colours);
  int distance = Distance(key);
  const int stepCount = static_cast<int>(puzzle_.Steps().size());
  while (distance > 0) {
    int chosen = -1;
    for (int step = 0; step < stepCount && chosen < 0; ++step) {
      std::uint64_t next = key;
      for (auto [from, to] : puzzle_.Steps()[static_cast<std::size_t>(step)].Moves) {
        const int colour = colours[static_cast<std::size_t>(from)];
        next ^= puzzle_.Key(from, colour) ^ puzzle_.Key(to, colour);
      }
      if (Distance(next) == distance - 1) {
        chosen = step;
        key = next;
      }
    }
    if (chosen < 0) return std::nullopt;
    puzzle_.Apply(chosen, colours);
    way.push_back(chosen);
    --distance;
  }
  if (distance < 0 || colours != puzzle_.Goal()) return std::nullopt;
  return way;
}

} // namespace solver
