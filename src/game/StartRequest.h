#pragma once
// What the command line asks the game to start with:
//   gyrandel FILE             opens a saved game
//   gyrandel --game NUMBER    plays the game of that number
// ("--game=NUMBER" too; "--" ends the options, for a file named "-x").
// Other options are ignored with a line on standard error.
#include <string>

struct TStartRequest {
  std::string GameFile;
  std::string GameNumber;
};

TStartRequest ReadStartRequest(int argc, const char* const* argv);
