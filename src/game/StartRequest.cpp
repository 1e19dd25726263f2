#include "game/StartRequest.h"

#include <iostream>
#include <string_view>

TStartRequest ReadStartRequest(int argc, const char* const* argv) {
  TStartRequest request;
  bool options = true;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (options && arg == "--") {
      options = false;
    } else if (options && arg == "--game" && i + 1 < argc) {
      request.GameNumber = argv[++i];
    } else if (options && arg.substr(0, 7) == "--game=") {
      request.GameNumber = arg.substr(7);
    } else if (options && arg.size() > 1 && arg[0] == '-') {
      std::cerr << "gyrandel: unknown option " << arg << " ignored\n";
    } else if (request.GameFile.empty()) {
      request.GameFile = arg;
    }
  }
  return request;
}
