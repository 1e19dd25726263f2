#pragma once
// What the command line asks of the program:
//   gyrandel [FILE]            the game, opening a saved game
//   gyrandel --game NUMBER     the game, playing the game of that number
//   gyrandel -h                the help window alone (first argument only)
//   gyrandel --help | --version   a text on standard output, nothing else
// "--game=NUMBER" too; "--" ends the options, for a file named "-x".
//
// The line is read once Qt has taken its own options out (-platform,
// -style, ...), so that whatever is left is the game's. A long option the
// game does not know is refused; a short one is passed over with a line on
// standard error, since the options of one window system ("-display" on X)
// stay on the line under another that does not take them.
#include <string>
#include <vector>

struct TStartRequest {
  std::string GameFile;
  std::string GameNumber;
};

enum class TCommand {
  Play,         // the game, with Start
  HelpWindow,   // the help window alone
  PrintHelp,    // HelpText() on standard output, status 0
  PrintVersion, // VersionText() on standard output, status 0
  Refuse,       // Problem and a pointer to --help on standard error, status 2
};

struct TCommandLine {
  TCommand Command = TCommand::Play;
  TStartRequest Start;
  std::string Problem;              // Refuse: what is wrong, one line
  std::vector<std::string> Ignored; // short options passed over
};

// --help and --version win over everything else on the line, wherever they
// stand among the options, so that they are answered even before Qt has
// taken its options out (they need no window system). Only "-h" first wins
// over them: it ignores the rest of the line.
TCommandLine ReadCommandLine(int argc, const char* const* argv);

// The texts of --help and --version. Built in rather than read from the
// data file: they must answer where the game cannot start.
std::string HelpText();
std::string VersionText();

// The exit status of a command line that is refused.
inline constexpr int UsageStatus = 2;
