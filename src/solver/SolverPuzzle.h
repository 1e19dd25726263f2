#pragma once
// What the solver knows of a board apart from its colours: the single
// steps its centres can make, the solved colour of every cell, and the
// orbits, the classes of cells between which the steps move pieces. No
// sequence of steps ever carries a piece out of its orbit, so a position
// can be solved only if every orbit already holds the colours it holds
// when solved.
#include "solver/Solver.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace solver {

// A colour per cell, in TPosition::Index order.
using TColours = std::vector<std::uint8_t>;

// The most cells a board may have: the endgame's moves name a cell in a
// byte, and the boards of the game have at most 48.
inline constexpr int MaxBoardCells = 256;

// Whether the position is a board the solver takes: 1 to 255 rows (a
// colour is a row, kept in a byte), at least one column, at most
// MaxBoardCells cells, a colour for each, and at most one ring per cell,
// each at a place of the grid and naming cells of it only. A position made
// by hand may be anything; one that is not such a board has no answer, and
// is told so before anything is made for it.
bool Workable(const TPosition& position);

// One single step of one centre: where it carries every piece it moves.
struct TStep {
  int Ring = 0; // index into TPosition::Rings
  bool Advance = false;
  // (from cell, to cell) for every piece that changes its cell.
  std::vector<std::pair<int, int>> Moves;
};

class TPuzzle {
public:
  // The layout of the position; its colours are not looked at. A position
  // that is not Workable makes a puzzle of no cells that admits nothing.
  explicit TPuzzle(const TPosition& position);

  int CellCount() const { return static_cast<int>(target_.size()); }
  int ColourCount() const { return rows_; }

  // The distinct steps that move something. Steps with the same effect
  // (a two-cell ring's two directions, say) are kept once.
  const std::vector<TStep>& Steps() const { return steps_; }
  // The step that undoes `step`.
  int Inverse(int step) const { return inverse_[static_cast<std::size_t>(step)]; }
  TSolveStep Describe(int step) const { return describe_[static_cast<std::size_t>(step)]; }
  // How many times the step is made before every piece is back; 0 when
  // that is more than MaxOrder times (rings of the game have 4 or 8 cells).
  static constexpr int MaxOrder = 64;
  int Order(int step) const { return order_[static_cast<std::size_t>(step)]; }

  // Shortens a sequence of steps without changing its effect: a step and
  // its reverse next to each other cancel, and a run of one step longer
  // than half its order is made the other way round.
  void Shorten(std::vector<int>& steps) const;
  // Whether the steps, made from `colours`, reach the solved position.
  bool Solves(TColours colours, const std::vector<int>& steps) const;

  // The colour the cell holds in the solved position: its row.
  int Target(int cell) const { return target_[static_cast<std::size_t>(cell)]; }
  const TColours& Goal() const { return target_; }

  int OrbitCount() const { return static_cast<int>(orbits_.size()); }
  int OrbitOf(int cell) const { return orbitOf_[static_cast<std::size_t>(cell)]; }
  const std::vector<int>& OrbitCells(int orbit) const {
    return orbits_[static_cast<std::size_t>(orbit)];
  }

  // The colours as the solver keeps them, or nothing when they cannot be
  // solved: a position that is not Workable, a wrong cell count, a colour
  // that no row has, or an orbit whose colours differ from those it holds
  // when solved.
  std::optional<TColours> Admit(const std::vector<int>& colours) const;

  // A step's effect as a cell map: where the piece on each cell goes.
  std::vector<int> CellMap(int step) const;

  // The colours after one step.
  void Apply(int step, TColours& colours) const;
  // The same on raw colour arrays of CellCount() cells; `after` may be
  // `before`.
  void ApplyTo(int step, const std::uint8_t* before, std::uint8_t* after) const;

  // Position keys: the key of a position is the exclusive or of
  // Key(cell, colour) over its cells, so that a step changes it in a few
  // operations.
  std::uint64_t Key(int cell, int colour) const {
    return keys_[static_cast<std::size_t>(cell * (rows_ + 1) + colour)];
  }
  std::uint64_t KeyOf(const TColours& colours) const;

private:
  void AddRing(const TPosition& position, int ring);
  void FindInverses();
  void FindOrbits();
  void FindOrders();

  bool workable_ = false;
  int rows_ = 0;
  TColours target_;
  std::vector<TStep> steps_;
  std::vector<int> inverse_;
  std::vector<int> order_;
  std::vector<TSolveStep> describe_;
  std::vector<int> orbitOf_;
  std::vector<std::vector<int>> orbits_;
  std::vector<std::uint64_t> keys_;
};

} // namespace solver
