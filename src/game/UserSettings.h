#pragma once
// The user settings that the main window reads from the data file at
// start-up and after the options dialog (ReadSettings), as program-wide
// values named like their entries.
#include "store/DataFile.h"

#include <QPoint>

#include <optional>
#include <utility>

namespace Gyre {
inline int LEFT = 0;          // where the window was left (WINPOS 2): left edge, pixels
inline int TOP = 0;           // and top edge, pixels
inline int DELTAMOVE = 0;     // a turn's animation step, pixels per pass
inline int SMOOTH = 0;        // the pause between two passes, milliseconds
inline int FISHSIZE = 0;      // side of a board cell in pixels; a piece is centred in it
inline int WINPOS = 0;        // where the window opens: 0 top left, 1 centred, 2 LEFT, TOP
inline bool LASTGAME = false; // start with the puzzle played last
} // namespace Gyre

// Reads the values above from the data file, each within its range.
void ReadUserSettings(const TEncriptor& store);
// The puzzle to start with: the one played last when LASTGAME holds, else
// the first.
std::pair<int, int> StartPuzzle(const TEncriptor& store);
// Writes the window's place (when it is kept) and the puzzle played last
// (when LASTGAME holds), and saves the data file.
void SaveUserSettings(TEncriptor& store, std::optional<QPoint> place, int kind, int level);
