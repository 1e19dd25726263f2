#include "solver/SolverPuzzle.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace solver {

namespace {

// A fixed sequence of well-mixed 64-bit numbers (splitmix64), so that
// position keys, and with them every choice the search makes, are the same
// in every run.
std::uint64_t NextKey(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

// Where a single step carries the pieces: the ring's turn is replayed, as
// TBtn does it, on piece numbers, so that even a ring that lists a cell
// twice gets the board's own effect.
std::vector<std::pair<int, int>> StepMoves(const std::vector<int>& ring, bool advance,
                                           int cellCount) {
  std::vector<int> piece(static_cast<std::size_t>(cellCount));
  std::iota(piece.begin(), piece.end(), 0);
  const int n = static_cast<int>(ring.size());
  auto swapAt = [&](int i, int j) {
    std::swap(piece[static_cast<std::size_t>(ring[static_cast<std::size_t>(i)])],
              piece[static_cast<std::size_t>(ring[static_cast<std::size_t>(j)])]);
  };
  if (advance)
    for (int i = n - 1; i >= 1; --i)
      swapAt(i, i - 1);
  else
    for (int i = 0; i + 1 < n; ++i)
      swapAt(i, i + 1);
  std::vector<std::pair<int, int>> moves;
  for (int cell : ring)
    if (piece[static_cast<std::size_t>(cell)] != cell)
      moves.emplace_back(piece[static_cast<std::size_t>(cell)], cell);
  std::sort(moves.begin(), moves.end());
  moves.erase(std::unique(moves.begin(), moves.end()), moves.end());
  return moves;
}

} // namespace

bool Workable(const TPosition& position) {
  if (position.Rows < 1 || position.Rows > 255 || position.Cols < 1 ||
      static_cast<std::int64_t>(position.Rows) * position.Cols > MaxBoardCells)
    return false;
  const int cells = position.Rows * position.Cols;
  if (position.Colours.size() != static_cast<std::size_t>(cells) ||
      position.Rings.size() > static_cast<std::size_t>(cells))
    return false;
  return std::all_of(position.Rings.begin(), position.Rings.end(), [&](const TPositionRing& ring) {
    return ring.Row >= 1 && ring.Row <= position.Rows && ring.Col >= 1 &&
           ring.Col <= position.Cols &&
           std::all_of(ring.Cells.begin(), ring.Cells.end(),
                       [&](int cell) { return cell >= 0 && cell < cells; });
  });
}

TPuzzle::TPuzzle(const TPosition& position) : workable_(Workable(position)) {
  if (!workable_) return;
  rows_ = position.Rows;
  const int cells = position.Rows * position.Cols;
  target_.resize(static_cast<std::size_t>(cells));
  for (int cell = 0; cell < cells; ++cell)
    target_[static_cast<std::size_t>(cell)] = static_cast<std::uint8_t>(cell / position.Cols + 1);
  for (int ring = 0; ring < static_cast<int>(position.Rings.size()); ++ring)
    AddRing(position, ring);
  FindInverses();
  FindOrbits();
  FindOrders();
  std::uint64_t seed = 0x6779726E64656CULL;
  keys_.resize(static_cast<std::size_t>(cells * (rows_ + 1)));
  for (auto& key : keys_)
    key = NextKey(seed);
}

void TPuzzle::AddRing(const TPosition& position, int ring) {
  const TPositionRing& source = position.Rings[static_cast<std::size_t>(ring)];
  for (bool advance : {true, false}) {
    TStep step{ring, advance, StepMoves(source.Cells, advance, CellCount())};
    if (step.Moves.empty()) continue;
    const bool known = std::any_of(steps_.begin(), steps_.end(),
                                   [&](const TStep& other) { return other.Moves == step.Moves; });
    if (known) continue;
    steps_.push_back(std::move(step));
    describe_.push_back({source.Row, source.Col, advance});
  }
}

// Every step's reverse is a step too (a ring's other direction, or the
// step kept in its place), so every step has an inverse.
void TPuzzle::FindInverses() {
  inverse_.assign(steps_.size(), -1);
  for (std::size_t i = 0; i < steps_.size(); ++i) {
    std::vector<std::pair<int, int>> back;
    for (auto [from, to] : steps_[i].Moves)
      back.emplace_back(to, from);
    std::sort(back.begin(), back.end());
    for (std::size_t j = 0; j < steps_.size(); ++j)
      if (steps_[j].Moves == back) inverse_[i] = static_cast<int>(j);
  }
}

// The orbits are the connected classes of cells joined by any step's
// moves: a step only ever carries a piece from a cell to a joined one.
void TPuzzle::FindOrbits() {
  std::vector<int> parent(static_cast<std::size_t>(CellCount()));
  std::iota(parent.begin(), parent.end(), 0);
  auto root = [&](int cell) {
    while (parent[static_cast<std::size_t>(cell)] != cell)
      cell = parent[static_cast<std::size_t>(cell)] =
          parent[static_cast<std::size_t>(parent[static_cast<std::size_t>(cell)])];
    return cell;
  };
  for (const TStep& step : steps_)
    for (auto [from, to] : step.Moves)
      parent[static_cast<std::size_t>(root(from))] = root(to);
  orbitOf_.assign(static_cast<std::size_t>(CellCount()), -1);
  std::vector<int> orbitOfRoot(static_cast<std::size_t>(CellCount()), -1);
  for (int cell = 0; cell < CellCount(); ++cell) {
    int& orbit = orbitOfRoot[static_cast<std::size_t>(root(cell))];
    if (orbit < 0) {
      orbit = static_cast<int>(orbits_.size());
      orbits_.emplace_back();
    }
    orbitOf_[static_cast<std::size_t>(cell)] = orbit;
    orbits_[static_cast<std::size_t>(orbit)].push_back(cell);
  }
}

void TPuzzle::FindOrders() {
  for (const TStep& step : steps_) {
    std::vector<int> map(static_cast<std::size_t>(CellCount()));
    std::iota(map.begin(), map.end(), 0);
    for (auto [from, to] : step.Moves)
      map[static_cast<std::size_t>(from)] = to;
    int order = 1;
    for (auto [from, to] : step.Moves) {
      int length = 1;
      for (int cell = to; cell != from && length <= MaxOrder;
           cell = map[static_cast<std::size_t>(cell)])
        ++length;
      order = length > MaxOrder ? MaxOrder + 1 : std::min(MaxOrder + 1, std::lcm(order, length));
    }
    order_.push_back(order > MaxOrder ? 0 : order);
  }
}

void TPuzzle::Shorten(std::vector<int>& steps) const {
  // Runs of one step: (step, times made), with the reverse counting
  // negative, so that a step and its reverse cancel.
  std::vector<std::pair<int, int>> runs;
  for (int step : steps) {
    const int inverse = Inverse(step);
    const bool backward = step > inverse; // the lower of the two stands for both
    const int forward = backward ? inverse : step;
    if (!runs.empty() && runs.back().first == forward)
      runs.back().second += backward ? -1 : 1;
    else
      runs.emplace_back(forward, backward ? -1 : 1);
    // A run brought back to nothing may join the runs on either side.
    const int order = Order(forward);
    const int times = runs.back().second;
    if (times == 0 || (order > 0 && times % order == 0)) runs.pop_back();
  }
  steps.clear();
  for (auto [step, times] : runs) {
    const int order = Order(step);
    // The same turn made forward `net` times, or back, whichever is fewer.
    int net = order > 0 ? ((times % order) + order) % order : times;
    bool back = net < 0;
    if (back) net = -net;
    if (order > 0 && net > order - net) {
      net = order - net;
      back = true;
    }
    steps.insert(steps.end(), static_cast<std::size_t>(net), back ? Inverse(step) : step);
  }
}

bool TPuzzle::Solves(TColours colours, const std::vector<int>& steps) const {
  for (int step : steps)
    Apply(step, colours);
  return colours == target_;
}

std::optional<TColours> TPuzzle::Admit(const std::vector<int>& colours) const {
  if (!workable_ || colours.size() != target_.size()) return std::nullopt;
  TColours admitted(colours.size());
  for (std::size_t cell = 0; cell < colours.size(); ++cell) {
    if (colours[cell] < 1 || colours[cell] > rows_) return std::nullopt;
    admitted[cell] = static_cast<std::uint8_t>(colours[cell]);
  }
  // Per orbit, every colour as often as in the solved position.
  std::vector<int> balance(static_cast<std::size_t>(rows_ + 1));
  for (const auto& cells : orbits_) {
    std::fill(balance.begin(), balance.end(), 0);
    for (int cell : cells) {
      ++balance[admitted[static_cast<std::size_t>(cell)]];
      --balance[target_[static_cast<std::size_t>(cell)]];
    }
    if (std::any_of(balance.begin(), balance.end(), [](int b) { return b != 0; }))
      return std::nullopt;
  }
  return admitted;
}

std::vector<int> TPuzzle::CellMap(int step) const {
  std::vector<int> map(static_cast<std::size_t>(CellCount()));
  std::iota(map.begin(), map.end(), 0);
  for (auto [from, to] : steps_[static_cast<std::size_t>(step)].Moves)
    map[static_cast<std::size_t>(from)] = to;
  return map;
}

void TPuzzle::Apply(int step, TColours& colours) const {
  ApplyTo(step, colours.data(), colours.data());
}

void TPuzzle::ApplyTo(int step, const std::uint8_t* before, std::uint8_t* after) const {
  const auto& moves = steps_[static_cast<std::size_t>(step)].Moves;
  // The moved colours are read first, since `after` may be `before`.
  std::array<std::uint8_t, 64> small;
  std::vector<std::uint8_t> large; // rings of more than 64 cells
  std::uint8_t* moved = small.data();
  if (moves.size() > small.size()) {
    large.resize(moves.size());
    moved = large.data();
  }
  for (std::size_t i = 0; i < moves.size(); ++i)
    moved[i] = before[moves[i].first];
  if (after != before) std::copy(before, before + CellCount(), after);
  for (std::size_t i = 0; i < moves.size(); ++i)
    after[moves[i].second] = moved[i];
}

std::uint64_t TPuzzle::KeyOf(const TColours& colours) const {
  std::uint64_t key = 0;
  for (int cell = 0; cell < CellCount(); ++cell)
    key ^= Key(cell, colours[static_cast<std::size_t>(cell)]);
  return key;
}

} // namespace solver
