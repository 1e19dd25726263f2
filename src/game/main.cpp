// Program entry: "--help" and "--version" answer on standard output before
// any window system is touched; "-h" as the first argument shows the help
// window alone; anything else starts the game, which may open a saved game
// or play a game number named on the command line (game/StartRequest.h).
#include "dialogs/HelpWindow.h"
#include "game/ProgramEntry.h"
#include "platform/Application.h"

#include <iostream>

#ifdef __GLIBC__
#include <malloc.h>
#endif

int main(int argc, char** argv) {
#ifdef __GLIBC__
  // One allocation arena for every thread: the solver's worker threads
  // then reuse the memory their predecessors freed instead of each keeping
  // an arena of its own, which would grow the program with every puzzle
  // solved.
  mallopt(M_ARENA_MAX, 1);
#endif
  // Read before Qt sees the line only for what needs no window: without a
  // display, or without Qt's platform plugin, the application object
  // cannot even be made.
  const TCommandLine early = ReadCommandLine(argc, argv);
  if (early.Command == TCommand::PrintHelp || early.Command == TCommand::PrintVersion)
    return *AnswerWithoutWindows(early, std::cout, std::cerr);

  TApplication app(argc, argv); // takes Qt's own options off the line
  const TCommandLine line = ReadCommandLine(argc, argv);
  if (const auto status = AnswerWithoutWindows(line, std::cout, std::cerr)) return *status;
  if (line.Command == TCommand::HelpWindow) return RunHelpAlone(app);
  return RunGame(line.Start);
}
