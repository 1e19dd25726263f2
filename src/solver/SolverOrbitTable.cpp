#include "solver/SolverOrbitTable.h"

#include <algorithm>

namespace solver {

namespace {

constexpr std::uint8_t Unreached = 0xFF;

int PlaceColour(std::uint64_t code, int place) {
  return static_cast<int>(code >> (4 * place) & 0xF);
}

} // namespace

TOrbitTables::TOrbitTables(const TPuzzle& puzzle, std::stop_token stop) : puzzle_(puzzle) {
  for (int n = 0; n <= MaxCells; ++n) {
    binomial_[n][0] = 1;
    for (int k = 1; k <= n; ++k)
      binomial_[n][k] = binomial_[n - 1][k - 1] + binomial_[n - 1][k];
  }
  // Tables are of use only when every orbit has one: nothing is made
  // otherwise.
  orbits_.resize(static_cast<std::size_t>(puzzle.OrbitCount()));
  for (int index = 0; index < puzzle.OrbitCount(); ++index)
    if (!Prepare(orbits_[static_cast<std::size_t>(index)], index)) {
      orbits_.clear();
      return;
    }
  for (TOrbit& orbit : orbits_)
    if (!Search(orbit, stop)) {
      complete_ = false;
      orbits_.clear();
      return;
    }
  exact_ = true;
}

// The orbit's cells, colours and steps; false when it cannot have a table:
// too big, or turned by a step that also moves pieces of another orbit.
bool TOrbitTables::Prepare(TOrbit& orbit, int index) const {
  orbit.Cells = puzzle_.OrbitCells(index);
  const int places = static_cast<int>(orbit.Cells.size());
  if (places > MaxCells) return false;
  std::vector<int> placeOf(static_cast<std::size_t>(puzzle_.CellCount()), -1);
  for (int place = 0; place < places; ++place)
    placeOf[static_cast<std::size_t>(orbit.Cells[static_cast<std::size_t>(place)])] = place;
  for (int cell : orbit.Cells) {
    const int colour = puzzle_.Target(cell);
    auto known = std::find(orbit.Colours.begin(), orbit.Colours.end(), colour);
    if (known == orbit.Colours.end()) {
      orbit.Colours.push_back(colour);
      orbit.Counts.push_back(1);
    } else {
      ++orbit.Counts[static_cast<std::size_t>(known - orbit.Colours.begin())];
    }
  }
  if (orbit.Colours.size() > 15) return false;
  std::uint64_t arrangements = 1;
  int left = places;
  for (int count : orbit.Counts) {
    arrangements *= binomial_[left][count];
    left -= count;
    if (arrangements > MaxArrangements) return false;
  }
  for (int step = 0; step < static_cast<int>(puzzle_.Steps().size()); ++step) {
    const auto& moves = puzzle_.Steps()[static_cast<std::size_t>(step)].Moves;
    const auto inside = std::count_if(moves.begin(), moves.end(), [&](const auto& move) {
      return placeOf[static_cast<std::size_t>(move.first)] >= 0;
    });
    if (inside == 0) continue;
    if (inside != static_cast<std::ptrdiff_t>(moves.size())) return false;
    std::vector<int> to(static_cast<std::size_t>(places));
    for (int place = 0; place < places; ++place)
      to[static_cast<std::size_t>(place)] = place;
    for (auto [from, target] : moves)
      to[static_cast<std::size_t>(placeOf[static_cast<std::size_t>(from)])] =
          placeOf[static_cast<std::size_t>(target)];
    orbit.Steps.push_back(step);
    orbit.Moves.push_back(std::move(to));
  }
  if (!PrepareRanks(orbit)) return false;
  orbit.Distance.assign(arrangements, Unreached);
  return true;
}

// The rank of an arrangement among all of the orbit's, in the order of
// their colour sequences: per place, the arrangements of the pieces still
// to place that put a smaller colour there.
std::uint64_t TOrbitTables::Rank(const TOrbit& orbit, std::uint64_t code) {
  const std::size_t colours = orbit.Counts.size();
  std::uint64_t rank = 0;
  int left = orbit.Full;
  for (std::size_t place = 0; place < orbit.Cells.size(); ++place) {
    const int colour = PlaceColour(code, static_cast<int>(place));
    rank +=
        orbit.Before[static_cast<std::size_t>(left) * colours + static_cast<std::size_t>(colour)];
    left -= orbit.Stride[static_cast<std::size_t>(colour)];
  }
  return rank;
}

// Before, for every count of the pieces still to place; false when there
// are too many such counts.
bool TOrbitTables::PrepareRanks(TOrbit& orbit) {
  const std::size_t colours = orbit.Counts.size();
  std::size_t states = 1;
  for (int count : orbit.Counts) {
    orbit.Stride.push_back(static_cast<int>(states));
    states *= static_cast<std::size_t>(count + 1);
    if (states > 65536) return false;
  }
  orbit.Full = static_cast<int>(states - 1);
  // Arrangements of the pieces of each count, smallest counts first: a
  // count minus one piece of any colour is a smaller number.
  std::vector<std::uint64_t> arrangements(states, 0);
  arrangements[0] = 1;
  for (std::size_t state = 1; state < states; ++state)
    for (std::size_t colour = 0; colour < colours; ++colour) {
      const std::size_t stride = static_cast<std::size_t>(orbit.Stride[colour]);
      if (state / stride % static_cast<std::size_t>(orbit.Counts[colour] + 1) > 0)
        arrangements[state] += arrangements[state - stride];
    }
  orbit.Before.assign(states * colours, 0);
  for (std::size_t state = 0; state < states; ++state) {
    std::uint64_t sum = 0;
    for (std::size_t colour = 0; colour < colours; ++colour) {
      orbit.Before[state * colours + colour] = static_cast<std::uint32_t>(sum);
      const std::size_t stride = static_cast<std::size_t>(orbit.Stride[colour]);
      if (state / stride % static_cast<std::size_t>(orbit.Counts[colour] + 1) > 0)
        sum += arrangements[state - stride];
    }
  }
  return true;
}

std::uint64_t TOrbitTables::Turn(const TOrbit& orbit, std::size_t step, std::uint64_t code) {
  std::uint64_t turned = 0;
  const std::vector<int>& to = orbit.Moves[step];
  for (std::size_t place = 0; place < to.size(); ++place)
    turned |= static_cast<std::uint64_t>(PlaceColour(code, static_cast<int>(place)))
              << (4 * to[place]);
  return turned;
}

// Breadth-first from solved over every arrangement of the orbit; the steps
// include every step's reverse, so the distance from solved is the
// distance to it.
bool TOrbitTables::Search(TOrbit& orbit, std::stop_token stop) {
  std::uint64_t solved = 0;
  for (std::size_t place = 0; place < orbit.Cells.size(); ++place) {
    const auto colour =
        std::find(orbit.Colours.begin(), orbit.Colours.end(), puzzle_.Target(orbit.Cells[place])) -
        orbit.Colours.begin();
    solved |= static_cast<std::uint64_t>(colour) << (4 * place);
  }
  orbit.Distance[Rank(orbit, solved)] = 0;
  std::vector<std::uint64_t> layer{solved}, next;
  for (std::uint8_t depth = 1; !layer.empty(); ++depth) {
    if (stop.stop_requested() || depth == Unreached) return false;
    next.clear();
    for (std::uint64_t code : layer)
      for (std::size_t step = 0; step < orbit.Steps.size(); ++step) {
        const std::uint64_t turned = Turn(orbit, step, code);
        std::uint8_t& distance = orbit.Distance[Rank(orbit, turned)];
        if (distance != Unreached) continue;
        distance = depth;
        next.push_back(turned);
      }
    layer.swap(next);
  }
  return true;
}

std::optional<std::vector<int>> TOrbitTables::ShortestWay(const TColours& colours) const {
  if (!exact_) return std::nullopt;
  std::vector<int> way;
  for (const TOrbit& orbit : orbits_) {
    std::uint64_t code = 0;
    for (std::size_t place = 0; place < orbit.Cells.size(); ++place) {
      const int colour = colours[static_cast<std::size_t>(orbit.Cells[place])];
      const auto known = std::find(orbit.Colours.begin(), orbit.Colours.end(), colour);
      if (known == orbit.Colours.end()) return std::nullopt;
      code |= static_cast<std::uint64_t>(known - orbit.Colours.begin()) << (4 * place);
    }
    int distance = orbit.Distance[Rank(orbit, code)];
    if (distance == Unreached) return std::nullopt; // colours the orbit cannot hold
    // Down the table: some step always leads one closer.
    while (distance > 0) {
      std::size_t step = 0;
      while (step < orbit.Steps.size() &&
             orbit.Distance[Rank(orbit, Turn(orbit, step, code))] != distance - 1)
        ++step;
      if (step == orbit.Steps.size()) return std::nullopt;
      code = Turn(orbit, step, code);
      way.push_back(orbit.Steps[step]);
      --distance;
    }
  }
  return way;
}

} // namespace solver
