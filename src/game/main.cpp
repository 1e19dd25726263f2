// Program entry: "-h" as the first argument shows the help window alone;
// anything else starts the game.
#include "dialogs/Hlp.h"
#include "game/Entry.h"
#include "platform/Application.h"

int main(int argc, char** argv) {
  TApplication app(argc, argv);
  if (IsHelpSwitch(argc, argv)) return RunHelpAlone(app);
  return RunGame();
}
