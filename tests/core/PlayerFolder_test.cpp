// The player's store on the desktop: records merged between copies of the
// game and judged at the save, damaged records that keep what reads, the
// hint that another copy may have shown, and faults of the data file
// answered as texts while play goes on.
#include "store/PlayerFolder.h"

#include "store/Records.h"

#include "core/TestData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace fs = std::filesystem;
using testdata::CheckLine;
using testdata::ReadBytes;
using testdata::TempDir;
using testdata::WriteBytes;
using testdata::WriteDataFile;

namespace {

TSavedGame AGame() {
  return std::get<TSavedGame>(ReadSavedGame("Gyrandel saved game 2\npuzzle 5 1\npictures 0\n"
                                            "moves 0\nhints 0\nclock 0\npar none\nhelp no\n"
                                            "row 1 2 1 4 4 2\nrow 1 2 3 2 1 3\n"
                                            "row 4 4 4 3 3 1\nrow 3 3 4 2 1 2\n"
                                            "place 0\nend\n"));
}

class PlayerFolder : public testing::Test {
protected:
  TempDir dir;
  const std::string path = dir.File("Gyre.dat");
  const std::string folder = dir.Path().string();
};

// Two copies read the file before either wins the same puzzle; each saves
// its win at once. Both wins count, and a copy hears of a new record only
// when its win beats the record the file holds at its save, the other
// copy's win included.
TEST_F(PlayerFolder, OfTwoCopiesWinningAtOnceOnlyAWinBeatingTheOtherIsANewRecord) {
  struct Case {
    const char* what;
    std::vector<std::string> held;
    TWin first, second;
    bool firstNew, secondNew;
    TRecord after;
  };
  const std::vector<Case> cases = {
      {"the same win, no record before",
       {},
       {30, 22, 60000},
       {30, 22, 60000},
       true,
       false,
       {2, 30, 22, 60000}},
      {"the second beats the first",
       {},
       {30, 22, 60000},
       {28, std::nullopt, 70000},
       true,
       true,
       {2, 28, 0, 60000}},
      {"the second no better than the first",
       {},
       {28, 20, 50000},
       {30, 22, 60000},
       true,
       false,
       {2, 28, 20, 50000}},
      {"only the second beats the record held",
       {"RECORD_2_1=3,25,0,50000"},
       {30, std::nullopt, 60000},
       {24, 21, 55000},
       false,
       true,
       {5, 24, 21, 50000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> entries = {CheckLine()};
    entries.insert(entries.end(), c.held.begin(), c.held.end());
    WriteDataFile(path, entries);
    TEncriptor a(path, true), b(path, true);
    TPlayerFolder first(a, folder), second(b, folder);
    const TPlayerStore::TRecorded firstWin = first.RecordWin(2, 1, c.first);
    const TPlayerStore::TRecorded secondWin = second.RecordWin(2, 1, c.second);
    EXPECT_EQ(firstWin.Failure, "");
    EXPECT_EQ(secondWin.Failure, "");
    EXPECT_EQ(firstWin.NewRecord, c.firstNew);
    EXPECT_EQ(secondWin.NewRecord, c.secondNew);
    EXPECT_EQ(ReadRecord(TEncriptor(path, true), 2, 1), c.after);
  }
}

// One damaged figure of a record loses that figure, not the wins counted.
TEST_F(PlayerFolder, AWinOverADamagedRecordKeepsWhatReads) {
  WriteDataFile(path, {CheckLine(), "RECORD_2_1=7,30,25,6e4"});
  TEncriptor store(path, true);
  TPlayerFolder player(store, folder);
  const TPlayerStore::TRecorded won = player.RecordWin(2, 1, {40, std::nullopt, 50000});
  EXPECT_EQ(won.Failure, "");
  EXPECT_TRUE(won.NewRecord) << "the first time known";
  EXPECT_EQ(ReadRecord(TEncriptor(path, true), 2, 1), (TRecord{8, 30, 25, 50000}));
}

// A data file that cannot be written: every call answers why instead of
// throwing, the file stays as it was, the game in progress is still kept,
// and once the file can be written again its next save takes every
// change made meanwhile.
TEST_F(PlayerFolder, ADataFileThatCannotBeWrittenStopsNothing) {
  struct Case {
    const char* what;
    std::function<void()> make, mend;
    std::string failureStart;
  };
  std::string valid;
  const std::vector<Case> cases = {
      {"a read-only file", [&] { fs::permissions(path, fs::perms::owner_read); },
       [&] { fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write); },
       "Cannot save \"Gyre.dat\" in the folder " + folder + ": the file is read-only."},
      {"no longer a data file", [&] { WriteBytes(path, "not enciphered\r\n"); },
       [&] { WriteBytes(path, valid); }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteDataFile(path, {CheckLine(), "HINTENABLED=1"});
    valid = ReadBytes(path);
    TEncriptor store(path, true);
    TPlayerFolder player(store, folder);
    c.make();
    const std::string before = ReadBytes(path);

    const TPlayerStore::TRecorded won = player.RecordWin(3, 2, {20, 18, 40000});
    EXPECT_NE(won.Failure, "");
    if (!c.failureStart.empty()) {
      EXPECT_EQ(won.Failure, c.failureStart);
    }
    EXPECT_TRUE(won.NewRecord);
    EXPECT_EQ(player.HintShown(), won.Failure);
    EXPECT_EQ(player.RememberGameFolder("/home/ann/games"), won.Failure);
    EXPECT_EQ(ReadBytes(path), before);
    EXPECT_EQ(player.GameFolder(), "/home/ann/games") << "meanwhile, as this copy knows it";

    EXPECT_EQ(player.ClaimGame(false).Failure, "");
    EXPECT_EQ(player.KeepGame(AGame()), "");
    EXPECT_EQ(player.ForgetGame(), "");

    c.mend();
    EXPECT_EQ(player.RememberGameFolder("/home/ann/saved"), "");
    const TEncriptor reread(path, true);
    EXPECT_EQ(ReadRecord(reread, 3, 2), (TRecord{1, 20, 18, 40000}));
    EXPECT_EQ(reread.ReadString("HINTENABLED"), "0");
    EXPECT_EQ(reread.ReadString("GAMEFOLDER"), "/home/ann/saved");
  }
}

TEST_F(PlayerFolder, TheHintShownByAnotherCopyComesNoMore) {
  WriteDataFile(path, {CheckLine(), "HINTENABLED=1"});
  TEncriptor a(path, true), b(path, true);
  TPlayerFolder shows(a, folder), other(b, folder);
  EXPECT_TRUE(other.HintEnabled());
  EXPECT_EQ(shows.HintShown(), "");
  EXPECT_FALSE(shows.HintEnabled());
  EXPECT_FALSE(other.HintEnabled());
}

TEST_F(PlayerFolder, TheGameFolderIsRememberedForTheNextStart) {
  WriteDataFile(path, {CheckLine()});
  {
    TEncriptor store(path, true);
    TPlayerFolder player(store, folder);
    EXPECT_EQ(player.GameFolder(), "");
    EXPECT_EQ(player.RememberGameFolder("/home/ann/my games"), "");
    // A name with a line break would end the entry early.
    EXPECT_EQ(player.RememberGameFolder("/home/ann/two\nlines"), "");
  }
  TEncriptor store(path, true);
  EXPECT_EQ(TPlayerFolder(store, folder).GameFolder(), "/home/ann/my games");
}

} // namespace
