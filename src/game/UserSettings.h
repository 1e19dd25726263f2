#pragma once
// The user settings that the main window reads from the data file at
// start-up and after the options dialog (ReadSettings), as program-wide
// values named like their entries.
namespace Gyre {
inline int LEFT = 0;          // where the window was left (WINPOS 2): left edge, pixels
inline int TOP = 0;           // and top edge, pixels
inline int DELTAMOVE = 0;     // a turn's animation step, pixels per pass
inline int SMOOTH = 0;        // the pause between two passes, milliseconds
inline int FISHSIZE = 0;      // side of a board cell in pixels; a piece is centred in it
inline int WINPOS = 0;        // where the window opens: 0 top left, 1 centred, 2 LEFT, TOP
inline bool LASTGAME = false; // start with the puzzle played last
} // namespace Gyre
