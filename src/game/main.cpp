// Program entry: "-h" as the first argument shows the help window alone;
// anything else starts the game, which may open a saved game or play a game
// number named on the command line (game/StartRequest.h).
#include "dialogs/HelpWindow.h"
#include "game/ProgramEntry.h"
#include "platform/Application.h"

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
  TApplication app(argc, argv);
  if (IsHelpSwitch(argc, argv)) return RunHelpAlone(app);
  return RunGame(argc, argv);
}
