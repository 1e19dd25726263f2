// Two copies of the program over one data file: each save writes only what
// that copy changed, over what the file holds by then, under a lock.
#include "store/DataFile.h"
#include "text/Errors.h"

#include "core/TestData.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <functional>
#include <map>
#include <thread>

namespace fs = std::filesystem;
using testdata::CheckLine;
using testdata::ReadBytes;
using testdata::TempDir;
using testdata::WriteDataFile;

namespace {

// The settings of the first run, as both copies read them at their start.
std::vector<std::string> FirstRun() {
  return {"WINPOS=0", "LEFT=10", "TOP=20", "LASTPUZZLE=1", "LASTLEVEL=1", CheckLine()};
}

class TwoCopies : public testing::Test {
protected:
  TwoCopies() { WriteDataFile(path, FirstRun()); }
  std::vector<std::string> OnDisk() const { return TEncriptor(path, true).Entries(); }

  TempDir dir;
  const std::string path = dir.File("Gyre.dat");
};

} // namespace

// Copy A changes the placement and the puzzle and exits; copy B, started
// before A saved, changes its position and exits later.
TEST_F(TwoCopies, EachSaveKeepsWhatTheOtherCopyChanged) {
  TEncriptor a(path, true), b(path, true);
  a.WriteInteger("WINPOS", 2);
  a.WriteInteger("LASTPUZZLE", 5);
  a.WriteBool("HINTENABLED", false); // a new entry
  EXPECT_TRUE(a.Save(false));

  b.WriteInteger("LEFT", 300);
  b.WriteInteger("top", 400); // names match in any letter case
  b.WriteInteger("LASTLEVEL", 3);
  b.WriteString("NEWB", "b"); // a new entry of its own
  EXPECT_TRUE(b.Save(false));

  const std::vector<std::string> expected = {"WINPOS=2",      "LEFT=300",    "top=400",
                                             "LASTPUZZLE=5",  "LASTLEVEL=3", CheckLine(),
                                             "HINTENABLED=0", "NEWB=b"};
  EXPECT_EQ(OnDisk(), expected);
  // What B holds is what it wrote, A's values included.
  EXPECT_EQ(b.Entries(), expected);
  EXPECT_FALSE(b.Modified());
  EXPECT_TRUE(TEncriptor(path, true).Loaded());
}

TEST_F(TwoCopies, TheLaterSaveOfOneEntryWins) {
  TEncriptor a(path, true), b(path, true);
  a.WriteInteger("LASTPUZZLE", 5);
  b.WriteInteger("LASTPUZZLE", 7);
  EXPECT_TRUE(a.Save(false));
  EXPECT_TRUE(b.Save(false));
  EXPECT_EQ(TEncriptor(path, true).ReadInteger("LASTPUZZLE"), 7);

  // A write of the value B read at its start is no change: A's later value
  // stays, and B has nothing to save.
  a.WriteInteger("LEFT", 55);
  ASSERT_TRUE(a.Save(false));
  b.WriteInteger("LEFT", 10);
  EXPECT_FALSE(b.Modified());
  EXPECT_FALSE(b.Save(false));
  EXPECT_EQ(TEncriptor(path, true).ReadInteger("LEFT"), 55);
}

// A change back to the value that was read is still a change of this copy,
// and goes over what another copy saved meanwhile.
TEST_F(TwoCopies, AChangeUndoneBeforeSavingStillCounts) {
  TEncriptor a(path, true), b(path, true);
  b.WriteInteger("WINPOS", 1);
  b.WriteInteger("WINPOS", 0);
  a.WriteInteger("WINPOS", 2);
  ASSERT_TRUE(a.Save(false));
  EXPECT_TRUE(b.Save(false));
  EXPECT_EQ(TEncriptor(path, true).ReadInteger("WINPOS"), 0);
}

// The data file tool's way (SetEntries) and a forced save write this
// copy's entries whole: the file then holds exactly them.
TEST_F(TwoCopies, ReplacedEntriesAndForcedSavesWriteTheWholeContent) {
  const std::vector<std::string> replaced = {"ONLY=1", CheckLine()};
  const std::vector<std::function<void(TEncriptor&)>> wholeSaves = {
      [&](TEncriptor& b) {
        b.SetEntries(replaced);
        EXPECT_TRUE(b.Save(false));
      },
      [&](TEncriptor& b) {
        b.SetEntries(replaced);
        EXPECT_TRUE(b.Save(true));
      },
      [](TEncriptor& b) { EXPECT_TRUE(b.Save(true)); },
  };
  for (std::size_t i = 0; i < wholeSaves.size(); ++i) {
    SCOPED_TRACE(i);
    WriteDataFile(path, FirstRun());
    TEncriptor a(path, true), b(path, true);
    a.WriteInteger("LEFT", 99);
    ASSERT_TRUE(a.Save(false));
    const std::vector<std::string> bHeld = b.Entries();
    wholeSaves[i](b);
    EXPECT_EQ(OnDisk(), i < 2 ? replaced : bHeld);
    EXPECT_EQ(b.Entries(), OnDisk());
  }
}

// A failed save keeps this copy's changes, and the next one merges them
// over what was saved in between.
TEST_F(TwoCopies, AFailedSaveKeepsItsChangesForTheNextTry) {
  TEncriptor a(path, true), b(path, true);
  a.WriteInteger("TOP", 77);
  fs::permissions(path, fs::perms::owner_write, fs::perm_options::remove);
  EXPECT_THROW(a.Save(false), EInOutError);
  EXPECT_TRUE(a.Modified());
  fs::permissions(path, fs::perms::owner_write, fs::perm_options::add);

  b.WriteInteger("LEFT", 88);
  ASSERT_TRUE(b.Save(false));
  EXPECT_TRUE(a.Save(false));
  const TEncriptor reread(path, true);
  EXPECT_EQ(reread.ReadInteger("TOP"), 77);
  EXPECT_EQ(reread.ReadInteger("LEFT"), 88);
}

// Something that is no valid data file was put in the file's place since
// this copy read it: the save fails and leaves it alone.
TEST_F(TwoCopies, AFileThatIsNoLongerValidIsNotOverwritten) {
  TEncriptor a(path, true);
  ASSERT_TRUE(a.Loaded());
  a.WriteInteger("LEFT", 1);
  WriteDataFile(path, {"OTHER=version"});
  const std::string replacement = ReadBytes(path);
  try {
    a.Save(false);
    ADD_FAILURE() << "saved over a file that is no valid data file";
  } catch (const EInOutError& e) {
    EXPECT_NE(std::string(e.what()).find("\"Gyre.dat\""), std::string::npos) << e.what();
  }
  EXPECT_TRUE(a.Modified());
  EXPECT_EQ(ReadBytes(path), replacement);
}

// A change by a rule is applied at once and again, at the save, to what
// the file holds then: after the plain changes, once however often the
// save is tried, and an empty answer removes the entry.
TEST_F(TwoCopies, AMergedWriteCombinesWithWhatTheOtherCopySaved) {
  const auto addOne = [](const std::string& present) {
    return std::to_string((present.empty() ? 0 : std::stoi(present)) + 1);
  };
  TEncriptor a(path, true), b(path, true);
  b.WriteMerged("COUNT", addOne);
  EXPECT_EQ(b.ReadString("COUNT"), "1");
  EXPECT_TRUE(b.Modified());
  a.WriteMerged("COUNT", addOne);
  a.WriteMerged("COUNT", addOne);
  ASSERT_TRUE(a.Save(false));

  b.WriteString("LEFT", "7");
  b.WriteMerged("LEFT", addOne);
  fs::permissions(path, fs::perms::owner_write, fs::perm_options::remove);
  EXPECT_THROW(b.Save(false), EInOutError);
  fs::permissions(path, fs::perms::owner_write, fs::perm_options::add);
  ASSERT_TRUE(b.Save(false));
  EXPECT_EQ(OnDisk(), (std::vector<std::string>{"WINPOS=0", "LEFT=8", "TOP=20", "LASTPUZZLE=1",
                                                "LASTLEVEL=1", CheckLine(), "COUNT=3"}));
  EXPECT_EQ(b.Entries(), OnDisk());

  // A rule answering nothing removes the entry, here and at the save.
  a.WriteMerged("COUNT", [](const std::string&) { return std::string(); });
  EXPECT_EQ(a.ReadString("COUNT"), "");
  EXPECT_EQ(a.Entries().size(), FirstRun().size());
  b.WriteMerged("COUNT", addOne);
  ASSERT_TRUE(b.Save(false));
  ASSERT_TRUE(a.Save(false));
  EXPECT_EQ(OnDisk(), (std::vector<std::string>{"WINPOS=0", "LEFT=8", "TOP=20", "LASTPUZZLE=1",
                                                "LASTLEVEL=1", CheckLine()}));
  // Nothing left over for the next save.
  EXPECT_FALSE(a.Save(false));
}

namespace {

// Saves `count` entries named after `tag`, one new entry a save, in a store
// of its own; answers whether every save succeeded.
bool SaveOneByOne(const std::string& path, const std::string& tag, int count) {
  TEncriptor store(path, true);
  try {
    for (int i = 0; i < count; ++i) {
      store.WriteInteger(tag + "_" + std::to_string(i), i);
      if (!store.Save(false)) return false;
    }
  } catch (const EInOutError&) {
    return false;
  }
  return true;
}

// What a look at the file finds: for each saver's tag, how many of its
// entries the file holds, which must be its first ones, none missing.
void ExpectWholeAndNothingLost(const std::string& path, const std::vector<std::string>& tags,
                               std::map<std::string, int>& seen) {
  const TEncriptor store(path, true);
  ASSERT_TRUE(store.Loaded()) << "a half-written file";
  for (const auto& tag : tags) {
    int held = 0;
    while (!store.ReadString(tag + "_" + std::to_string(held)).empty())
      ++held;
    const int total = static_cast<int>(
        std::count_if(store.Entries().begin(), store.Entries().end(),
                      [&tag](const std::string& line) { return line.rfind(tag + "_", 0) == 0; }));
    ASSERT_EQ(total, held) << tag << ": an entry saved before was lost";
    ASSERT_GE(held, seen[tag]) << tag << ": the file went back to an older content";
    seen[tag] = held;
  }
}

} // namespace

// Two savers at once, as processes and as threads of one process, each
// adding its own entries one save at a time, while the file is read over
// and over: every look finds a whole file holding each saver's entries up
// to some point, and in the end all of them.
TEST(ConcurrentSaves, NoEntryLostAndNoHalfWrittenFile) {
  constexpr int Count = 150;
  const std::vector<std::string> tags = {"FIRST", "SECOND"};
  for (const bool processes : {true, false}) {
    SCOPED_TRACE(processes ? "processes" : "threads");
    TempDir dir;
    const std::string path = dir.File("Gyre.dat");
    WriteDataFile(path, {CheckLine(), "WINPOS=1"});
    std::map<std::string, int> seen;
    // After a first finding the savers are only waited for.
    auto look = [&] {
      if (!testing::Test::HasFatalFailure()) ExpectWholeAndNothingLost(path, tags, seen);
    };

    if (processes) {
      std::vector<pid_t> children;
      for (const auto& tag : tags) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) _exit(SaveOneByOne(path, tag, Count) ? 0 : 1);
        children.push_back(child);
      }
      for (const pid_t child : children) {
        int status = 0;
        while (waitpid(child, &status, WNOHANG) == 0)
          look();
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
      }
    } else {
      std::atomic<int> running = static_cast<int>(tags.size());
      std::vector<char> succeeded(tags.size(), 0);
      std::vector<std::thread> threads;
      for (std::size_t i = 0; i < tags.size(); ++i)
        threads.emplace_back([&, i] {
          succeeded[i] = SaveOneByOne(path, tags[i], Count);
          --running;
        });
      while (running > 0)
        look();
      for (auto& thread : threads)
        thread.join();
      EXPECT_EQ(succeeded, std::vector<char>(tags.size(), 1));
    }
    ExpectWholeAndNothingLost(path, tags, seen);
    for (const auto& tag : tags)
      EXPECT_EQ(seen[tag], Count) << tag;
    EXPECT_EQ(TEncriptor(path, true).ReadInteger("WINPOS"), 1);
    EXPECT_FALSE(fs::exists(path + ".new"));
  }
}
