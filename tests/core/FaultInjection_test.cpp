// Faults around the data file that the plain store tests do not reach: a
// process killed at random moments while it saves, a disk that is really
// full, and files in the data file's place that are no data file at all.
#include "store/DataFile.h"
#include "text/Errors.h"

#include "core/DiskFaults.h"
#include "core/TestData.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <random>
#include <thread>

namespace fs = std::filesystem;
using testdata::CheckLine;
using testdata::FullDisk;
using testdata::ReadBytes;
using testdata::ReadOnlyFolder;
using testdata::TempDir;
using testdata::WriteBytes;

namespace {

// Entries of a recognisable version: `count` settings all holding `tag`.
std::vector<std::string> Version(const std::string& tag, int count) {
  std::vector<std::string> entries = {CheckLine()};
  for (int i = 0; i < count; ++i)
    entries.push_back("SETTING" + std::to_string(i) + "=" + tag + std::string(30, '.'));
  return entries;
}

// Saves the two versions in turn, for ever, until it is killed.
[[noreturn]] void SaveForEver(const std::string& path, const std::vector<std::string>& a,
                              const std::vector<std::string>& b, int readyPipe) {
  TEncriptor store(path, true);
  const char ready = 1;
  if (write(readyPipe, &ready, 1) != 1) _exit(3);
  for (unsigned i = 0;; ++i) {
    store.SetEntries(i % 2 ? b : a);
    try {
      store.Save(false);
    } catch (...) {
      _exit(4);
    }
  }
}

} // namespace

// A saving process killed with SIGKILL at a random moment, many times over:
// the file always deciphers with its check entry and holds one whole
// version, never a mixture or a part. The rounds go on until enough kills
// have landed in the middle of a write (the new content's file beside the
// data file not yet renamed over it), so the test cannot pass on kills that
// all came between two writes.
TEST(FaultInjection, KilledAtRandomMomentsWhileSaving) {
  TempDir dir;
  const std::string path = dir.File("Gyre.dat");
  const std::string temp = path + ".new";
  const auto older = Version("old", 150);
  const auto newer = Version("new", 300);
  testdata::WriteDataFile(path, older);

  // The time one save takes in this build (the sanitizers slow it many
  // times): the random moments spread over a few saves.
  const auto saveTime = [&] {
    const std::string probe = dir.File("Probe.dat");
    testdata::WriteDataFile(probe, older);
    TEncriptor store(probe, true);
    store.SetEntries(newer);
    const auto start = std::chrono::steady_clock::now();
    store.Save(false);
    const auto took = std::chrono::steady_clock::now() - start;
    fs::remove(probe);
    return std::max<long>(200, std::chrono::duration_cast<std::chrono::microseconds>(took).count());
  }();
  const unsigned seed = 20260;
  std::mt19937 random(seed);
  std::uniform_int_distribution<long> delayMicroseconds(0, 3 * saveTime);
  constexpr int WantedMidWrite = 40, MaxRounds = 1000;
  int kills = 0, midWrite = 0, foundOld = 0, foundNew = 0;
  for (int round = 0; round < MaxRounds && midWrite < WantedMidWrite; ++round) {
    std::error_code ignored;
    fs::remove(temp, ignored); // so that a leftover only tells of this round
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(ready[0]);
      // Either version may come first, so that a kill during the first
      // write finds either in the file.
      if (round % 4 < 2)
        SaveForEver(path, older, newer, ready[1]);
      else
        SaveForEver(path, newer, older, ready[1]);
    }
    close(ready[1]);
    char byte = 0;
    const bool started = read(ready[0], &byte, 1) == 1;
    close(ready[0]);
    // Every other round waits for a write to begin (the new content's file
    // appears) and kills a moment later: a write is a small part of a save,
    // the enciphering takes the most, all the more under the sanitizers.
    // The moment is waited out by the clock, not by sleeping: a sleep on a
    // busy machine lasts far longer than it asks, long enough for the write
    // to end, and the kills would then land mid-write too rarely to count.
    if (started && round % 2 == 1) {
      const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(2);
      while (!fs::exists(temp) && std::chrono::steady_clock::now() < giveUp) {
      }
      const auto moment = std::chrono::steady_clock::now() +
                          std::chrono::microseconds(delayMicroseconds(random) / 50);
      while (std::chrono::steady_clock::now() < moment) {
      }
    } else if (started) {
      std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
    }
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(started && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the saving process ended by itself in round " << round << ", status " << status;
    ++kills;
    if (fs::exists(temp)) ++midWrite;

    const TEncriptor check(path, true);
    ASSERT_TRUE(check.Loaded()) << "round " << round;
    if (check.Entries() == older)
      ++foundOld;
    else if (check.Entries() == newer)
      ++foundNew;
    else
      FAIL() << "round " << round << ": the file holds neither version";
  }
  std::cout << "[ figures  ] seed " << seed << ": " << kills << " processes killed while saving, "
            << midWrite << " of them in the middle of a write; the file held the old version "
            << foundOld << " times and the new one " << foundNew << " times\n";
  RecordProperty("KillsWhileSaving", kills);
  RecordProperty("KillsMidWrite", midWrite);
  EXPECT_EQ(midWrite, WantedMidWrite) << "too few kills landed during a write";
  EXPECT_GT(foundOld, 0);
  EXPECT_GT(foundNew, 0);

  // A leftover of a killed save does not disturb the next one.
  WriteBytes(temp, "half a file");
  TEncriptor store(path, true);
  store.WriteString("SETTING0", "after");
  EXPECT_TRUE(store.Save(false));
  EXPECT_FALSE(fs::exists(temp));
  EXPECT_EQ(TEncriptor(path, true).ReadString("SETTING0"), "after");
}

namespace {

// The save fails with one sentence naming the data file and its folder,
// never the temporary file the save writes first; `reasonStart` is what
// follows the folder.
void ExpectSaveFailureNamingTheDataFile(TEncriptor& store, const std::string& reasonStart) {
  const std::string folder = fs::path(store.FileName()).lexically_normal().parent_path().string();
  const std::string named = "Cannot save \"Gyre.dat\" in the folder " + folder;
  const std::string start = named + reasonStart;
  try {
    store.Save(false);
    ADD_FAILURE() << "saved";
  } catch (const EInOutError& e) {
    const std::string message = e.what();
    EXPECT_EQ(message.substr(0, start.size()), start) << message;
    EXPECT_EQ(message.find(".new"), std::string::npos) << message;
    EXPECT_EQ(message.find('.', named.size()), message.size() - 1) << message; // one sentence
  }
}

} // namespace

// A save on a full disk raises the input/output error, keeps the change
// unsaved and the old file whole, leaves nothing beside it, and the next
// save after space was freed writes the change.
TEST(FaultInjection, FullDisk) {
  TempDir dir;
  FullDisk disk(dir.Path() / "disk");
  std::cout << "[ figures  ] full disk: "
            << (disk.Mounted() ? "a 64 KB tmpfs filled to the last byte"
                               : "no right to mount here; a file size limit of 1 KB instead")
            << '\n';
  const std::string path = (dir.Path() / "disk" / "Gyre.dat").string();
  testdata::WriteDataFile(path, testdata::ShippedEntries());
  const std::string before = ReadBytes(path);

  TEncriptor store(path, true);
  ASSERT_TRUE(store.Loaded());
  store.WriteInteger("LEFT", 123);
  store.WriteInteger("TOP", 45);
  disk.Fill();
  ExpectSaveFailureNamingTheDataFile(store, ": ");
  EXPECT_TRUE(store.Modified());
  disk.Free();
  EXPECT_EQ(ReadBytes(path), before);
  EXPECT_FALSE(fs::exists(path + ".new"));

  EXPECT_TRUE(store.Save(false));
  EXPECT_FALSE(store.Modified());
  const TEncriptor reread(path, true);
  EXPECT_TRUE(reread.Loaded());
  EXPECT_EQ(reread.ReadInteger("LEFT"), 123);
  EXPECT_EQ(reread.ReadInteger("TOP"), 45);
}

// The save cannot make its new content beside the data file: the message
// names the data file and the folder at fault, and the file stays whole.
TEST(FaultInjection, ReadOnlyFolder) {
  TempDir dir;
  const fs::path folder = dir.Path() / "games";
  ReadOnlyFolder readOnly(folder);
  if (!readOnly.Possible()) GTEST_SKIP() << "no right to mount, and root writes anywhere";
  const std::string path = (folder / "Gyre.dat").string();
  testdata::WriteDataFile(path, testdata::ShippedEntries());
  const std::string before = ReadBytes(path);
  readOnly.Seal();

  TEncriptor store(path, true);
  store.WriteInteger("LEFT", 123);
  ExpectSaveFailureNamingTheDataFile(store, ": " + readOnly.Reason() + ".");
  EXPECT_TRUE(store.Modified());
  EXPECT_EQ(ReadBytes(path), before);
}

// Things in the data file's place that are no data file: each is refused
// quickly (an input/output error: the program then ends as for a missing
// file) or read as not valid, and none is ever written to.
TEST(FaultInjection, NoDataFileInItsPlace) {
  TempDir dir;
  const std::string path = dir.File("Gyre.dat");
  std::mt19937 random(7);
  auto randomBytes = [&random](std::size_t n) {
    std::string bytes(n, '\0');
    for (char& c : bytes)
      c = static_cast<char>(random());
    return bytes;
  };
  auto storedRangeText = [&random](std::size_t n) {
    std::string text(n, '0');
    for (char& c : text)
      c = static_cast<char>('0' + random() % 32);
    return text;
  };

  struct Case {
    const char* what;
    std::function<void()> make;
    bool refused; // an input/output error rather than a file that is not Loaded
  };
  const Case cases[] = {
      {"an 8 GB file of zero bytes (sparse)",
       [&] {
         WriteBytes(path, "");
         fs::resize_file(path, std::uintmax_t{8} << 30);
       },
       true},
      {"5 MB of characters a stored file holds",
       [&] { WriteBytes(path, storedRangeText(5u << 20)); }, true},
      {"1 MB of random binary bytes", [&] { WriteBytes(path, randomBytes(1u << 20)); }, false},
      {"a stored file with binary bytes spliced in",
       [&] {
         std::string bytes = TEncriptor::Encipher(testdata::ShippedEntries());
         bytes.insert(bytes.size() / 2, randomBytes(64));
         WriteBytes(path, bytes);
       },
       false},
      {"a named pipe", [&] { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }, true},
      {"a link to an endless device", [&] { fs::create_symlink("/dev/zero", path); }, true},
      {"a folder", [&] { fs::create_directory(path); }, true},
  };
  for (const Case& c : cases) {
    std::error_code ignored;
    fs::remove_all(path, ignored);
    c.make();
    const auto type = fs::symlink_status(path).type();
    const auto size = fs::is_regular_file(path) ? fs::file_size(path) : 0;
    const std::string head = fs::is_regular_file(path) && size < (64u << 20) ? ReadBytes(path) : "";
    try {
      TEncriptor store(path, true);
      EXPECT_FALSE(c.refused) << c.what << ": read instead of refused";
      EXPECT_FALSE(store.Loaded()) << c.what;
    } catch (const EInOutError& e) {
      EXPECT_TRUE(c.refused) << c.what << ": " << e.what();
    }
    // The store let it be: same kind, same size, same bytes.
    EXPECT_EQ(fs::symlink_status(path).type(), type) << c.what;
    if (fs::is_regular_file(path)) {
      EXPECT_EQ(fs::file_size(path), size) << c.what;
      if (!head.empty()) {
        EXPECT_EQ(ReadBytes(path), head) << c.what;
      }
    }
  }
}
