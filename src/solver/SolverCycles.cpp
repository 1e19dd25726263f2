#include "solver/SolverCycles.h"

#include <algorithm>
#include <bit>
#include <numeric>
#include <tuple>

namespace solver {

TCycleTable::TCycleTable(const TPuzzle& puzzle, std::stop_token stop)
    : puzzle_(puzzle), cells_(puzzle.CellCount()) {
  if (cells_ > MaxCells) return;
  entries_.resize(static_cast<std::size_t>(cells_) * static_cast<std::size_t>(cells_) *
                  static_cast<std::size_t>(cells_));
  FindBases(stop);
  if (complete_) Spread(stop);
}

// Where each piece ends up after a word of steps: the result names, for
// every cell, the cell its piece came from.
std::vector<int> TCycleTable::Origins(const std::vector<int>& word) const {
  std::vector<int> at(static_cast<std::size_t>(cells_));
  std::iota(at.begin(), at.end(), 0);
  std::vector<int> before;
  for (int step : word) {
    before = at;
    for (auto [from, to] : puzzle_.Steps()[static_cast<std::size_t>(step)].Moves)
      at[static_cast<std::size_t>(to)] = before[static_cast<std::size_t>(from)];
  }
  return at;
}

// Keeps the word as a base if it is a 3-cycle, or if some power of it is:
// one 3-cycle among cycles of lengths prime to 3, made as often as their
// common multiple, leaves only the 3-cycle.
void TCycleTable::TryBase(std::vector<int> word, std::vector<int> at) {
  int power = 1;
  bool oneThree = false;
  std::vector<char> seen(static_cast<std::size_t>(cells_), 0);
  for (int cell = 0; cell < cells_; ++cell) {
    int length = 0;
    for (int c = cell; !seen[static_cast<std::size_t>(c)]; c = at[static_cast<std::size_t>(c)]) {
      seen[static_cast<std::size_t>(c)] = 1;
      ++length;
    }
    if (length <= 1) continue;
    if (length == 3 && !oneThree)
      oneThree = true;
    else if (length % 3 == 0)
      return;
    else
      power = std::lcm(power, length);
    if (power > MaxPower) return;
  }
  if (!oneThree) return;
  const std::vector<int> once = word, onceAt = at;
  for (int time = 1; time < power; ++time) {
    word.insert(word.end(), once.begin(), once.end());
    const std::vector<int> before = at;
    for (std::size_t cell = 0; cell < at.size(); ++cell)
      at[cell] = before[static_cast<std::size_t>(onceAt[cell])];
  }
  std::vector<int> moved;
  for (int cell = 0; cell < cells_; ++cell)
    if (at[static_cast<std::size_t>(cell)] != cell) moved.push_back(cell);
  if (moved.size() != 3) return;
  // The piece from cell p is now on cell q: the cycle p -> q -> r.
  const int p = moved[0];
  int q = 0, r = 0;
  for (int cell : moved)
    if (at[static_cast<std::size_t>(cell)] == p) q = cell;
  for (int cell : moved)
    if (at[static_cast<std::size_t>(cell)] == q) r = cell;
  const int length = static_cast<int>(word.size());
  const TEntry& known = entries_[static_cast<std::size_t>(Index(p, q, r))];
  if (known.Base >= 0 && known.Length <= length) return;
  const int base = static_cast<int>(bases_.size());
  bases_.push_back(std::move(word));
  for (auto [a, b, c] : {std::tuple{p, q, r}, std::tuple{q, r, p}, std::tuple{r, p, q}})
    entries_[static_cast<std::size_t>(Index(a, b, c))] = {base, -1, -1, length};
}

// The commutators A B A' B' of every two turns A and B (a step made one or
// more times) whose cells overlap. Where two rings share two or more
// cells these are no 3-cycles, nor are their powers; then the commutators
// of few cells are paired again, with the turns and with each other.
void TCycleTable::FindBases(std::stop_token stop) {
  const int stepCount = static_cast<int>(puzzle_.Steps().size());
  struct TElement {
    std::vector<int> Forth, Back; // the word and its reverse
    std::uint64_t Touches = 0;    // the cells it moves, one bit each
  };
  auto touches = [&](const std::vector<int>& at) {
    std::uint64_t moved = 0;
    for (int cell = 0; cell < cells_; ++cell)
      if (at[static_cast<std::size_t>(cell)] != cell) moved |= 1ULL << cell;
    return moved;
  };
  std::vector<TElement> turns;
  for (int step = 0; step < stepCount; ++step) {
    // Rings too long for their order to be known are only turned once.
    const int order = puzzle_.Order(step) > 0 ? puzzle_.Order(step) : 2;
    const int inverse = puzzle_.Inverse(step);
    for (int times = 1; times < order; ++times) {
      // A turn more than half way round is the reverse step's shorter turn,
      // which that step brings in.
      if (inverse != step && (times > order - times || (times == order - times && step > inverse)))
        continue;
      TElement turn{std::vector<int>(static_cast<std::size_t>(times), step),
                    std::vector<int>(static_cast<std::size_t>(times), inverse), 0};
      turn.Touches = touches(Origins(turn.Forth));
      turns.push_back(std::move(turn));
    }
  }

  // Pairs every element of `left` with every overlapping one of `right`;
  // the commutators of few cells are collected in `small` when given.
  auto pairUp = [&](const std::vector<TElement>& left, const std::vector<TElement>& right,
                    std::vector<TElement>* small) {
    for (std::size_t i = 0; i < left.size(); ++i) {
      if (stop.stop_requested()) {
        complete_ = false;
        return;
      }
      for (std::size_t j = 0; j < right.size(); ++j) {
        if (!(left[i].Touches & right[j].Touches)) continue;
        std::vector<int> word = left[i].Forth;
        word.insert(word.end(), right[j].Forth.begin(), right[j].Forth.end());
        word.insert(word.end(), left[i].Back.begin(), left[i].Back.end());
        word.insert(word.end(), right[j].Back.begin(), right[j].Back.end());
        const std::vector<int> at = Origins(word);
        TElement element{word, {}, touches(at)};
        const int size = std::popcount(element.Touches);
        if (size == 0) continue;
        TryBase(word, at);
        if (small && size <= SmallSupport) {
          // The reverse of A B A' B' is B A B' A'.
          element.Back = right[j].Forth;
          element.Back.insert(element.Back.end(), left[i].Forth.begin(), left[i].Forth.end());
          element.Back.insert(element.Back.end(), right[j].Back.begin(), right[j].Back.end());
          element.Back.insert(element.Back.end(), left[i].Back.begin(), left[i].Back.end());
          small->push_back(std::move(element));
        }
      }
    }
  };
  std::vector<TElement> small;
  pairUp(turns, turns, &small);
  if (!complete_ || EveryOrbitHasBases()) return;
  pairUp(small, turns, nullptr);
  if (!complete_ || EveryOrbitHasBases()) return;
  pairUp(small, small, nullptr);
}

bool TCycleTable::EveryOrbitHasBases() const {
  for (int orbit = 0; orbit < puzzle_.OrbitCount(); ++orbit) {
    const auto& cells = puzzle_.OrbitCells(orbit);
    if (cells.size() < 3) continue;
    bool found = false;
    for (std::size_t b = 0; b < bases_.size() && !found; ++b) {
      const std::vector<int> at = Origins(bases_[b]);
      found = std::any_of(cells.begin(), cells.end(),
                          [&](int cell) { return at[static_cast<std::size_t>(cell)] != cell; });
    }
    if (!found) return false;
  }
  return true;
}

// From the bases to every 3-cycle a setup S can lead to, shortest first: S
// made of one step g more carries the cells whose pieces g brings onto the
// cycle's cells.
void TCycleTable::Spread(std::stop_token stop) {
  const int stepCount = static_cast<int>(puzzle_.Steps().size());
  std::vector<std::vector<int>> backMaps; // where the inverse of each step carries pieces
  for (int step = 0; step < stepCount; ++step)
    backMaps.push_back(puzzle_.CellMap(puzzle_.Inverse(step)));
  // Cycles by length: each spread adds two steps, S's new first step and
  // its reverse at the end.
  std::vector<std::vector<int>> byLength;
  auto enqueue = [&](int index, int length) {
    if (static_cast<int>(byLength.size()) <= length)
      byLength.resize(static_cast<std::size_t>(length) + 1);
    byLength[static_cast<std::size_t>(length)].push_back(index);
  };
  for (std::size_t index = 0; index < entries_.size(); ++index)
    if (entries_[index].Base >= 0) enqueue(static_cast<int>(index), entries_[index].Length);
  long processed = 0;
  for (std::size_t length = 0; length < byLength.size(); ++length)
    for (std::size_t k = 0; k < byLength[length].size(); ++k) {
      if (++processed % 4096 == 0 && stop.stop_requested()) {
        complete_ = false;
        return;
      }
      const int index = byLength[length][k];
      const TEntry entry = entries_[static_cast<std::size_t>(index)];
      if (entry.Length != static_cast<int>(length)) continue; // bettered since
      const int a = index / (cells_ * cells_), b = index / cells_ % cells_, c = index % cells_;
      for (int step = 0; step < stepCount; ++step) {
        const auto& back = backMaps[static_cast<std::size_t>(step)];
        const int x = back[static_cast<std::size_t>(a)], y = back[static_cast<std::size_t>(b)],
                  z = back[static_cast<std::size_t>(c)];
        const int next = entry.Length + 2;
        if (entries_[static_cast<std::size_t>(Index(x, y, z))].Base >= 0 &&
            entries_[static_cast<std::size_t>(Index(x, y, z))].Length <= next)
          continue;
        for (auto [p, q, r] : {std::tuple{x, y, z}, std::tuple{y, z, x}, std::tuple{z, x, y}})
          entries_[static_cast<std::size_t>(Index(p, q, r))] = {entry.Base, index, step, next};
        enqueue(Index(x, y, z), next);
      }
    }
}

std::vector<int> TCycleTable::Cycle(int a, int b, int c) const {
  if (entries_.empty()) return {};
  const TEntry* entry = &entries_[static_cast<std::size_t>(Index(a, b, c))];
  if (entry->Base < 0) return {};
  std::vector<int> setup;
  while (entry->Step >= 0) {
    setup.push_back(entry->Step);
    entry = &entries_[static_cast<std::size_t>(entry->Parent)];
  }
  std::vector<int> steps = setup;
  const auto& base = bases_[static_cast<std::size_t>(entry->Base)];
  steps.insert(steps.end(), base.begin(), base.end());
  for (auto it = setup.rbegin(); it != setup.rend(); ++it)
    steps.push_back(puzzle_.Inverse(*it));
  return steps;
}

std::optional<std::vector<int>> TCycleTable::Finish(TColours colours, std::stop_token stop) const {
  std::vector<int> steps;
  auto home = [&](int cell, int colour) { return puzzle_.Target(cell) == colour; };
  while (colours != puzzle_.Goal()) {
    if (entries_.empty()) return std::nullopt;
    // Of all 3-cycles that put some piece home, the one that puts the most
    // home for its length. Such a cycle can be named from the piece it
    // puts home: `a` holds a piece out of place, which goes to `b`, a cell
    // of its row; `c` is any third cell.
    int bestGain = 0, bestLength = 1;
    int bestA = -1, bestB = -1, bestC = -1;
    for (int a = 0; a < cells_; ++a) {
      const int ca = colours[static_cast<std::size_t>(a)];
      if (home(a, ca)) continue;
      if (stop.stop_requested()) return std::nullopt;
      const auto& orbit = puzzle_.OrbitCells(puzzle_.OrbitOf(a));
      for (int b : orbit) {
        if (b == a || !home(b, ca)) continue;
        for (int c : orbit) {
          if (c == a || c == b) continue;
          const TEntry& entry = entries_[static_cast<std::size_t>(Index(a, b, c))];
          if (entry.Base < 0) continue;
          const int cb = colours[static_cast<std::size_t>(b)],
                    cc = colours[static_cast<std::size_t>(c)];
          const int gain =
              home(b, ca) + home(c, cb) + home(a, cc) - (home(a, ca) + home(b, cb) + home(c, cc));
          if (gain * bestLength > bestGain * entry.Length) {
            bestGain = gain;
            bestLength = entry.Length;
            bestA = a;
            bestB = b;
            bestC = c;
          }
        }
      }
    }
    if (bestGain <= 0) return std::nullopt;
    for (int step : Cycle(bestA, bestB, bestC)) {
      puzzle_.Apply(step, colours);
      steps.push_back(step);
    }
  }
  return steps;
}

} // namespace solver
