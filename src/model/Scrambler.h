#pragma once
// The scrambler: random turns of random centres from the solved board
// until the position counts as well mixed. The board's own Scramble
// (model/Board.h) uses the stored settings below and the program's
// clock-seeded generator; the free Scramble takes both from its caller, so
// that a seeded scramble replays the same game.
#include "model/Board.h"
#include "model/Random.h"

namespace Gyre {
// The scrambling settings of the data file, filled at start-up with the
// other tuning numbers (store/Catalogue.h). They are kept here so that the
// model reads them without reaching into the store.
// The highest score a row of a scrambled board may keep.
inline int RNDPERCENT = 0;
// The divisor of the concentration limits.
inline int RNDCOEFICIENT = 0;
} // namespace Gyre

// The concentration limit for a line of n cells with coefficient k, worked
// in extended precision and truncated, at most 50 (with 6 cells and k = 5 it
// is 29, not 30).
int ConcentrationLimit(int n, int k);

// The coefficient and percentage the scrambler actually uses: values with
// which some puzzle could never finish are replaced by safe ones.
int ScrambleCoefficient(int stored);
int ScramblePercent(int stored);

// Signed turn count for a centre of n cells: -(1..n-1) twice as often as
// +(1..n-1). A turn count T stands for |T| + 1 single steps (see Scramble),
// so a move is 2..n steps and never 0 or 1.
int RandomTurn(const TBtn& centre, TRandom& random);

// Scrambles the board with the given settings, as stored (values outside
// the safe range are replaced as above), drawing from `random`. A board
// without a working centre is left as it is. Answers the number of single
// steps (Advance or Retreat calls) made, 0 for such a board.
int Scramble(TBoard& board, int coefficient, int percent, TRandom& random);
