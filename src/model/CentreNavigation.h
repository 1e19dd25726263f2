#pragma once
// Moving a selection between the working centres of a board with the arrow
// keys. Centre (r, c) stands at the corner after row r and column c, so the
// centres are points of a grid, some of them missing on the sparse kinds.
#include "model/Board.h"

enum class TDirection { Left, Right, Up, Down };

// The working centre nearest the middle of the board (ties: the upper, then
// the left one); nullptr on a board without one.
TBtn* MiddleCentre(const TBoard& board);

// The nearest working centre in the direction from `from`: among those
// ahead of it and no further to the side than ahead, the nearest one (ties:
// the one less to the side, then the one clockwise of the direction). nullptr when
// none lies in that direction. A centre straight ahead does not win over a
// nearer one off the line: on a layout like an X, the middle would then be
// out of reach.
TBtn* NeighbourCentre(const TBoard& board, const TBtn& from, TDirection direction);
