#pragma once
// How the program starts: the game, or the help window alone.

// True when the first argument is exactly "-h" (case-sensitive); every
// other argument is ignored.
bool IsHelpSwitch(int argc, const char* const* argv);

// Runs the game window until it closes; the program's exit status. With a
// missing or unusable data file no game window appears: one line on
// standard error, and on a display a message box, say which file was
// looked for where, and the status is 2.
// The command line (game/StartRequest.h) may name a saved game or a game
// number to start with.
int RunGame(int argc = 0, const char* const* argv = nullptr);
