#include "model/Scrambler.h"

#include <array>
#include <cmath>
#include <cstdlib>

int ConcentrationLimit(int n, int k) {
  if (n <= 0 || k == 0) return 50; // no meaningful limit; the cap still holds
  const long double limit = (100.0L / n) * (9.0L / k);
  const long double capped = limit > 50.0L ? 50.0L : limit;
  return static_cast<int>(std::trunc(capped));
}

// With a coefficient outside 1..4 some level can never pass the row test
// (5 gives 29 for rows of 6 cells, 0 divides by zero, a negative one fails
// every line), and below 25 percent the level 3 hexagon board can never
// pass. Such stored values are replaced by 3 and 33 for scrambling, so
// that every puzzle ends after a few hundred moves at most.
int ScrambleCoefficient(int stored) { return stored >= 1 && stored <= 4 ? stored : 3; }
int ScramblePercent(int stored) { return stored >= 25 ? stored : 33; }

namespace {

// Whole percent, truncated: the shares are exact integer parts.
int Share(int count, int of) { return 100 * count / of; }

// The most cells of one colour that a line of n cells may hold while its
// share stays within the limit; -1 when not even an absent colour does.
// Comparing counts with it answers "share > limit" without any division.
int AllowedCount(int n, int limit) {
  if (n <= 0) return 0; // an empty line holds nothing too often
  int allowed = -1;
  for (int count = 0; count <= n && Share(count, n) <= limit; ++count)
    allowed = count;
  return allowed;
}

// Does some colour 1..RowCount fill more than `allowed` cells of the line?
// One pass over the line's cells, counting every colour at once.
bool LineOver(const TBoard& board, bool isRow, int index, int allowed) {
  if (allowed < 0) return board.RowCount > 0;
  std::array<int, TBoard::MaxGrid + 1> counts{};
  const int length = isRow ? board.ColCount : board.RowCount;
  for (int i = 1; i <= length; ++i) {
    const int colour = (isRow ? board.Cells[index][i] : board.Cells[i][index])->Colour;
    if (colour >= 1 && colour <= board.RowCount && ++counts[colour] > allowed) return true;
  }
  return false;
}

int OwnColourCount(const TBoard& board, int row) {
  int count = 0;
  for (int c = 1; c <= board.ColCount; ++c)
    count += board.Cells[row][c]->Colour == row;
  return count;
}

// The row (column) limit for a stored coefficient, as a cell count.
int RowAllowed(const TBoard& board, int storedCoefficient) {
  const int k = ScrambleCoefficient(storedCoefficient);
  return AllowedCount(board.ColCount, ConcentrationLimit(board.ColCount, k));
}

int ColAllowed(const TBoard& board, int storedCoefficient) {
  const int k = ScrambleCoefficient(storedCoefficient);
  return AllowedCount(board.RowCount, ConcentrationLimit(board.RowCount, k));
}

} // namespace

int RandomTurn(const TBtn& centre, TRandom& random) {
  const int n = static_cast<int>(centre.Ring.size());
  const int magnitude = random.Below(n - 1) + 1;
  return random.Below(3) < 2 ? -magnitude : magnitude;
}

int Scramble(TBoard& board, int coefficient, int percent, TRandom& random) {
  // A board without a working centre has nothing to turn.
  if (!board.HasWorkingCentre()) return 0;
  // The limits turned into cell counts once; a position passes when no
  // line holds more of a colour, and no row more of its own, than allowed.
  const int rowAllowed = RowAllowed(board, coefficient);
  const int colAllowed = ColAllowed(board, coefficient);
  const int ownAllowed = AllowedCount(board.ColCount, ScramblePercent(percent));
  // Only whether some test fails matters, so the first failure ends the
  // check of a position, and the cheapest test, which also fails most
  // often (a row keeping too many of its own pieces), comes first.
  auto wellMixed = [&] {
    for (int r = 1; r <= board.RowCount; ++r)
      if (OwnColourCount(board, r) > ownAllowed) return false;
    for (int r = 1; r <= board.RowCount; ++r)
      if (LineOver(board, true, r, rowAllowed)) return false;
    for (int c = 1; c <= board.ColCount; ++c)
      if (LineOver(board, false, c, colAllowed)) return false;
    return true;
  };

  int steps = 0;
  do {
    TBtn* centre = nullptr;
    do {
      const int col = random.Below(board.ColCount) + 1; // the column is drawn first
      const int row = random.Below(board.RowCount) + 1;
      centre = board.CentreAt(row, col);
    } while (!centre || centre->Ring.empty());

    // |turn| + 1 single steps, not |turn|: 2 to n on a ring of n cells, so
    // a move of n steps leaves the ring as it was.
    const int turn = RandomTurn(*centre, random);
    for (int i = 0; i <= std::abs(turn); ++i, ++steps) {
      if (turn > 0)
        centre->Advance();
      else
        centre->Retreat();
    }
  } while (!wellMixed());
  return steps;
}

void TBoard::Scramble() {
  Randomize();
  ::Scramble(*this, Gyre::RNDCOEFICIENT, Gyre::RNDPERCENT, ProgramRandom());
}

int TBoard::RandomTurn(const TBtn& centre) { return ::RandomTurn(centre, ProgramRandom()); }

bool TBoard::RowConcentrated(int row) const {
  return LineOver(*this, true, row, RowAllowed(*this, Gyre::RNDCOEFICIENT));
}

bool TBoard::ColConcentrated(int col) const {
  return LineOver(*this, false, col, ColAllowed(*this, Gyre::RNDCOEFICIENT));
}
