#pragma once
// The lines a screen reader says as play goes on, in the words of the data
// file: what a turn did and the moves it leaves, an undo, a redo, a
// restart, the game or board that came in, the move on show. Each is one
// short line, the change first and the count after it.
#include "model/Turn.h"
#include "session/GameSession.h"

#include <string>

class TBtn;

// "Turned anticlockwise. Moves: 5." for a turn made or played by the
// computer, the way the ring went as seen on the board; "Undone. Moves: 4."
// and "Redone. Moves: 5." for a turn taken back or made again.
std::string TurnLine(const TBtn& centre, const TTurn& turn, TTurnCause cause, int moves);
// "Restarted. Moves: 0."; a restart undone or redone as any other step.
std::string JumpLine(TResetCause cause, int moves);
// "New game: Base board 4x6. Moves: 0." while a game is on; the puzzle and
// how to start a game while none is.
std::string BoardLine(const std::string& puzzle, bool playing, int moves);
// "Next: Shift+Enter on this ring, row 2, column 3.": the move on show's
// status text and its ring's place.
std::string ShownMoveLine(const std::string& statusText, const TTurn& turn);
