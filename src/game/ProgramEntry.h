#pragma once
// How the program starts: the game, the help window alone, or a text on a
// standard stream (game/StartRequest.h reads the command line).
#include "game/StartRequest.h"

#include <iosfwd>
#include <optional>

// What the command line asks for that needs no window system: the text of
// --help or --version written to `out`, or a refusal written to `errors`
// (the problem and a pointer to --help). Answers the exit status then;
// nothing when the program goes on to the help window or the game, after a
// line on `errors` for each short option passed over.
std::optional<int> AnswerWithoutWindows(const TCommandLine& line, std::ostream& out,
                                        std::ostream& errors);

// Runs the game window until it closes; the program's exit status. With a
// missing or unusable data file no game window appears: one line on
// standard error, and on a display a message box, say which file was
// looked for where, and the status is 2.
// The request may name a saved game or a game number to start with.
int RunGame(const TStartRequest& request = {});
