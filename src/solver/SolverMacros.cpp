#include "solver/SolverMacros.h"

#include <algorithm>
#include <numeric>
#include <unordered_map>

namespace solver {

namespace {

// A move's effect, the pieces it carries in order of their cells.
using TEffect = std::vector<std::pair<std::uint8_t, std::uint8_t>>;

// The effect packed into two words: the name under which moves of equal
// effect are found to be one.
struct TEffectName {
  std::uint64_t High = 0, Low = 0;
  explicit TEffectName(const TEffect& effect) {
    for (std::size_t i = 0; i < effect.size(); ++i) {
      const std::uint64_t move =
          static_cast<std::uint64_t>(effect[i].first) << 8 | effect[i].second;
      (i < 4 ? Low : High) |= move << (i % 4 * 16);
    }
  }
  bool operator==(const TEffectName&) const = default;
};

struct TEffectHash {
  std::size_t operator()(const TEffectName& name) const {
    return std::hash<std::uint64_t>{}(name.Low * 0x9E3779B97F4A7C15ULL ^ name.High);
  }
};

using TKnownEffects = std::unordered_map<TEffectName, std::size_t, TEffectHash>;

// Whether some step carries more pieces than a ring of a 2 x 2 block.
bool BigRings(const TPuzzle& puzzle) {
  return std::any_of(puzzle.Steps().begin(), puzzle.Steps().end(),
                     [](const TStep& step) { return step.Moves.size() > 4; });
}

} // namespace

TMacroTable::TMacroTable(const TPuzzle& puzzle, std::stop_token stop) : puzzle_(puzzle) {
  static_assert(MaxSupport <= 8, "an effect's name holds eight moves");
  // Cells are named in a byte. Where every ring is a 2 x 2 block, two
  // rings sharing one cell already make 3-cycles of four steps, and the
  // moves would only cost time and memory.
  if (puzzle.CellCount() <= 256 && BigRings(puzzle)) {
    FindBases(stop);
    if (complete_) Conjugate(stop);
  }
  IndexByMove();
}

void TMacroTable::IndexByMove() {
  const std::size_t cells = static_cast<std::size_t>(puzzle_.CellCount());
  homeCells_.assign(static_cast<std::size_t>(puzzle_.ColourCount() + 1), {});
  for (int cell = 0; cell < puzzle_.CellCount(); ++cell)
    homeCells_[static_cast<std::size_t>(puzzle_.Target(cell))].push_back(cell);
  byPairStart_.assign(cells * cells + 1, 0);
  for (const TMacro& macro : macros_)
    for (int i = 0; i < macro.Support; ++i) {
      const auto [from, to] = macro.Moves[static_cast<std::size_t>(i)];
      ++byPairStart_[from * cells + to + 1];
    }
  std::partial_sum(byPairStart_.begin(), byPairStart_.end(), byPairStart_.begin());
  byPair_.resize(byPairStart_.back());
  std::vector<std::uint32_t> next(byPairStart_.begin(), byPairStart_.end() - 1);
  for (std::size_t m = 0; m < macros_.size(); ++m)
    for (int i = 0; i < macros_[m].Support; ++i) {
      const auto [from, to] = macros_[m].Moves[static_cast<std::size_t>(i)];
      byPair_[next[from * cells + to]++] = static_cast<std::uint32_t>(m);
    }
}

// The commutators of two overlapping turns (a step made once or twice) that
// carry at most MaxSupport pieces.
void TMacroTable::FindBases(std::stop_token stop) {
  const int stepCount = static_cast<int>(puzzle_.Steps().size());
  std::vector<std::vector<int>> maps;
  for (int step = 0; step < stepCount; ++step)
    maps.push_back(puzzle_.CellMap(step));
  auto overlap = [&](int a, int b) {
    for (auto [from, to] : puzzle_.Steps()[static_cast<std::size_t>(a)].Moves)
      if (maps[static_cast<std::size_t>(b)][static_cast<std::size_t>(from)] != from) return true;
    return false;
  };
  TKnownEffects known;
  for (int a = 0; a < stepCount; ++a) {
    if (stop.stop_requested()) {
      complete_ = false;
      return;
    }
    for (int b = 0; b < stepCount; ++b) {
      if (b == a || b == puzzle_.Inverse(a) || !overlap(a, b)) continue;
      for (int timesA = 1; timesA <= MaxTurn; ++timesA)
        for (int timesB = 1; timesB <= MaxTurn; ++timesB) {
          std::vector<int> word(static_cast<std::size_t>(timesA), a);
          word.insert(word.end(), static_cast<std::size_t>(timesB), b);
          word.insert(word.end(), static_cast<std::size_t>(timesA), puzzle_.Inverse(a));
          word.insert(word.end(), static_cast<std::size_t>(timesB), puzzle_.Inverse(b));
          std::vector<int> at(static_cast<std::size_t>(puzzle_.CellCount()));
          std::iota(at.begin(), at.end(), 0); // where the piece first on each cell is
          for (int step : word)
            for (int& cell : at)
              cell = maps[static_cast<std::size_t>(step)][static_cast<std::size_t>(cell)];
          TEffect effect;
          for (int cell = 0; cell < puzzle_.CellCount(); ++cell)
            if (at[static_cast<std::size_t>(cell)] != cell)
              effect.emplace_back(static_cast<std::uint8_t>(cell),
                                  static_cast<std::uint8_t>(at[static_cast<std::size_t>(cell)]));
          if (effect.empty() || effect.size() > MaxSupport) continue;
          const auto [found, added] = known.try_emplace(TEffectName(effect), bases_.size());
          if (added) {
            bases_.push_back(std::move(word));
            baseMoves_.push_back(std::move(effect));
          } else if (bases_[found->second].size() > word.size())
            bases_[found->second] = std::move(word);
        }
    }
  }
}

// Every base led to other cells by every setup of up to SetupDepth steps;
// of moves with the same effect the shortest is kept.
void TMacroTable::Conjugate(std::stop_token stop) {
  const int stepCount = static_cast<int>(puzzle_.Steps().size());
  const int cells = puzzle_.CellCount();
  // Where the reverse of each step carries a piece: a setup S is undone by
  // its reverse, so the piece that S brings onto cell p comes from S'(p).
  std::vector<std::vector<int>> backMaps;
  for (int step = 0; step < stepCount; ++step)
    backMaps.push_back(puzzle_.CellMap(puzzle_.Inverse(step)));

  std::vector<std::vector<int>> setups{{}};
  for (std::size_t i = 0; i < setups.size(); ++i) {
    if (static_cast<int>(setups[i].size()) == SetupDepth) continue;
    for (int step = 0; step < stepCount; ++step)
      if (setups[i].empty() || step != puzzle_.Inverse(setups[i].back())) {
        setups.push_back(setups[i]);
        setups.back().push_back(step);
      }
  }

  TKnownEffects known;
  for (std::size_t s = 0; s < setups.size(); ++s) {
    if (s % 64 == 0 && stop.stop_requested()) {
      complete_ = false;
      return;
    }
    const std::vector<int>& setup = setups[s];
    // back[p]: the cell whose piece the setup brings onto p.
    std::vector<int> back(static_cast<std::size_t>(cells));
    std::iota(back.begin(), back.end(), 0);
    for (auto step = setup.rbegin(); step != setup.rend(); ++step)
      for (int& cell : back)
        cell = backMaps[static_cast<std::size_t>(*step)][static_cast<std::size_t>(cell)];
    for (std::size_t b = 0; b < bases_.size(); ++b) {
      const std::vector<int>& base = bases_[b];
      TMacro macro;
      macro.Base = static_cast<std::int32_t>(b);
      macro.Setup.fill(-1);
      for (std::size_t i = 0; i < setup.size(); ++i)
        macro.Setup[i] = static_cast<std::int8_t>(setup[i]);
      macro.Length = static_cast<std::uint8_t>(base.size() + 2 * setup.size());
      TEffect effect;
      for (const auto& [from, to] : baseMoves_[b])
        effect.emplace_back(static_cast<std::uint8_t>(back[from]),
                            static_cast<std::uint8_t>(back[to]));
      std::sort(effect.begin(), effect.end());
      macro.Support = static_cast<std::uint8_t>(effect.size());
      std::copy(effect.begin(), effect.end(), macro.Moves.begin());
      const auto [found, added] = known.try_emplace(TEffectName(effect), macros_.size());
      if (added)
        macros_.push_back(macro);
      else if (macros_[found->second].Length > macro.Length)
        macros_[found->second] = macro;
    }
  }
}

std::vector<int> TMacroTable::StepsOf(const TMacro& macro) const {
  std::vector<int> steps;
  for (std::int8_t step : macro.Setup)
    if (step >= 0) steps.push_back(step);
  const std::size_t setup = steps.size();
  const auto& base = bases_[static_cast<std::size_t>(macro.Base)];
  steps.insert(steps.end(), base.begin(), base.end());
  for (std::size_t i = setup; i > 0; --i)
    steps.push_back(puzzle_.Inverse(steps[i - 1]));
  return steps;
}

int TMacroTable::HomeCount(const TColours& colours) const {
  int count = 0;
  for (int cell = 0; cell < puzzle_.CellCount(); ++cell)
    count += puzzle_.Target(cell) == colours[static_cast<std::size_t>(cell)];
  return count;
}

const TMacroTable::TMacro* TMacroTable::BestMove(const TColours& colours, int outOfPlace) const {
  auto home = [&](int cell, int colour) { return puzzle_.Target(cell) == colour; };
  const TMacro* best = nullptr;
  int bestGain = 0, bestLength = 1;
  const TMacro* finish = nullptr; // the shortest move that puts every piece home
  // A move puts more pieces home than it takes away only if it carries
  // some piece out of place to a cell of its row: only those are weighed.
  for (int from = 0; from < puzzle_.CellCount(); ++from) {
    const int fromColour = colours[static_cast<std::size_t>(from)];
    if (home(from, fromColour)) continue;
    for (int to : homeCells_[static_cast<std::size_t>(fromColour)]) {
      const std::size_t pair = static_cast<std::size_t>(from * puzzle_.CellCount() + to);
      for (std::uint32_t m = byPairStart_[pair]; m < byPairStart_[pair + 1]; ++m) {
        const TMacro& macro = macros_[byPair_[m]];
        int gain = 0;
        for (int i = 0; i < macro.Support; ++i) {
          const auto [source, target] = macro.Moves[static_cast<std::size_t>(i)];
          gain += home(target, colours[source]) - home(source, colours[source]);
        }
        if (gain == outOfPlace && (!finish || macro.Length < finish->Length)) finish = &macro;
        // The most pieces home per step; of equally good moves the one that
        // does more, which ends sooner.
        const int better = gain * bestLength - bestGain * macro.Length;
        if (better > 0 || (better == 0 && gain > bestGain)) {
          bestGain = gain;
          bestLength = macro.Length;
          best = &macro;
        }
      }
    }
  }
  // A move that leaves pieces out of place needs another after it, of at
  // least MinLength steps: a move that ends it all within that is better.
  if (finish && finish->Length <= bestLength + MinLength) return finish;
  return best;
}

std::vector<int> TMacroTable::Improve(TColours& colours, const TGoalTable& goal,
                                      std::stop_token stop) const {
  std::vector<int> steps;
  auto make = [&](const std::vector<int>& more) {
    for (int step : more) {
      puzzle_.Apply(step, colours);
      steps.push_back(step);
    }
  };
  for (int outOfPlace = puzzle_.CellCount() - HomeCount(colours);
       outOfPlace > 0 && !stop.stop_requested();) {
    if (auto rest = goal.WayHome(colours)) {
      make(*rest);
      break;
    }
    const TMacro* move = BestMove(colours, outOfPlace);
    if (!move) break;
    make(StepsOf(*move));
    // Each move puts pieces home for good, so this ends; the check keeps
    // it so should a move ever not do what its table entry says.
    const int now = puzzle_.CellCount() - HomeCount(colours);
    if (now >= outOfPlace) break;
    outOfPlace = now;
  }
  return steps;
}

} // namespace solver
