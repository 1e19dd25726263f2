// The player's records in the data file: what a win changes, how they are
// stored, and two copies of the game adding wins at once.
#include "store/Records.h"

#include "core/TestData.h"

#include "model/Board.h"
#include "model/BoardKinds.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

using testdata::CheckLine;
using testdata::TempDir;
using testdata::WriteDataFile;

namespace {

struct TWinCase {
  const char* What;
  TRecord Before;
  TWin Win;
  bool New;
  TRecord After;
};

TEST(Records, AWinCountsAndKeepsTheBetterMovesAndTime) {
  const TRecord held{3, 30, 25, 60000};
  const std::vector<TWinCase> cases = {
      {"the first win", {}, {30, 25, 60000}, true, {1, 30, 25, 60000}},
      {"the first win, par unknown", {}, {30, std::nullopt, 60000}, true, {1, 30, 0, 60000}},
      {"fewer moves, slower", held, {28, 20, 90000}, true, {4, 28, 20, 60000}},
      {"more moves, faster", held, {35, std::nullopt, 50000}, true, {4, 30, 25, 50000}},
      {"fewer moves and faster", held, {29, std::nullopt, 59999}, true, {4, 29, 0, 59999}},
      {"as good, no better", held, {30, 31, 60000}, false, {4, 30, 25, 60000}},
      {"worse", held, {31, 25, 60001}, false, {4, 30, 25, 60000}},
      {"a first time", {2, 30, 0, 0}, {40, std::nullopt, 70000}, true, {3, 30, 0, 70000}},
      {"no time", held, {31, std::nullopt, 0}, false, {4, 30, 25, 60000}},
  };
  for (const TWinCase& c : cases) {
    SCOPED_TRACE(c.What);
    EXPECT_EQ(IsNewRecord(c.Before, c.Win), c.New);
    EXPECT_EQ(WithWin(c.Before, c.Win), c.After);
  }
}

TEST(Records, PlayingTimeReadsAsMinutesOrHours) {
  const std::vector<std::pair<std::int64_t, std::string>> cases = {
      {-5, "0:00"},           {0, "0:00"},
      {999, "0:00"},          {1000, "0:01"},
      {102'999, "1:42"},      {725'000, "12:05"},
      {3'599'999, "59:59"},   {3'600'000, "1:00:00"},
      {3'723'000, "1:02:03"}, {360'000'000, "100:00:00"},
  };
  for (const auto& [ms, text] : cases)
    EXPECT_EQ(FormatPlayingTime(ms), text) << ms;
}

class RecordsInAFile : public testing::Test {
protected:
  TempDir dir;
  const std::string path = dir.File("Gyre.dat");
};

// A damaged entry keeps every figure that reads; one that does not is
// none, and the par goes with the fewest moves.
TEST_F(RecordsInAFile, AnEntryIsReadFigureByFigure) {
  WriteDataFile(path, {CheckLine()});
  TEncriptor store(path, true);
  EXPECT_EQ(RecordEntry(4, 2), "RECORD_4_2");
  const std::vector<std::pair<std::string, TRecord>> cases = {
      {"3,30,25,60000", {3, 30, 25, 60000}},
      {" 3,30,25,60000 ", {3, 30, 25, 60000}},
      {"3, 30,25,60000", {3, 30, 25, 60000}},
      {"3,30,25", {3, 30, 25, 0}},
      {"3,30,25,60000,1", {3, 30, 25, 60000}},
      {"3,30,,60000", {3, 30, 0, 60000}},
      {"x,30,25,60000", {0, 30, 25, 60000}},
      {"-3,30,25,60000", {0, 30, 25, 60000}},
      {"3,x,25,60000", {3, 0, 0, 60000}},
      {"3,30,25,99999999999999999999", {3, 30, 25, 0}},
      {"3,30,25,6e4", {3, 30, 25, 0}},
      {"damaged", {}},
      {"", {}},
  };
  for (const auto& [value, record] : cases) {
    store.WriteString(RecordEntry(4, 2), value);
    EXPECT_EQ(ReadRecord(store, 4, 2), record) << value;
  }
}

// A player's data file from the first release holds no records; a win
// saved into it is read by the next start, the other entries kept.
TEST_F(RecordsInAFile, AnOldDataFileHasNoneAndTakesTheFirstWin) {
  const std::vector<std::string> old = testdata::FirstReleaseEntries();
  WriteDataFile(path, old);
  {
    TEncriptor store(path, true);
    ASSERT_TRUE(store.Loaded());
    for (int kind = 1; kind <= KindCount; ++kind)
      for (int level = 1; level <= LevelCount; ++level)
        EXPECT_EQ(ReadRecord(store, kind, level), TRecord{}) << kind << " " << level;
    AddWin(store, 6, 3, {44, 40, 125'000});
    EXPECT_EQ(ReadRecord(store, 6, 3), (TRecord{1, 44, 40, 125'000})) << "counted at once";
    EXPECT_TRUE(store.Save(false));
  }
  const TEncriptor next(path, true);
  EXPECT_EQ(ReadRecord(next, 6, 3), (TRecord{1, 44, 40, 125'000}));
  std::vector<std::string> expected = old;
  expected.push_back("RECORD_6_3=1,44,40,125000");
  EXPECT_EQ(next.Entries(), expected);
}

// Two copies of the game as processes, each winning the same puzzle over
// and over and saving after every win: every win is counted, and the
// fewest moves (one copy's) and the shortest time (the other's) are kept.
TEST_F(RecordsInAFile, TwoCopiesWinningAtOnceLoseNoWin) {
  constexpr int Wins = 40;
  WriteDataFile(path, {CheckLine(), "RECORD_2_1=2,70,0,200000"});
  auto win = [](int copy, int i) {
    return copy == 0 ? TWin{50 - i, i + 1, 100'000 + i} : TWin{60 + i, std::nullopt, 90'000 - i};
  };
  std::vector<pid_t> children;
  for (int copy = 0; copy < 2; ++copy) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      bool saved = true;
      try {
        TEncriptor store(path, true);
        for (int i = 0; i < Wins; ++i) {
          AddWin(store, 2, 1, win(copy, i));
          saved = saved && store.Save(false);
        }
      } catch (const std::exception&) {
        saved = false;
      }
      _exit(saved ? 0 : 1);
    }
    children.push_back(child);
  }
  for (const pid_t child : children) {
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  }
  const TWin fewest = win(0, Wins - 1);
  EXPECT_EQ(ReadRecord(TEncriptor(path, true), 2, 1),
            (TRecord{2 + 2 * Wins, fewest.Moves, *fewest.Par, win(1, Wins - 1).TimeMs}));
}

// One copy clears the records and saves; another, started before, adds a
// win and saves after: its win is the only one left.
TEST_F(RecordsInAFile, AWinAfterAClearIsTheOnlyOneLeft) {
  WriteDataFile(path,
                {CheckLine(), "RECORD_2_1=5,20,18,30000", "RECORD_7_3=1,90,0,400000", "LEFT=10"});
  TEncriptor clearing(path, true), winning(path, true);
  ClearRecords(clearing);
  EXPECT_EQ(ReadRecord(clearing, 2, 1), TRecord{});
  EXPECT_EQ(clearing.Entries(), (std::vector<std::string>{CheckLine(), "LEFT=10"}));
  ASSERT_TRUE(clearing.Save(false));

  AddWin(winning, 2, 1, {40, std::nullopt, 50'000});
  EXPECT_EQ(ReadRecord(winning, 2, 1), (TRecord{6, 20, 18, 30000})) << "before the save";
  ASSERT_TRUE(winning.Save(false));
  const TEncriptor reread(path, true);
  EXPECT_EQ(ReadRecord(reread, 2, 1), (TRecord{1, 40, 0, 50'000}));
  EXPECT_EQ(ReadRecord(reread, 7, 3), TRecord{});
  EXPECT_EQ(winning.Entries(), reread.Entries());
}

} // namespace
