#include "solver/SolverBeam.h"

#include "solver/SolverKeySet.h"

#include <algorithm>
#include <cstdint>
#include <tuple>

namespace solver {

namespace {

// A kept position, as its depth's layer stores it; its colours and
// estimate data are kept beside it only while its layer is the newest.
struct TNode {
  std::uint32_t Parent = 0; // index in the layer before
  std::int32_t Step = -1;   // the step from the parent
  std::int32_t Estimate = 0;
  std::uint64_t Key = 0;
};

// A position one step beyond a kept one, before the choice.
struct TCandidate {
  std::int32_t Estimate;
  std::uint32_t Parent; // index in the newest layer
  std::int32_t Step;
  std::uint64_t Key;
};

// The newest layer's positions: colours and estimate data, node by node.
struct TLayerData {
  std::vector<std::uint8_t> Colours;
  std::vector<std::uint64_t> Masks;
  std::vector<std::uint8_t> Values;
};

// Moves the `count` candidates of lowest estimate to `shortlist`, in
// order of estimate and then key, so that two candidates of one position
// (same key, same estimate) come next to each other, the first made
// first: that one is kept, and with it the way to the position. The order
// is total, so the choice never rests on how a sort arranges equal
// elements, which each standard library does its own way. A count of the
// estimates finds the cut in one pass; of the candidates at the cut, the
// first ones made are taken.
void Shortlist(const std::vector<TCandidate>& candidates, std::size_t count,
               std::vector<TCandidate>& shortlist) {
  shortlist.clear();
  if (candidates.empty() || count == 0) return;
  auto [low, high] = std::minmax_element(
      candidates.begin(), candidates.end(),
      [](const TCandidate& a, const TCandidate& b) { return a.Estimate < b.Estimate; });
  const int lowest = low->Estimate;
  std::vector<std::size_t> perEstimate(static_cast<std::size_t>(high->Estimate - lowest + 1));
  for (const TCandidate& candidate : candidates)
    ++perEstimate[static_cast<std::size_t>(candidate.Estimate - lowest)];
  int cut = lowest;
  std::size_t below = 0; // candidates of estimates under the cut
  while (below + perEstimate[static_cast<std::size_t>(cut - lowest)] < count &&
         cut < high->Estimate) {
    below += perEstimate[static_cast<std::size_t>(cut - lowest)];
    ++cut;
  }
  std::size_t atCut = count - below;
  for (const TCandidate& candidate : candidates)
    if (candidate.Estimate < cut || (candidate.Estimate == cut && atCut > 0 && atCut--))
      shortlist.push_back(candidate);
  std::sort(shortlist.begin(), shortlist.end(), [](const TCandidate& a, const TCandidate& b) {
    return std::tie(a.Estimate, a.Key, a.Parent, a.Step) <
           std::tie(b.Estimate, b.Key, b.Parent, b.Step);
  });
}

// The width of the next depth: the budget left, spread over the depths
// still to come at the rate the best estimate has fallen so far (at first,
// one a step).
std::size_t Width(const TBeamLimits& limits, long spent, int stepCount, int depth, int first,
                  int best) {
  const double fallen = static_cast<double>(first - best);
  const double rate = depth > 1 && fallen > 0 ? fallen / (depth - 1) : 1.0;
  const double toCome = std::max(1.0, best / rate);
  const double left = std::max(0.0, limits.Budget - static_cast<double>(spent));
  const double width = left / (toCome * std::max(1, stepCount));
  return static_cast<std::size_t>(std::clamp(width, static_cast<double>(limits.MinWidth),
                                             static_cast<double>(limits.MaxWidth)));
}

// The steps from the start to the node (layer, index).
std::vector<int> WayTo(const std::vector<std::vector<TNode>>& layers, std::size_t layer,
                       std::size_t index) {
  std::vector<int> steps;
  for (; layer > 0; --layer) {
    const TNode& node = layers[layer][index];
    steps.push_back(node.Step);
    index = node.Parent;
  }
  std::reverse(steps.begin(), steps.end());
  return steps;
}

} // namespace

TBeamResult BeamSearch(const TPuzzle& puzzle, const TEstimate& estimate, const TGoalTable& goal,
                       const TColours& start, TBeamLimits limits, std::stop_token stop) {
  TBeamResult result;
  const std::size_t cells = static_cast<std::size_t>(puzzle.CellCount());
  const std::size_t tables = static_cast<std::size_t>(estimate.TableCount());
  const int stepCount = static_cast<int>(puzzle.Steps().size());

  std::vector<std::vector<TNode>> layers(1);
  TLayerData current{start, std::vector<std::uint64_t>(tables), std::vector<std::uint8_t>(tables)};
  TNode root;
  root.Key = puzzle.KeyOf(start);
  root.Estimate = estimate.Start(start.data(), current.Masks.data(), current.Values.data());
  layers[0].push_back(root);
  TKeySet kept;
  kept.Insert(root.Key);

  // The best way found so far: to the kept node (layer, index), then the
  // steps `extra` (none, or the one step to a candidate), then home along
  // the goal table.
  int bestLength = limits.Shorter;
  std::size_t bestLayer = 0, bestIndex = 0;
  std::vector<int> bestExtra;
  std::optional<std::vector<int>> bestHome;
  auto offer = [&](std::size_t layer, std::size_t index, std::uint64_t key,
                   const std::uint8_t* colours, std::vector<int> extra) {
    const int distance = goal.Distance(key);
    const int length = static_cast<int>(layer + extra.size()) + distance;
    if (distance < 0 || length >= bestLength) return;
    auto home = goal.WayHome(TColours(colours, colours + cells));
    if (!home) return;
    bestLength = length;
    bestLayer = layer;
    bestIndex = index;
    bestExtra = std::move(extra);
    bestHome = std::move(home);
  };
  offer(0, 0, root.Key, current.Colours.data(), {});
  // The kept nodes of lowest estimate, for when the budget runs out: by
  // estimate, then depth.
  struct TClose {
    int Estimate;
    std::size_t Layer, Index;
    TColours Colours;
  };
  std::vector<TClose> closest{{root.Estimate, 0, 0, start}};
  auto remember = [&](std::size_t index) {
    const int value = layers.back()[index].Estimate;
    if (static_cast<int>(closest.size()) >= limits.Endings && value >= closest.back().Estimate)
      return false;
    const std::uint8_t* colours = current.Colours.data() + index * cells;
    TClose close{value, layers.size() - 1, index, TColours(colours, colours + cells)};
    closest.insert(
        std::upper_bound(closest.begin(), closest.end(), close,
                         [](const TClose& a, const TClose& b) { return a.Estimate < b.Estimate; }),
        std::move(close));
    if (static_cast<int>(closest.size()) > limits.Endings) closest.pop_back();
    return true;
  };

  std::vector<TCandidate> candidates, shortlist;
  TLayerData next;
  for (int depth = 1; depth < bestLength && result.Estimated < limits.Budget; ++depth) {
    if (stop.stop_requested()) return result;
    const std::vector<TNode>& parents = layers.back();
    const std::size_t width =
        Width(limits, result.Estimated, stepCount, depth, root.Estimate, parents.front().Estimate);
    candidates.clear();
    for (std::size_t i = 0; i < parents.size(); ++i) {
      if (i % 256 == 255 && stop.stop_requested()) return result;
      const TNode& parent = parents[i];
      const std::uint8_t* colours = current.Colours.data() + i * cells;
      const std::uint64_t* masks = current.Masks.data() + i * tables;
      const std::uint8_t* values = current.Values.data() + i * tables;
      const int undo = parent.Step < 0 ? -1 : puzzle.Inverse(parent.Step);
      for (int step = 0; step < stepCount; ++step) {
        if (step == undo) continue;
        std::uint64_t key = parent.Key;
        const int after = estimate.After(step, colours, masks, values, parent.Estimate, key);
        candidates.push_back({after, static_cast<std::uint32_t>(i), step, key});
        // Every candidate near enough to solved is a way home, kept or not.
        if (goal.MayContain(key)) {
          TColours child(colours, colours + cells);
          puzzle.Apply(step, child);
          offer(layers.size() - 1, i, key, child.data(), {step});
        }
      }
    }
    result.Estimated += static_cast<long>(candidates.size());
    // The best candidates, twice the width so that duplicates and positions
    // kept before still leave enough.
    Shortlist(candidates, 2 * width, shortlist);

    std::vector<TNode> layer;
    next.Colours.clear();
    next.Masks.clear();
    next.Values.clear();
    for (const TCandidate& candidate : shortlist) {
      if (layer.size() == width) break;
      if (!kept.Insert(candidate.Key)) continue;
      const std::size_t from = candidate.Parent;
      layer.push_back({candidate.Parent, candidate.Step, candidate.Estimate, candidate.Key});
      next.Colours.resize(layer.size() * cells);
      next.Masks.resize(layer.size() * tables);
      next.Values.resize(layer.size() * tables);
      std::uint8_t* colours = next.Colours.data() + (layer.size() - 1) * cells;
      std::uint64_t* masks = next.Masks.data() + (layer.size() - 1) * tables;
      std::uint8_t* values = next.Values.data() + (layer.size() - 1) * tables;
      std::copy_n(current.Masks.data() + from * tables, tables, masks);
      std::copy_n(current.Values.data() + from * tables, tables, values);
      estimate.Follow(candidate.Step, current.Colours.data() + from * cells, masks, values);
      puzzle.ApplyTo(candidate.Step, current.Colours.data() + from * cells, colours);
    }
    if (layer.empty()) break;
    layers.push_back(std::move(layer));
    std::swap(current, next);
    // The layer is in order of estimate: only its first nodes can count.
    for (std::size_t i = 0; i < layers.back().size(); ++i)
      if (!remember(i)) break;
  }
  if (bestHome) {
    std::vector<int> steps = WayTo(layers, bestLayer, bestIndex);
    steps.insert(steps.end(), bestExtra.begin(), bestExtra.end());
    steps.insert(steps.end(), bestHome->begin(), bestHome->end());
    result.Steps = std::move(steps);
  } else {
    for (TClose& close : closest)
      result.Closest.push_back({WayTo(layers, close.Layer, close.Index), std::move(close.Colours)});
  }
  return result;
}

} // namespace solver
