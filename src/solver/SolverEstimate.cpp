#include "solver/SolverEstimate.h"

#include <algorithm>
#include <bit>
#include <limits>

namespace solver {

namespace {

// A group gets a table when its arrangements are few and the table is
// quick to fill: a board of big rings has a few groups of some hundred
// thousand arrangements, which take tens of milliseconds together.
constexpr std::uint64_t MaxTableStates = 150'000;
constexpr std::uint64_t MaxTableWork = 2'500'000; // arrangements x steps
// Where a step moves only a few pieces, their own distances guide the
// search about as well, at a third of the cost; there only tiny tables
// are made.
constexpr double BigStep = 6.0;            // pieces moved per step of the orbit, on average
constexpr std::uint64_t TinyTable = 5'000; // arrangements

constexpr std::uint8_t Unreached = std::numeric_limits<std::uint8_t>::max();

// Near tables (see TTable): an entry is an arrangement's rank plus one
// above its distance, in 32 bits, so arrangements rank below 2^29 and lie
// within 7 steps of home. Entries are added breadth-first from home while
// the table has room; its slots are a power of two at least 4/3 of that,
// so that a look-up of an arrangement not in it ends soon.
constexpr std::uint64_t NearRanks = std::uint64_t{1} << 29;
constexpr int NearMaxReach = 7;
constexpr std::size_t NearEntries = 40'000;
// Near tables are made where steps move this many pieces on average: the
// 6 x 8 hexagon board, whose 8-cell rings mix with 4-cell ones, gains from
// them as much as the boards of 8-cell rings alone.
constexpr double NearStep = 5.0;

std::size_t NearSlot(std::uint32_t rank, int bits) {
  return static_cast<std::size_t>((rank * 0x9E3779B1U) >> (32 - bits));
}
constexpr int NearFilterBits = 18; // 32 kB a table
std::size_t NearFilterBit(std::uint64_t mask) {
  return static_cast<std::size_t>((mask * 0x9E3779B97F4A7C15ULL) >> (64 - NearFilterBits));
}

// The steps a piece alone needs from every cell of the orbit to the
// nearest of the target cells, by breadth-first search backwards from them.
std::vector<int> PieceDistances(const TPuzzle& puzzle, const std::vector<int>& targets) {
  std::vector<int> distance(static_cast<std::size_t>(puzzle.CellCount()), -1);
  std::vector<int> queue;
  for (int cell : targets) {
    distance[static_cast<std::size_t>(cell)] = 0;
    queue.push_back(cell);
  }
  for (std::size_t head = 0; head < queue.size(); ++head) {
    const int cell = queue[head];
    for (const TStep& step : puzzle.Steps())
      for (auto [from, to] : step.Moves)
        if (to == cell && distance[static_cast<std::size_t>(from)] < 0) {
          distance[static_cast<std::size_t>(from)] = distance[static_cast<std::size_t>(cell)] + 1;
          queue.push_back(from);
        }
  }
  return distance;
}

// Binomial coefficients C(n, k), n up to 64; saturated, since only small
// counts are ever used as table sizes.
const TEstimate::TBinomials& Binomials() {
  static const TEstimate::TBinomials table = [] {
    TEstimate::TBinomials binomial{};
    for (std::size_t n = 0; n <= 64; ++n) {
      binomial[n][0] = 1;
      for (std::size_t k = 1; k <= n; ++k) {
        const std::uint64_t sum = binomial[n - 1][k - 1] + binomial[n - 1][k];
        binomial[n][k] = sum < binomial[n - 1][k] ? std::numeric_limits<std::uint64_t>::max() : sum;
      }
    }
    return binomial;
  }();
  return table;
}

enum class TGroupKind { Table, Near, Pieces };
// A colour's pieces in an orbit that are not always home.
struct TGroup {
  int Orbit = 0;
  int Colour = 0;
  TGroupKind Kind = TGroupKind::Pieces;
};

// What each group is estimated by, in the order the tables are made: a
// whole table where its arrangements are few, with `near` a near table
// where steps move many pieces, else its pieces' own distances; at most
// MaxTables tables of both kinds.
std::vector<TGroup> PlanGroups(const TPuzzle& puzzle, bool near) {
  const auto& binomial = Binomials();
  std::vector<TGroup> plan;
  int tables = 0;
  for (int orbit = 0; orbit < puzzle.OrbitCount(); ++orbit) {
    const auto& cells = puzzle.OrbitCells(orbit);
    std::uint64_t orbitSteps = 0, orbitMoves = 0;
    for (const TStep& step : puzzle.Steps())
      if (!step.Moves.empty() && puzzle.OrbitOf(step.Moves.front().first) == orbit) {
        ++orbitSteps;
        orbitMoves += step.Moves.size();
      }
    const bool bigSteps =
        static_cast<double>(orbitMoves) >= BigStep * static_cast<double>(orbitSteps);
    const bool nearSteps =
        static_cast<double>(orbitMoves) >= NearStep * static_cast<double>(orbitSteps);
    for (int colour = 1; colour <= puzzle.ColourCount(); ++colour) {
      std::size_t pieces = 0;
      for (int cell : cells)
        pieces += puzzle.Target(cell) == colour;
      // A colour with no cell of its row in the orbit never enters it, and
      // one that fills the orbit is always home.
      if (pieces == 0 || pieces == cells.size()) continue;
      const std::uint64_t arrangements = cells.size() <= 64
                                             ? binomial[cells.size()][pieces]
                                             : std::numeric_limits<std::uint64_t>::max();
      TGroup group{orbit, colour, TGroupKind::Pieces};
      if (arrangements <= MaxTableStates && arrangements * orbitSteps <= MaxTableWork &&
          (bigSteps || arrangements <= TinyTable) && tables < TEstimate::MaxTables)
        group.Kind = TGroupKind::Table;
      else if (near && nearSteps && arrangements < NearRanks && tables < TEstimate::MaxTables)
        group.Kind = TGroupKind::Near;
      tables += group.Kind != TGroupKind::Pieces;
      plan.push_back(group);
    }
  }
  return plan;
}

} // namespace

bool TEstimate::MakesNearTables(const TPuzzle& puzzle) {
  const std::vector<TGroup> plan = PlanGroups(puzzle, true);
  return std::any_of(plan.begin(), plan.end(),
                     [](const TGroup& group) { return group.Kind == TGroupKind::Near; });
}

TEstimate::TEstimate(const TPuzzle& puzzle, std::stop_token stop, bool near)
    : colourSlots_(puzzle.ColourCount() + 1), binomial_(Binomials()) {
  localBit_.assign(static_cast<std::size_t>(puzzle.CellCount()), 0);
  groupBase_.assign(static_cast<std::size_t>(puzzle.CellCount()), 0);
  for (int orbit = 0; orbit < puzzle.OrbitCount(); ++orbit) {
    const auto& cells = puzzle.OrbitCells(orbit);
    for (std::size_t i = 0; i < cells.size(); ++i) {
      localBit_[static_cast<std::size_t>(cells[i])] = static_cast<int>(i);
      groupBase_[static_cast<std::size_t>(cells[i])] = orbit * colourSlots_;
    }
  }

  moves_.resize(puzzle.Steps().size());
  for (std::size_t s = 0; s < puzzle.Steps().size(); ++s)
    for (auto [from, to] : puzzle.Steps()[s].Moves) {
      TMove move{from, to, puzzle.OrbitOf(from) * colourSlots_, 0, 0, 0};
      if (localBit_[static_cast<std::size_t>(from)] < 64)
        move.FromBit = 1ULL << localBit_[static_cast<std::size_t>(from)];
      if (localBit_[static_cast<std::size_t>(to)] < 64)
        move.ToBit = 1ULL << localBit_[static_cast<std::size_t>(to)];
      moves_[s].push_back(move);
    }

  tableOf_.assign(static_cast<std::size_t>(puzzle.OrbitCount() * colourSlots_), -1);
  pieceCost_.assign(static_cast<std::size_t>(puzzle.CellCount() * colourSlots_), 0);
  const std::vector<TGroup> plan = PlanGroups(puzzle, near);
  for (const TGroup& group : plan) {
    if (!complete_) break;
    if (group.Kind == TGroupKind::Table) {
      BuildTable(puzzle, group.Orbit, group.Colour, stop);
      continue;
    }
    std::vector<int> targets;
    for (int cell : puzzle.OrbitCells(group.Orbit))
      if (puzzle.Target(cell) == group.Colour) targets.push_back(cell);
    const std::vector<int> distance = PieceDistances(puzzle, targets);
    if (group.Kind == TGroupKind::Near) {
      BuildNearTable(puzzle, group.Orbit, group.Colour, distance, stop);
      continue;
    }
    for (int cell : puzzle.OrbitCells(group.Orbit))
      pieceCost_[static_cast<std::size_t>(cell * colourSlots_ + group.Colour)] =
          distance[static_cast<std::size_t>(cell)];
  }

  for (auto& moves : moves_)
    for (TMove& move : moves) {
      move.Deltas = costDelta_.size();
      for (int colour = 0; colour < colourSlots_; ++colour) {
        costDelta_.push_back(PieceCost(move.To, colour) - PieceCost(move.From, colour));
        keyDelta_.push_back(
            colour == 0 ? 0 : puzzle.Key(move.From, colour) ^ puzzle.Key(move.To, colour));
      }
    }
}

void TEstimate::BuildTable(const TPuzzle& puzzle, int orbit, int colour, std::stop_token stop) {
  const auto& cells = puzzle.OrbitCells(orbit);
  std::vector<std::uint64_t> homeBits;
  for (int cell : cells)
    if (puzzle.Target(cell) == colour)
      homeBits.push_back(1ULL << localBit_[static_cast<std::size_t>(cell)]);
  // The steps as moves of this orbit's cell bits.
  struct TMaskStep {
    std::uint64_t Cells = 0;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> Moves;
  };
  std::vector<TMaskStep> steps;
  for (const auto& moves : moves_) {
    if (moves.empty() || puzzle.OrbitOf(moves.front().From) != orbit) continue;
    TMaskStep step;
    for (const TMove& move : moves) {
      step.Cells |= move.FromBit;
      step.Moves.emplace_back(move.FromBit, move.ToBit);
    }
    steps.push_back(std::move(step));
  }

  TTable table;
  table.Pieces = static_cast<int>(homeBits.size());
  std::vector<std::uint8_t> distances(binomial_[cells.size()][homeBits.size()], Unreached);
  std::uint64_t home = 0;
  for (std::uint64_t bit : homeBits)
    home |= bit;
  distances[Rank(home)] = 0;
  // Breadth-first from home; the steps include every step's reverse, so
  // the distance from home is the distance to it.
  std::vector<std::uint64_t> queue{home};
  for (std::size_t head = 0; head < queue.size(); ++head) {
    if (head % 4096 == 0 && stop.stop_requested()) {
      complete_ = false;
      return;
    }
    const std::uint64_t mask = queue[head];
    const std::uint8_t next = static_cast<std::uint8_t>(distances[Rank(mask)] + 1);
    for (const TMaskStep& step : steps) {
      std::uint64_t moved = mask & ~step.Cells;
      for (auto [from, to] : step.Moves)
        if (mask & from) moved |= to;
      std::uint8_t& distance = distances[Rank(moved)];
      if (distance == Unreached) {
        distance = next;
        queue.push_back(moved);
      }
    }
  }
  // Packed two to a byte, so that the tables of a board stay in the
  // processor's cache: the search looks them up at random. The few
  // arrangements farther than 15 steps count as 15.
  table.Packed.assign((distances.size() + 1) / 2, 0);
  for (std::size_t rank = 0; rank < distances.size(); ++rank)
    table.Packed[rank / 2] |=
        static_cast<std::uint8_t>(std::min<int>(distances[rank], 15) << (rank % 2 * 4));
  tableOf_[static_cast<std::size_t>(orbit * colourSlots_ + colour)] = TableCount();
  tables_.push_back(std::move(table));
}

void TEstimate::BuildNearTable(const TPuzzle& puzzle, int orbit, int colour,
                               const std::vector<int>& distance, std::stop_token stop) {
  const auto& cells = puzzle.OrbitCells(orbit);
  TTable table;
  std::uint64_t home = 0;
  for (int cell : cells) {
    const int bit = localBit_[static_cast<std::size_t>(cell)];
    table.PieceDistance[static_cast<std::size_t>(bit)] =
        static_cast<std::uint8_t>(std::clamp(distance[static_cast<std::size_t>(cell)], 0, 255));
    if (puzzle.Target(cell) == colour) {
      home |= 1ULL << bit;
      ++table.Pieces;
    }
  }
  // The orbit's steps as maps of its cell bits, a byte of the mask at a
  // time: where the pieces on that byte's cells go.
  constexpr int Bytes = 8;
  std::vector<std::array<std::array<std::uint64_t, 256>, Bytes>> steps;
  for (const auto& moves : moves_) {
    if (moves.empty() || puzzle.OrbitOf(moves.front().From) != orbit) continue;
    auto& maps = steps.emplace_back();
    for (int byte = 0; byte < Bytes; ++byte)
      for (std::uint64_t value = 0; value < 256; ++value) {
        const std::uint64_t mask = value << (8 * byte);
        std::uint64_t moved = mask;
        for (const TMove& move : moves)
          moved &= ~move.FromBit;
        for (const TMove& move : moves)
          if (mask & move.FromBit) moved |= move.ToBit;
        maps[static_cast<std::size_t>(byte)][value] = moved;
      }
  }
  int bits = 1;
  while ((std::size_t{3} << bits) < 4 * NearEntries)
    ++bits;
  table.NearBits = bits;
  table.Near.assign(std::size_t{1} << bits, 0);
  const std::size_t last = table.Near.size() - 1;
  // The arrangement's slot: its own, or the empty one where it would go.
  auto slot = [&](std::uint32_t rank) -> std::uint32_t& {
    for (std::size_t i = NearSlot(rank, bits);; i = (i + 1) & last)
      if (table.Near[i] == 0 || (table.Near[i] >> 3) == rank + 1) return table.Near[i];
  };
  table.Filter.assign((std::size_t{1} << NearFilterBits) / 64, 0);
  auto mark = [&](std::uint64_t mask) {
    const std::size_t bit = NearFilterBit(mask);
    table.Filter[bit / 64] |= 1ULL << (bit % 64);
  };
  slot(static_cast<std::uint32_t>(Rank(home))) = (static_cast<std::uint32_t>(Rank(home)) + 1) << 3;
  mark(home);
  std::size_t count = 1;
  std::vector<std::uint64_t> layer{home}, next;
  table.Reach = 0;
  while (table.Reach < NearMaxReach && count < NearEntries) {
    next.clear();
    for (std::size_t i = 0; i < layer.size() && count < NearEntries; ++i) {
      if (i % 1024 == 0 && stop.stop_requested()) {
        complete_ = false;
        return;
      }
      const std::uint64_t mask = layer[i];
      for (const auto& maps : steps) {
        std::uint64_t moved = 0;
        for (int byte = 0; byte < Bytes; ++byte)
          moved |= maps[static_cast<std::size_t>(byte)][mask >> (8 * byte) & 0xFF];
        const auto rank = static_cast<std::uint32_t>(Rank(moved));
        std::uint32_t& entry = slot(rank);
        if (entry != 0) continue;
        entry = (rank + 1) << 3 | static_cast<std::uint32_t>(table.Reach + 1);
        mark(moved);
        next.push_back(moved);
        if (++count == NearEntries) break;
      }
    }
    if (next.empty()) break;
    // A layer cut short still holds exact distances; only the whole
    // layers make the bound for the arrangements not in the table.
    if (count < NearEntries) ++table.Reach;
    layer.swap(next);
  }
  tableOf_[static_cast<std::size_t>(orbit * colourSlots_ + colour)] = TableCount();
  tables_.push_back(std::move(table));
}

int TEstimate::NearValue(const TTable& table, std::uint64_t mask) const {
  const std::size_t bit = NearFilterBit(mask);
  if (table.Filter[bit / 64] >> (bit % 64) & 1) {
    const auto rank = static_cast<std::uint32_t>(Rank(mask));
    const std::size_t last = table.Near.size() - 1;
    for (std::size_t i = NearSlot(rank, table.NearBits);; i = (i + 1) & last) {
      const std::uint32_t entry = table.Near[i];
      if (entry == 0) break;
      if (entry >> 3 == rank + 1) return static_cast<int>(entry & 7);
    }
  }
  int sum = 0;
  for (std::uint64_t rest = mask; rest != 0; rest &= rest - 1)
    sum += table.PieceDistance[static_cast<std::size_t>(std::countr_zero(rest))];
  // One more than the bound: an arrangement outside the table is
  // seldom as close as the nearest there could be, and a search that
  // weighs leaving the table so keeps to the ways that stay in it.
  return std::min(255, std::max(table.Reach + 1, sum) + 1);
}

// The combinatorial number system: the rank of a k-cell mask among all
// k-cell masks of the orbit, 0 .. C(n, k) - 1.
std::uint64_t TEstimate::Rank(std::uint64_t mask) const {
  std::uint64_t rank = 0;
  for (std::size_t k = 1; mask != 0; ++k, mask &= mask - 1)
    rank += binomial_[static_cast<std::size_t>(std::countr_zero(mask))][k];
  return rank;
}

int TEstimate::Start(const std::uint8_t* colours, std::uint64_t* masks,
                     std::uint8_t* values) const {
  std::fill(masks, masks + TableCount(), 0);
  int estimate = 0;
  for (std::size_t cell = 0; cell < groupBase_.size(); ++cell) {
    const int colour = colours[cell];
    estimate += PieceCost(static_cast<int>(cell), colour);
    const int table = tableOf_[static_cast<std::size_t>(groupBase_[cell] + colour)];
    if (table >= 0) masks[table] |= 1ULL << localBit_[cell];
  }
  for (int table = 0; table < TableCount(); ++table) {
    values[table] =
        static_cast<std::uint8_t>(Value(tables_[static_cast<std::size_t>(table)], masks[table]));
    estimate += values[table];
  }
  return estimate;
}

int TEstimate::After(int step, const std::uint8_t* colours, const std::uint64_t* masks,
                     const std::uint8_t* values, int estimate, std::uint64_t& key) const {
  const auto& moves = moves_[static_cast<std::size_t>(step)];
  if (tables_.empty()) {
    for (const TMove& move : moves) {
      const std::size_t delta = move.Deltas + colours[move.From];
      estimate += costDelta_[delta];
      key ^= keyDelta_[delta];
    }
    return estimate;
  }
  std::array<int, MaxTables> touched;
  std::array<std::uint64_t, MaxTables> changed;
  int touchedCount = 0;
  for (const TMove& move : moves) {
    const int colour = colours[move.From];
    estimate += costDelta_[move.Deltas + static_cast<std::size_t>(colour)];
    key ^= keyDelta_[move.Deltas + static_cast<std::size_t>(colour)];
    const int table = tableOf_[static_cast<std::size_t>(move.GroupBase + colour)];
    if (table < 0) continue;
    int slot = 0;
    while (slot < touchedCount && touched[static_cast<std::size_t>(slot)] != table)
      ++slot;
    if (slot == touchedCount) {
      touched[static_cast<std::size_t>(slot)] = table;
      changed[static_cast<std::size_t>(slot)] = masks[table];
      ++touchedCount;
    }
    changed[static_cast<std::size_t>(slot)] ^= move.FromBit ^ move.ToBit;
  }
  for (int slot = 0; slot < touchedCount; ++slot) {
    const int table = touched[static_cast<std::size_t>(slot)];
    estimate +=
        Value(tables_[static_cast<std::size_t>(table)], changed[static_cast<std::size_t>(slot)]) -
        values[table];
  }
  return estimate;
}

void TEstimate::Follow(int step, const std::uint8_t* colours, std::uint64_t* masks,
                       std::uint8_t* values) const {
  std::array<bool, MaxTables> touched{};
  for (const TMove& move : moves_[static_cast<std::size_t>(step)]) {
    const int table = tableOf_[static_cast<std::size_t>(move.GroupBase + colours[move.From])];
    if (table < 0) continue;
    masks[table] ^= move.FromBit ^ move.ToBit;
    touched[static_cast<std::size_t>(table)] = true;
  }
  for (int table = 0; table < TableCount(); ++table)
    if (touched[static_cast<std::size_t>(table)])
      values[table] =
          static_cast<std::uint8_t>(Value(tables_[static_cast<std::size_t>(table)], masks[table]));
}

} // namespace solver
