#pragma once
// Exact distances where a board falls apart into orbits that turn alone
// (no step moves pieces of two of them) and are small enough to be
// searched whole. A step then changes one orbit only, so the fewest steps
// that solve a position are the sum of each orbit's own fewest, and a
// shortest way is each orbit's shortest way in turn. The hexagon board of
// 4 x 6 cells is such a board: two orbits of twelve cells, each with
// 369 600 arrangements of its colours.
#include "solver/SolverPuzzle.h"

#include <cstdint>
#include <optional>
#include <stop_token>
#include <vector>

namespace solver {

class TOrbitTables {
public:
  // Orbits of more arrangements than this get no table (a byte each).
  static constexpr std::uint64_t MaxArrangements = 400'000;
  // An orbit's colours are packed four bits a cell into one word.
  static constexpr int MaxCells = 16;

  // Stops early when `stop` is requested, and is then not Complete().
  TOrbitTables(const TPuzzle& puzzle, std::stop_token stop);

  bool Complete() const { return complete_; }
  // Whether every orbit has its table: only then are ways known exactly.
  bool Exact() const { return exact_; }

  // A shortest way from the position to solved; nothing unless Exact().
  std::optional<std::vector<int>> ShortestWay(const TColours& colours) const;

private:
  struct TOrbit {
    std::vector<int> Cells;
    std::vector<int> Colours; // the colours it holds, each once, in order
    std::vector<int> Counts;  // how many cells of each of those colours
    std::vector<int> Steps;   // the steps that move its pieces
    // Per step, where it carries the piece on each place of Cells.
    std::vector<std::vector<int>> Moves;
    std::vector<std::uint8_t> Distance; // by Rank
    // For ranking: a count of each colour still to place, in mixed radix
    // (Stride), and per such count and colour, how many arrangements of
    // those pieces put a smaller colour first.
    std::vector<int> Stride;
    int Full = 0;
    std::vector<std::uint32_t> Before; // by count * colours + colour
  };

  bool Prepare(TOrbit& orbit, int index) const;
  static bool PrepareRanks(TOrbit& orbit);
  bool Search(TOrbit& orbit, std::stop_token stop);
  static std::uint64_t Rank(const TOrbit& orbit, std::uint64_t code);
  static std::uint64_t Turn(const TOrbit& orbit, std::size_t step, std::uint64_t code);

  const TPuzzle& puzzle_;
  bool complete_ = true;
  bool exact_ = false;
  std::vector<TOrbit> orbits_;
  // Binomial coefficients C(n, k), n and k up to MaxCells.
  std::uint64_t binomial_[MaxCells + 1][MaxCells + 1] = {};
};

} // namespace solver
