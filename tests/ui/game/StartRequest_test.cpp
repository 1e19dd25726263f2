// Reading the command line: what it asks for and what it refuses, without
// a window.
#include "game/StartRequest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Case {
  std::vector<const char*> args; // after the program's name
  TCommand command;
  std::string file = {};
  std::string number = {};
  std::string problem = {}; // a part of the problem told
  std::vector<std::string> ignored = {};
};

TCommandLine Read(std::vector<const char*> args) {
  args.insert(args.begin(), "gyrandel");
  return ReadCommandLine(static_cast<int>(args.size()), args.data());
}

std::string Shown(const std::vector<const char*>& args) {
  std::string shown;
  for (const char* arg : args)
    shown += std::string(" [") + arg + "]";
  return shown;
}

TEST(CommandLine, ReadsWhatItAsksFor) {
  using enum TCommand;
  const Case cases[] = {
      {{}, Play},
      {{"game.gyrandel"}, Play, "game.gyrandel"},
      {{"--game", "4-2-58213-8"}, Play, "", "4-2-58213-8"},
      {{"--game=4-2-58213-8"}, Play, "", "4-2-58213-8"},
      {{"--", "-x"}, Play, "-x"},
      {{"", "game.gyrandel", ""}, Play, "game.gyrandel"},
      // As getopt takes it: a number never starts with a dash.
      {{"--game", "--help"}, Play, "", "--help"},
      // Only an exact "-h" first is the help window, and it ignores the rest.
      {{"-h"}, HelpWindow},
      {{"-h", "more", "--bogus", "--help"}, HelpWindow},
      {{"-H"}, Play, "", "", "", {"-H"}},
      {{"/h"}, Play, "/h"},
      {{"x", "-h"}, Play, "x", "", "", {"-h"}},
      {{"-help"}, Play, "", "", "", {"-help"}},
      // --help and --version win wherever they stand among the options,
      // even over a line Qt has not yet taken its options from.
      {{"--help"}, PrintHelp},
      {{"--version"}, PrintVersion},
      {{"a", "b", "--bogus", "--version"}, PrintVersion},
      {{"-platform", "offscreen", "--help"}, PrintHelp},
      {{"--", "--help"}, Play, "--help"},
      {{"--game"}, Refuse, "", "", "'--game' requires a game number"},
      {{"--game="}, Refuse, "", "", "'--game' is given an empty game number"},
      {{"--game", ""}, Refuse, "", "", "'--game' is given an empty game number"},
      {{"--game", "4-2-58213-8", "game.gyrandel"}, Refuse, "", "", "both"},
      {{"game.gyrandel", "--game=4-2-58213-8"}, Refuse, "", "", "both"},
      {{"a.gyrandel", "b.gyrandel"}, Refuse, "", "", "only one saved game"},
      {{"--game=1-1-1-1", "--game=1-1-2-3"}, Refuse, "", "", "only one game number"},
      {{"--bogus"}, Refuse, "", "", "unrecognized option '--bogus'"},
      {{"--help=full"}, Refuse, "", "", "'--help' doesn't allow an argument"},
      // The first problem is the one told.
      {{"--game", "1-1-1-1", "x", "--bogus"}, Refuse, "", "", "both"},
      {{"--bogus", "--game"}, Refuse, "", "", "'--bogus'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Shown(c.args));
    const TCommandLine line = Read(c.args);
    EXPECT_EQ(line.Command, c.command);
    if (c.command == TCommand::Play) {
      EXPECT_EQ(line.Start.GameFile, c.file);
      EXPECT_EQ(line.Start.GameNumber, c.number);
      EXPECT_EQ(line.Ignored, c.ignored);
    }
    if (c.command == TCommand::Refuse) {
      EXPECT_NE(line.Problem.find(c.problem), std::string::npos) << line.Problem;
      EXPECT_EQ(line.Problem.find('\n'), std::string::npos) << "one line";
    } else {
      EXPECT_TRUE(line.Problem.empty()) << line.Problem;
    }
  }
}

TEST(CommandLine, HelpNamesEveryOptionOfTheGame) {
  const std::string help = HelpText();
  EXPECT_EQ(help.rfind("Usage: gyrandel ", 0), 0u) << help;
  for (const char* option : {"-h ", "--game=NUMBER", "--help", "--version", "-platform"})
    EXPECT_NE(help.find(option), std::string::npos) << option;
  for (std::size_t start = 0; start < help.size();) {
    const std::size_t end = help.find('\n', start);
    EXPECT_LE(end - start, 79u) << help.substr(start, end - start);
    start = end + 1;
  }
  EXPECT_EQ(VersionText().rfind("gyrandel ", 0), 0u);
}

} // namespace
