/*
 * Checks the text form of a saved game in both directions: text read into a game, or into a fault
 * with the line it is found at, and a game written back as text. Nearly all cases start from one
 * well-formed text, BaseFile, which is edited at a line, cut short or padded. Read takes text that
 * must be accepted and fails the test otherwise, while Fault hands back the error of text that
 * must be refused. Line numbers count from 1 and are written out in the cases, so adding or moving
 * a line in BaseFile means going through them again.
 */
#include "model/BoardKinds.h"
#include "session/SavedGame.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A hexagon board of 4 x 6, whose cells fall into two orbits: the left
// block (columns 1 to 3, with (2, 4) and (3, 4)) and the right one. Its
// centres that turn are (1, 1), (1, 5), (2, 2), (2, 4), (3, 1), (3, 5).
const std::string BaseFile = "Gyrandel saved game 2\n" // 1
                             "puzzle 5 1\n"
                             "number 5-1-777-1\n"
                             "pictures 1\n"
                             "moves 1\n" // 5
                             "hints 2\n"
                             "clock 83500\n"
                             "par 11\n"
                             "help yes\n"
                             "row 1 2 1 4 4 2\n" // 10
                             "row 1 2 3 2 1 3\n"
                             "row 4 4 4 3 3 1\n"
                             "row 3 3 4 2 1 2\n"
                             "place 5\n"
                             "step 2 2 left player\n" // 15
                             "step 1 5 right player\n"
                             "step 2 4 left solver\n"
                             "step restart\n"
                             "step 3 1 right player\n"
                             "step 2 2 left solver\n" // 20
                             "end\n";

// The same game as the first version of the format wrote it, which had no
// clock, par or help lines.
const std::string VersionOneFile = "Gyrandel saved game 1\n"
                                   "puzzle 5 1\n"
                                   "number 5-1-777-1\n"
                                   "pictures 1\n"
                                   "moves 1\n"
                                   "hints 2\n"
                                   "row 1 2 1 4 4 2\n"
                                   "row 1 2 3 2 1 3\n"
                                   "row 4 4 4 3 3 1\n"
                                   "row 3 3 4 2 1 2\n"
                                   "place 5\n"
                                   "step 2 2 left player\n"
                                   "step 1 5 right player\n"
                                   "step 2 4 left solver\n"
                                   "step restart\n"
                                   "step 3 1 right player\n"
                                   "step 2 2 left solver\n"
                                   "end\n";

// A final newline adds no empty line, so BaseFile gives exactly 21 entries and an empty text gives
// none. Blank lines in the middle are kept, which keeps index + 1 equal to the line number.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return lines;
}

// Ends each line with a newline, the last one too, so that Joined(Lines(text)) gives back a text
// that ends in one.
std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines)
    text += line + "\n";
  return text;
}

// The base file with line `line` replaced by `by` (which may be several
// lines), or left out.
std::string Edited(int line, const std::optional<std::string>& by) {
  // Works on a fresh copy, so one case can't affect the next. A replacement of several lines stays
  // one element here but becomes several lines once joined, and moves the lines after it down.
  std::vector<std::string> lines = Lines(BaseFile);
  const auto at = lines.begin() + (line - 1);
  if (by)
    *at = *by;
  else
    lines.erase(at);
  return Joined(lines);
}

// A refused text is recorded as a non-fatal failure with the reader's own fault, line and detail.
// The fatal ASSERT macros can't be used here, as they return without a value.
TSavedGame Read(const std::string& text) {
  auto read = ReadSavedGame(text);
  if (const auto* error = std::get_if<TSavedGameError>(&read)) {
    ADD_FAILURE() << "fault " << static_cast<int>(error->Fault) << " at line " << error->Line
                  << ": " << error->Detail;
    // An empty game lets the caller's comparisons go on; the failure is already recorded.
    return {};
  }
  return std::get<TSavedGame>(read);
}

// The answer is a copy, since the error lives inside the local result. No value means that the
// text was accepted.
std::optional<TSavedGameError> Fault(const std::string& text) {
  auto read = ReadSavedGame(text);
  if (const auto* error = std::get_if<TSavedGameError>(&read)) return *error;
  return std::nullopt;
}

// The leading false marks a turn. A restart is written out in the tests as {true, {},
// TMover::Player}, with no centre and the player as its mover.
TSavedStep Turn(int row, int col, bool advance, TMover by = TMover::Player) {
  return {false, {row, col, advance}, by};
}

TEST(SavedGame, ReadsTheBaseFileAndWritesItBackAsItWas) {
  // Place 5 means that five of the six steps are done: three turns, the restart and one turn. The
  // moves count from the last restart, hence 1, and the sixth step is there only to be redone.
  const TSavedGame game = Read(BaseFile);
  EXPECT_EQ(game.Kind, 5);
  EXPECT_EQ(game.Level, 1);
  EXPECT_EQ(game.Number, (TGameNumber{5, 1, 777}));
  EXPECT_EQ(game.Pictures, 1);
  EXPECT_EQ(game.MoveCount, 1);
  EXPECT_EQ(game.HintTurns, 2);
  EXPECT_EQ(game.PlayingTime, 83500);
  EXPECT_EQ(game.Par, 11);
  EXPECT_TRUE(game.Helped);
  // The colours run row by row from the top, 4 rows of 6, with each of the four colours six times.
  EXPECT_EQ(game.Start, (std::vector<int>{1, 2, 1, 4, 4, 2, 1, 2, 3, 2, 1, 3,
                                          4, 4, 4, 3, 3, 1, 3, 3, 4, 2, 1, 2}));
  const std::vector<TSavedStep> steps = {
      Turn(2, 2, false),          Turn(1, 5, true), Turn(2, 4, false, TMover::Solver),
      {true, {}, TMover::Player}, Turn(3, 1, true), Turn(2, 2, false, TMover::Solver)};
  EXPECT_EQ(game.Steps, steps);
  EXPECT_EQ(game.Place, 5);
  // Byte for byte the same, so the writer's line order and spacing are fixed by BaseFile too.
  EXPECT_EQ(WriteSavedGame(game), BaseFile);
}

// A game of the first version reads as before: no time, no par, no help;
// it is written back in the present version.
TEST(SavedGame, ReadsAVersionOneGame) {
  // Only the three values without a line in the first version are reset; the rest must agree with
  // the newer text.
  TSavedGame expected = Read(BaseFile);
  expected.PlayingTime = 0;
  expected.Par.reset();
  expected.Helped = false;
  const TSavedGame game = Read(VersionOneFile);
  EXPECT_EQ(game, expected);
  std::string written = BaseFile;
  // The three lines stand next to each other, so one replacement from "clock" on covers them. The
  // header stays at 2 because the writer doesn't keep the version it read.
  written.replace(written.find("clock"), std::string("clock 83500\npar 11\nhelp yes").size(),
                  "clock 0\npar none\nhelp no");
  EXPECT_EQ(WriteSavedGame(game), written);
}

TEST(SavedGame, RoundTripsAHistoryAtEveryPlace) {
  // A 6 x 8 diagonal board, its start two turns from solved, no number.
  auto board = CreateBoard(8, 3, false);
  // Turning a solved board gives a start that can be reached, which the reader insists on; colours
  // made up by hand could be refused.
  board->CentreAt(3, 4)->Advance();
  board->CentreAt(2, 6)->Retreat();
  TSavedGame game;
  game.Kind = 8;
  game.Level = 3;
  game.Pictures = 3;
  // More hint turns than the two solver steps below: the count isn't held against the steps in the
  // history.
  game.HintTurns = 40;
  game.PlayingTime = MaxSavedPlayingTime;
  game.Par = MaxSavedSteps;
  game.Start = board->Colours();
  game.Steps = {Turn(3, 4, false),
                Turn(2, 2, true, TMover::Solver),
                {true, {}, TMover::Player},
                Turn(5, 4, true),
                Turn(4, 6, false, TMover::Solver),
                {true, {}, TMover::Player},
                {true, {}, TMover::Player},
                Turn(1, 4, true)};
  // The moves shown at each place: the turns since the last restart done.
  const std::vector<int> moves = {0, 1, 2, 0, 1, 2, 0, 0, 1};
  // There is one place more than there are steps, as place 0 stands before the first of them.
  ASSERT_EQ(moves.size(), game.Steps.size() + 1);
  for (int place = 0; place <= static_cast<int>(game.Steps.size()); ++place) {
    game.Place = place;
    // The count has to follow the place, or the reader refuses the text. At place 5 two turns
    // follow the first restart, so 2; at places 6 and 7 a restart was the last step, so 0.
    game.MoveCount = moves[static_cast<std::size_t>(place)];
    EXPECT_EQ(Read(WriteSavedGame(game)), game) << "place " << place;
  }
  // The smallest values of the clock and the par, and a clock beyond the
  // bound, written at the bound.
  game.PlayingTime = 0;
  game.Par = 0;
  game.Helped = true;
  EXPECT_EQ(Read(WriteSavedGame(game)), game);
  // The writer cuts the clock down to the bound, where the reader would refuse a larger value, so
  // a very long game can still be loaded.
  TSavedGame longer = game;
  longer.PlayingTime = MaxSavedPlayingTime + 1;
  game.PlayingTime = MaxSavedPlayingTime;
  EXPECT_EQ(Read(WriteSavedGame(longer)), game);
}

TEST(SavedGame, AcceptsCrlfCommentsBlankLinesAndSpacing) {
  std::string text;
  for (const std::string& line : Lines(BaseFile)) {
    text += line == "pictures 1" ? "  pictures\t 1  " : line;
    text += "\r\n";
    // A comment must have a line of its own: "place 5 # five" is refused in the table of faults
    // below.
    if (line.starts_with("row")) text += "# a comment after a row\r\n\r\n   \t\r\n";
  }
  text += "# after the end\r\n\r\n";
  EXPECT_EQ(Read(text), Read(BaseFile));
}

// What other editors and documents put in: a byte-order mark before the
// first line, typeset dashes in the number.
TEST(SavedGame, AcceptsAByteOrderMarkAndATypesetNumber) {
  const std::string mark = "\xEF\xBB\xBF";
  EXPECT_EQ(Read(mark + BaseFile), Read(BaseFile));
  // The bytes are an en dash twice and then a minus sign. The literals are split because a hex
  // escape takes in all hex digits that follow: "\x93" and "1" written together would be one
  // escape.
  EXPECT_EQ(Read(Edited(3, "number 5\xE2\x80\x93"
                           "1\xE2\x80\x93"
                           "777\xE2\x88\x92"
                           "1")),
            Read(BaseFile));
  // Once only, and only at the very start.
  auto faultOf = [](const std::string& text) -> std::optional<TSavedGameFault> {
    const auto fault = Fault(text);
    return fault ? std::optional(fault->Fault) : std::nullopt;
  };
  // Only one mark is skipped, so the second one becomes part of the first line, which is then no
  // header.
  EXPECT_EQ(faultOf(mark + mark + BaseFile), TSavedGameFault::NotAGame);
  EXPECT_EQ(faultOf(Edited(2, mark + "puzzle 5 1")), TSavedGameFault::BadLine);
}

struct BadFile {
  int Line;                      // the line of the base file to change
  std::optional<std::string> By; // what to put there; none: leave it out
  TSavedGameFault Fault;
  // Counted in the edited text. It differs from Line when the replacement has several lines, or
  // when the fault shows only at another line.
  int FaultLine;
};

// Each case changes one place of a text that is otherwise accepted, so the fault can come from
// nothing else. Both the kind of fault and its line are checked.
TEST(SavedGame, RefusesEveryFaultAtItsLine) {
  using enum TSavedGameFault;
  const std::vector<BadFile> cases = {
      {1, "Gyrandel saved game", NotAGame, 1},
      {1, "# Gyrandel saved game 1\nGyrandel saved game 1", NotAGame, 1},
      {1, "Gyrandel saved game 0", NotAGame, 1},
      {1, "Gyrandel saved game 1.0", NotAGame, 1},
      {1, "Gyrandel saved game 3", NewerFormat, 1},
      {1, "Gyrandel saved game 123456789012345678901234567890", NewerFormat, 1},
      {21, std::nullopt, Truncated, 21},
      {2, "puzzle 5", BadLine, 2},
      {4, "hints 2", BadLine, 4}, // out of order
      {6, "hint 2", BadLine, 6},
      {4, "pictures 1 2", BadLine, 4},
      {6, "hints two", BadLine, 6},
      {6, "hints 2147483648", BadLine, 6},
      {6, "hints +2", BadLine, 6},
      {1, "Gyrandel saved game 1", BadLine, 7}, // version 1 has no clock line
      {7, std::nullopt, BadLine, 7},
      {7, "clock", BadLine, 7},
      {7, "clock 1.5", BadLine, 7},
      {7, "clock 99999999999999999999", BadLine, 7},
      {8, "help yes", BadLine, 8}, // out of order
      {8, "par", BadLine, 8},
      {8, "par many", BadLine, 8},
      {9, "help maybe", BadLine, 9},
      {9, "help YES", BadLine, 9},
      {9, "help yes no", BadLine, 9},
      {11, "row 1 2 3 2 1 3x", BadLine, 11},
      {14, "place 5 # five", BadLine, 14},
      {15, "step 2 2 up player", BadLine, 15},
      {15, "step 2 2 left computer", BadLine, 15},
      {18, "step restart now", BadLine, 18},
      {18, "step", BadLine, 18},
      {21, "end game", BadLine, 21},
      {21, "end\n\n# comments and blank lines only\nstep 2 2 left player", BadLine, 24},
      {2, "puzzle 9 1", NoSuchPuzzle, 2},
      {2, "puzzle 5 0", NoSuchPuzzle, 2},
      {2, "puzzle 5 4", NoSuchPuzzle, 2},
      {3, "number 5-1-777-2", BadNumber, 3},
      {3, "number 5-1-778-1", BadNumber, 3},
      {3, "number " + FormatGameNumber({4, 1, 777}), BadNumber, 3},
      {3, "number " + FormatGameNumber({5, 2, 777}), BadNumber, 3},
      {10, "row 1 2 1 4 4", WrongColours, 10},
      {10, "row 1 2 1 4 4 2 3", WrongColours, 10},
      {10, "row 1 2 1 4 4 5", WrongColours, 10},
      {10, "row 0 2 1 4 4 2", WrongColours, 10},
      {10, "row 2 2 1 4 4 2", WrongColours, 10}, // five 2s, three 1s
      {13, std::nullopt, WrongColours, 13},      // place comes after 3 rows
      {13, "row 3 3 4 2 1 2\nrow 1 2 3 4 1 2", WrongColours, 14},
      {10, "row 4 2 1 1 4 2", Unreachable, 10},  // a 1 and a 4 change orbits
      {15, "step 1 2 left player", BadTurn, 15}, // a centre without a ring
      {15, "step 0 1 left player", BadTurn, 15},
      {15, "step 5 1 left player", BadTurn, 15},
      {15, "step 1 7 left player", BadTurn, 15},
      {4, "pictures 4", BadCount, 4},
      {4, "pictures -1", BadCount, 4},
      {6, "hints -1", BadCount, 6},
      {7, "clock -1", BadCount, 7},
      {7, "clock 8640000001", BadCount, 7}, // over 100 days
      {8, "par -1", BadCount, 8},
      {8, "par 100001", BadCount, 8},
      {14, "place 7", BadCount, 14},
      {14, "place -1", BadCount, 14},
      {5, "moves 2", BadCount, 5},
      {14, "place 3", BadCount, 5}, // three turns done, no restart yet
      {14, "place 4", BadCount, 5}, // just after the restart: none
      {14, "place 6", BadCount, 5},
  };
  for (const BadFile& bad : cases) {
    const std::string text = Edited(bad.Line, bad.By);
    const auto error = Fault(text);
    ASSERT_TRUE(error) << text;
    EXPECT_EQ(error->Fault, bad.Fault) << text;
    EXPECT_EQ(error->Line, bad.FaultLine) << text;
  }
}

TEST(SavedGame, EveryCutBeforeTheEndIsTruncated) {
  const std::vector<std::string> lines = Lines(BaseFile);
  // Keeps 1 to 20 lines, so the header is always there and at least "end" is missing. The fault is
  // told at the line after the last one kept: with 20 lines kept, at 21.
  for (std::size_t kept = 1; kept < lines.size(); ++kept) {
    const auto error = Fault(Joined({lines.begin(), lines.begin() + kept}));
    ASSERT_TRUE(error) << kept;
    EXPECT_EQ(error->Fault, TSavedGameFault::Truncated) << kept;
    EXPECT_EQ(error->Line, static_cast<int>(kept) + 1);
  }
  // Without a header there is no game to be cut short, so an empty text is another fault.
  const auto empty = Fault("");
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->Fault, TSavedGameFault::NotAGame);
}

TEST(SavedGame, DetailIsTheOffendingTextShortAndPrintable) {
  const auto error = Fault(Edited(6, "hints \xC3\xA9" + std::string(100, 'x')));
  ASSERT_TRUE(error);
  // The line is 108 bytes long and its detail 40: "hints " is 6, the two bytes of the accented
  // letter become one question mark each, then 29 x and 3 dots.
  EXPECT_EQ(error->Detail, "hints ??" + std::string(29, 'x') + "...");
  const auto moves = Fault(Edited(5, "moves 2"));
  ASSERT_TRUE(moves);
  EXPECT_EQ(moves->Detail, "moves 2");
}

TEST(SavedGame, RefusesAFileOverTheLimitWithoutReadingIt) {
  // The base file padded with comments to exactly the limit still reads.
  std::string text = BaseFile + "#";
  // One byte is left for the newline, so the text ends up at exactly the limit. The padding is a
  // single long comment line.
  text.resize(MaxSavedGameSize - 1, 'x');
  text += '\n';
  EXPECT_EQ(Read(text), Read(BaseFile));
  text += '\n';
  const auto error = Fault(text);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->Fault, TSavedGameFault::TooLarge);
  EXPECT_EQ(error->Line, 0);
}

TEST(SavedGame, HoldsAtMostMaxSavedStepsSteps) {
  TSavedGame game = Read(BaseFile);
  game.Steps.assign(MaxSavedSteps, Turn(2, 2, false));
  // With no step done the moves must be 0, whatever the length of the history.
  game.Place = 0;
  game.MoveCount = 0;
  const std::string longest = WriteSavedGame(game);
  EXPECT_EQ(Read(longest), game);

  std::string tooLong = longest;
  // The last 4 characters are "end" and its newline, so the extra step goes in just before them.
  tooLong.insert(tooLong.size() - 4, "step 2 2 left player\n");
  const auto error = Fault(tooLong);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->Fault, TSavedGameFault::BadCount);
  // The last line is "end", so the one before it is the first step too many.
  EXPECT_EQ(error->Line, static_cast<int>(Lines(tooLong).size()) - 1);
}

} // namespace
