#pragma once
// The line the success report adds to "Well done!": the moves, the time,
// "with help" when Show a move or Solve was used, the par once known, and
// a new record: "31 moves in 1:42 — the computer's way: 28 moves. A new
// record!". Made of the data file's texts.
#include "store/Records.h"

#include <string>

std::string ReportLine(const TWin& win, bool helped, bool newRecord);
