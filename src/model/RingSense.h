#pragma once
// Which way a turn moves the pieces of a ring on the screen, so that the
// two turns of a centre can be told apart in words.
#include "model/Cells.h"

enum class TRingSense { Clockwise, Anticlockwise, Neither };

// The way Advance carries the pieces round the ring, as seen on the board
// (rows downwards, columns to the right); Retreat goes the other way.
// Neither for a ring that crosses itself (a 2 x 2 block in reading order
// makes a zigzag) or encloses nothing (two cells, a line).
TRingSense AdvanceSense(const TBtn& centre);
