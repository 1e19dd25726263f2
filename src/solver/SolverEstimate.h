#pragma once
// The solver's guide: an estimate of how far a position is from solved,
// cheap enough to be worked out for every position the search looks at.
//
// The pieces are grouped by colour within an orbit; a group is home when
// its pieces fill the cells of their row in that orbit. The estimate adds
// up, over the groups, how far each group looks from home:
// - a small group (few enough arrangements of its pieces) has an exact
//   table: the fewest steps that bring those pieces home, the others
//   ignored. That sees what matters on boards of big rings, where one step
//   carries many pieces at once;
// - any other group counts, piece by piece, the steps that piece alone
//   would need to reach a cell of its row.
// Neither is a lower bound of the whole position's distance; the search
// only compares estimates.
#include "solver/SolverPuzzle.h"

#include <array>
#include <cstdint>
#include <stop_token>
#include <vector>

namespace solver {

class TEstimate {
public:
  // At most this many groups get a table; the search keeps a cell mask
  // and a value per table with every position.
  static constexpr int MaxTables = 16;
  // Binomial coefficients C(n, k), n up to 64, saturated.
  using TBinomials = std::array<std::array<std::uint64_t, 65>, 65>;

  // Builds the tables; stops early when `stop` is requested, and is then
  // not Complete(). With `near`, a group of an orbit of big steps that is
  // too big for a whole table gets a table of the arrangements near home
  // instead of its pieces' own distances (see TTable).
  TEstimate(const TPuzzle& puzzle, std::stop_token stop, bool near = false);

  bool Complete() const { return complete_; }
  // Whether an estimate made with `near` holds a near table, and so
  // differs from the one without.
  static bool MakesNearTables(const TPuzzle& puzzle);
  int TableCount() const { return static_cast<int>(tables_.size()); }

  // Fills a position's per-table data (TableCount() masks and values) and
  // answers its estimate.
  int Start(const std::uint8_t* colours, std::uint64_t* masks, std::uint8_t* values) const;
  // The estimate after `step` from a position whose estimate is
  // `estimate`, without making the step. The search asks this for every
  // step from every position it keeps, so the position key (see
  // TPuzzle::Key) is carried along in the same pass: `key` becomes the key
  // after the step.
  int After(int step, const std::uint8_t* colours, const std::uint64_t* masks,
            const std::uint8_t* values, int estimate, std::uint64_t& key) const;
  // Turns a position's per-table data into that of the position after
  // `step`; `colours` are those before the step.
  void Follow(int step, const std::uint8_t* colours, std::uint64_t* masks,
              std::uint8_t* values) const;

private:
  // A piece move as the estimate sees it.
  struct TMove {
    int From = 0;
    int To = 0;
    int GroupBase = 0;      // orbit * (colours + 1): add a colour to find its group
    std::size_t Deltas = 0; // add a colour to index costDelta_ and keyDelta_
    std::uint64_t FromBit = 0;
    std::uint64_t ToBit = 0;
  };
  // A group's table: the fewest steps that bring its pieces home, the
  // others ignored, by the rank of their cell mask, four bits each.
  struct TTable {
    int Pieces = 0;
    std::vector<std::uint8_t> Packed;
    // Or a near table: the arrangements met first going out from home,
    // with their fewest steps there, every one within Reach steps among
    // them; each is `(rank + 1) << 3 | steps`, at its hashed slot of
    // NearBits bits or the next free one (0: free). An arrangement not
    // among them counts one more than the greater of Reach + 1 and its
    // pieces' own distances: where a group's pieces are far apart those
    // say more than the bound, and near home the table tells what the
    // pieces cannot, that their last few take many steps.
    int Reach = -1; // -1: a whole table, in Packed
    int NearBits = 0;
    std::vector<std::uint32_t> Near;
    // A bit per hash of a cell mask, set for the masks in Near: most
    // arrangements the search meets are not there, and this tells so
    // without ranking them.
    std::vector<std::uint64_t> Filter;
    std::array<std::uint8_t, 64> PieceDistance{}; // by the cell's bit
  };

  void BuildTable(const TPuzzle& puzzle, int orbit, int colour, std::stop_token stop);
  void BuildNearTable(const TPuzzle& puzzle, int orbit, int colour,
                      const std::vector<int>& distance, std::stop_token stop);
  std::uint64_t Rank(std::uint64_t mask) const;
  int Value(const TTable& table, std::uint64_t mask) const {
    if (table.Reach >= 0) return NearValue(table, mask);
    const std::uint64_t rank = Rank(mask);
    return table.Packed[rank / 2] >> (rank % 2 * 4) & 0xF;
  }
  int NearValue(const TTable& table, std::uint64_t mask) const;
  int PieceCost(int cell, int colour) const {
    return pieceCost_[static_cast<std::size_t>(cell * colourSlots_ + colour)];
  }

  bool complete_ = true;
  int colourSlots_ = 0;        // colours + 1
  std::vector<int> tableOf_;   // by orbit * colourSlots_ + colour; -1 = counted by pieces
  std::vector<int> pieceCost_; // by cell * colourSlots_ + colour
  std::vector<int> localBit_;  // a cell's bit in its orbit's masks
  std::vector<int> groupBase_; // a cell's orbit * colourSlots_
  std::vector<std::vector<TMove>> moves_; // by step
  // What a move of a piece of each colour changes: the piece costs and
  // the position key.
  std::vector<int> costDelta_;
  std::vector<std::uint64_t> keyDelta_;
  std::vector<TTable> tables_;
  // Binomial coefficients C(n, k), n up to 64, for ranking cell masks.
  TBinomials binomial_{};
};

} // namespace solver
