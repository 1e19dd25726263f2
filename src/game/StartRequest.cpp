/*
 * Turns the arguments into one command in a single walk from left to right, once a leading "-h" is
 * ruled out. Problems are noted rather than returned at once, so that a later --help or --version
 * is still reached; only after the walk does a noted problem make the line a refusal. Two flags
 * remember whether a file or a number was given, since either excludes the other.
 */
#include "game/StartRequest.h"

#include <string_view>

#ifndef GYRE_VERSION
// Has to be a string literal, quotes included: VersionText joins it to its neighbours by literal
// concatenation.
#define GYRE_VERSION "unknown"
#endif

namespace {

constexpr std::string_view GameOption = "--game";

// A lone "-" is too short to be an option and so is taken as a file name.
bool IsOption(std::string_view arg) { return arg.size() > 1 && arg[0] == '-'; }

} // namespace

TCommandLine ReadCommandLine(int argc, const char* const* argv) {
  TCommandLine line;
  if (argc > 1 && std::string_view(argv[1]) == "-h") {
    line.Command = TCommand::HelpWindow;
    return line;
  }
  // The first problem is the one told; --help and --version still win.
  std::string problem;
  auto refuse = [&problem](std::string text) {
    if (problem.empty()) problem = std::move(text);
  };
  bool numberGiven = false;
  bool fileGiven = false;
  const std::string both = "a saved game and a game number cannot both be started: give one";
  auto takeNumber = [&](std::string_view number) {
    // The order decides which problem is told, as the first one sticks: "--game 4 --game=" reports
    // the empty number, not the second one.
    if (number.empty()) refuse("option '--game' is given an empty game number");
    if (numberGiven) refuse("only one game number can be played at a time");
    if (fileGiven) refuse(both);
    numberGiven = true;
    line.Start.GameNumber = number;
  };

  bool options = true;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (options && arg == "--") {
      options = false;
    } else if (options && (arg == "--help" || arg == "--version")) {
      // Returning here drops a problem noted earlier, so "--foo --help" still prints the help. The
      // word does not count after "--", nor right after "--game", which has taken it as its
      // number.
      line.Command = arg == "--help" ? TCommand::PrintHelp : TCommand::PrintVersion;
      return line;
    } else if (options && (arg.starts_with("--help=") || arg.starts_with("--version="))) {
      refuse("option '" + std::string(arg.substr(0, arg.find('='))) +
             "' doesn't allow an argument");
    } else if (options && arg == GameOption) {
      // As getopt does, the next argument is the number whatever it looks
      // like: a game number never starts with a dash.
      if (i + 1 < argc)
        takeNumber(argv[++i]);
      else
        refuse("option '--game' requires a game number, such as --game 4-2-58213-8");
    } else if (options && arg.starts_with("--game=")) {
      // GameOption has 6 characters, so the number starts at 7, past the '=': "--game=4-2-58213-8"
      // gives "4-2-58213-8", and a bare "--game=" gives an empty text that takeNumber refuses.
      takeNumber(arg.substr(GameOption.size() + 1));
    } else if (options && arg.starts_with("--")) {
      refuse("unrecognized option '" + std::string(arg) + "'");
    } else if (options && IsOption(arg)) {
      // A "-h" that is not the first argument lands here too and opens no help window.
      line.Ignored.emplace_back(arg);
    } else if (arg.empty()) {
      // Names no file: what a launcher's empty field leaves behind.
    } else {
      if (fileGiven) refuse("only one saved game can be opened at a time");
      if (numberGiven) refuse(both);
      fileGiven = true;
      line.Start.GameFile = arg;
    }
  }
  if (!problem.empty()) {
    line.Command = TCommand::Refuse;
    line.Problem = std::move(problem);
  }
  return line;
}

std::string HelpText() {
  return "Usage: gyrandel [OPTION]... [FILE]\n"
         "Play Gyrandel, the ring-rotation puzzle. With FILE, open that saved game;\n"
         "with --game, play the game of that number.\n"
         "\n"
         "  -h                   show the help window alone; only as the first\n"
         "                         argument, and the rest is then ignored\n"
         "      --game=NUMBER    start with the game of that number, such as\n"
         "                         4-2-58213-8 (Game > Game number... shows it)\n"
         "      --help           display this help and exit\n"
         "      --version        output version information and exit\n"
         "  --                   end of the options: a FILE after it may start\n"
         "                         with '-'\n"
         "\n"
         "The options of Qt, such as -platform NAME and -style NAME, are taken too.\n"
         "\n"
         "Exit status:\n"
         " 0  if the window was closed,\n"
         " 1  if a setting of the data file cannot be read,\n"
         " 2  if the data file is missing or unusable, or the command line is wrong.\n";
}

std::string VersionText() {
  return "gyrandel " GYRE_VERSION "\n"
         "Copyright (C) 2026 Gyrandel developers\n"
         "License MIT: <https://opensource.org/licenses/MIT>\n"
         "This is free software: you are free to change and redistribute it.\n"
         "There is NO WARRANTY, to the extent permitted by law.\n";
}
