#include "store/DataFile.h"
#include "text/Errors.h"

#include "core/TestData.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <clocale>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <random>

namespace fs = std::filesystem;
using testdata::CheckLine;
using testdata::ReadBytes;
using testdata::TempDir;
using testdata::WriteBytes;

namespace {

constexpr unsigned char Mask = GYRE_CIPHER_MASK;

// The stored file for a plain text, built from the cipher rules alone:
// mask and hex-encode every byte twice, shift each character by its
// position mod 10, cut into lines of 80 ended by CR LF.
std::string StoredFor(const std::string& plain, unsigned char mask = Mask) {
  auto encode = [mask](const std::string& text) {
    std::string out;
    char hex[3];
    for (unsigned char byte : text) {
      std::snprintf(hex, sizeof hex, "%02X", static_cast<unsigned>(byte ^ mask));
      out += hex;
    }
    return out;
  };
  const std::string stream = encode(encode(plain));
  std::string stored;
  for (std::size_t k = 0; k < stream.size(); ++k) {
    stored += static_cast<char>(stream[k] + static_cast<char>(k % 10));
    if ((k + 1) % 80 == 0 || k + 1 == stream.size()) stored += "\r\n";
  }
  return stored;
}

std::string PlainOf(const std::vector<std::string>& lines) {
  std::string plain;
  for (const auto& line : lines)
    plain += line + "\r\n";
  return plain;
}

// Splits a stored file into its lines (without the CR LF).
std::vector<std::string> StoredLines(const std::string& stored) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = stored.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(stored.substr(start, end - start));
  EXPECT_EQ(start, stored.size()) << "the file does not end with CR LF";
  return lines;
}

// A function, not a constant: the check text is itself a static of the store.
// A data file in a fresh folder.
class DataFile : public testing::Test {
protected:
  void Write(const std::vector<std::string>& lines) { WriteBytes(path, StoredFor(PlainOf(lines))); }
  std::vector<std::string> Reread() const { return TEncriptor(path, true).Entries(); }

  TempDir dir;
  const std::string path = dir.File("Gyre.dat");
};

} // namespace

TEST(EncriptCipher, MaskAndHexPasses) {
  EXPECT_EQ(static_cast<unsigned char>(TEncriptor::MaskByte('\0')), Mask);
  EXPECT_EQ(TEncriptor::MaskByte(TEncriptor::MaskByte('q')), 'q');
  const std::string everyByte = [] {
    std::string s;
    for (int b = 0; b < 256; ++b)
      s += static_cast<char>(b);
    return s;
  }();
  const std::string encoded = TEncriptor::EncodeHex(everyByte);
  ASSERT_EQ(encoded.size(), 512u);
  for (int b = 0; b < 256; ++b) {
    char hex[3];
    std::snprintf(hex, sizeof hex, "%02X", static_cast<unsigned>(b ^ Mask));
    EXPECT_EQ(encoded.substr(static_cast<std::size_t>(2 * b), 2), hex) << b;
  }
  EXPECT_EQ(TEncriptor::DecodeHex(encoded), everyByte);
}

TEST(EncriptCipher, DecodeHexOddAndInvalidPieces) {
  auto masked = [](int value) { return static_cast<char>(value ^ Mask); };
  EXPECT_EQ(TEncriptor::DecodeHex("4a4A"), std::string({masked(0x4A), masked(0x4A)}));
  // A single character left over is taken alone.
  EXPECT_EQ(TEncriptor::DecodeHex("41C"), std::string({masked(0x41), masked(0x0C)}));
  // Pieces that are not hexadecimal give 0.
  EXPECT_EQ(TEncriptor::DecodeHex("ZZ1G"), std::string({masked(0), masked(0)}));
  EXPECT_EQ(TEncriptor::DecodeHex(""), "");
}

// The stored size is four characters per plain byte, in lines of 80.
TEST(EncriptCipher, StoredLineLengths) {
  struct Case {
    std::vector<std::string> entries;
    std::vector<std::size_t> lineLengths;
  };
  const Case cases[] = {
      {{}, {}},
      {{"A=1"}, {20}},                              // 5 plain bytes
      {{"ABCDEFGHIJKLMNOPQR"}, {80}},               // 20 plain bytes
      {{"ABCDEFGHIJKLMNOPQRS"}, {80, 4}},           // 21
      {{"A=1", "", "B=22", "no equals"}, {80, 16}}, // 5 + 2 + 6 + 11 = 24
  };
  for (const auto& c : cases) {
    const std::string stored = TEncriptor::Encipher(c.entries);
    std::size_t plainBytes = PlainOf(c.entries).size();
    std::vector<std::size_t> lengths;
    for (const auto& line : StoredLines(stored)) {
      lengths.push_back(line.size());
      for (char ch : line) {
        EXPECT_GE(ch, '0');
        EXPECT_LE(ch, 'O');
      }
    }
    std::size_t total = 0;
    for (auto n : lengths)
      total += n;
    EXPECT_EQ(total, 4 * plainBytes);
    EXPECT_EQ(lengths, c.lineLengths);
  }
}

// The file the store writes, byte for byte, against one built from the
// cipher rules in this test.
TEST_F(DataFile, SaveWritesTheExactLayout) {
  const std::vector<std::string> entries = {
      CheckLine(), "BPHEIGHT=40", "TEXT=a value = with = signs",   "no equals sign",
      "",          "EMPTY=",      "MIXED=\x01\x7f\xff high bytes", "LAST=1"};
  WriteBytes(path, "");
  {
    TEncriptor store(path, true);
    store.SetEntries(entries);
    EXPECT_TRUE(store.Save(false));
  }
  const std::string expected = StoredFor(PlainOf(entries));
  EXPECT_EQ(ReadBytes(path), expected);
  EXPECT_EQ(TEncriptor::Encipher(entries), expected);

  const TEncriptor reread(path, true);
  EXPECT_TRUE(reread.Loaded());
  EXPECT_EQ(reread.Entries(), entries);
  EXPECT_FALSE(reread.Modified());
}

TEST_F(DataFile, PlainFormatWhenNotEnciphered) {
  WriteBytes(path, "A=1\r\nB=2\nC=3\r\n");
  TEncriptor store(path, false);
  EXPECT_EQ(store.Entries(), (std::vector<std::string>{"A=1", "B=2", "C=3"}));
  EXPECT_FALSE(store.Loaded());
  store.WriteInteger("B", 5);
  store.Save(false);
  EXPECT_EQ(ReadBytes(path), "A=1\r\nB=5\r\nC=3\r\n");
}

// Entry names match whatever the case of A to Z, under any locale: under a
// Turkish one std::tolower('I') stays 'I', and a hand-edited "winpos=2"
// was not found.
TEST_F(DataFile, EntryNamesMatchInAnyCaseUnderATurkishLocale) {
  struct LocaleGuard {
    std::string previous = std::setlocale(LC_ALL, nullptr);
    ~LocaleGuard() { std::setlocale(LC_ALL, previous.c_str()); }
  } guard;
  ASSERT_NE(std::setlocale(LC_ALL, "tr_TR.UTF-8"), nullptr)
      << "the locale tr_TR.UTF-8 is missing (scripts/install-deps.sh makes it)";
  WriteBytes(path, "winpos=2\r\nLastGame=1\r\nfIshSize=40\r\n");
  TEncriptor store(path, false);
  EXPECT_EQ(store.ReadInteger("WINPOS"), 2);
  EXPECT_TRUE(store.ReadBool("LASTGAME"));
  EXPECT_EQ(store.ReadInteger("FISHSIZE"), 40);
  store.WriteInteger("WinPos", 1);
  EXPECT_EQ(store.Entries(), (std::vector<std::string>{"WinPos=1", "LastGame=1", "fIshSize=40"}));
}

// Line breaks in the stored file do not matter: the shift runs over the
// joined stream.
TEST_F(DataFile, StoredLineBreaksAndBlankLinesAreIgnored) {
  const std::vector<std::string> entries = {CheckLine(), "ONE=1", "TWO=two", "THREE=3 3 3"};
  std::string stream;
  for (const auto& line : StoredLines(StoredFor(PlainOf(entries))))
    stream += line;

  struct Layout {
    std::size_t width;
    const char* lineEnd;
    bool blankLines;
  };
  for (const Layout layout : {Layout{7, "\r\n", false}, Layout{80, "\n", true},
                              Layout{33, "\r\n", true}, Layout{1000, "\n", false}}) {
    std::string file = layout.blankLines ? "\r\n\n" : "";
    for (std::size_t i = 0; i < stream.size(); i += layout.width) {
      file += stream.substr(i, layout.width) + layout.lineEnd;
      if (layout.blankLines) file += std::string(layout.lineEnd) + layout.lineEnd;
    }
    WriteBytes(path, file);
    const TEncriptor store(path, true);
    EXPECT_TRUE(store.Loaded()) << "width " << layout.width;
    EXPECT_EQ(store.Entries(), entries) << "width " << layout.width;
  }
}

TEST_F(DataFile, PlainTextSplitsAtEveryLineBreakAndStopsAtNul) {
  struct Case {
    std::string plain;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"A=1\rB=2\nC=3\r\nD=4", {"A=1", "B=2", "C=3", "D=4"}},
      {"A=1\r\n\r\n\nB=2\r\n", {"A=1", "", "", "B=2"}},
      {"\r\nA=1", {"", "A=1"}},
      {std::string("A=1\r\nB\0=2\r\nC=3\r\n", 16), {"A=1", "B"}},
      {"", {}},
  };
  for (const auto& c : cases) {
    WriteBytes(path, StoredFor(c.plain));
    EXPECT_EQ(TEncriptor(path, true).Entries(), c.lines);
  }
}

namespace {
std::vector<std::string> ReadingEntries() {
  return {
      "NAME=  value with blanks  ",
      "TABBED=\t1\t",
      "EQ=a=b=c",
      "lower=x",
      "Dup=first",
      "DUP=second",
      "NOEQUALS",
      "=nameless",
      "EMPTY=",
      "BOOL1= 1 ",
      "BOOL2=1x",
      "BOOL3=11",
      "BOOL0=0",
      "NUM=-42",
      "PLUS=+7",
      "HEX=$1F",
      "SPACED= 7 ",
      "BAD=12a",
      "INNER= 1 2 ",
      "FLOAT=1.5",
      CheckLine(),
  };
}
} // namespace

TEST_F(DataFile, ReadString) {
  Write(ReadingEntries());
  const TEncriptor store(path, true);
  ASSERT_TRUE(store.Loaded());
  const std::pair<const char*, const char*> cases[] = {
      {"NAME", "value with blanks"},
      {"name", "value with blanks"},
      {"NaMe", "value with blanks"},
      {"TABBED", "\t1\t"},
      {"EQ", "a=b=c"},
      {"LOWER", "x"},
      {"dup", "first"},
      {"DUP", "first"},
      {"NOEQUALS", ""},
      {"MISSING", ""},
      {"", "nameless"},
      {"EMPTY", ""},
      {"NAME=", ""},
      {"EQ=a", ""},
  };
  for (const auto& [name, value] : cases)
    EXPECT_EQ(store.ReadString(name), value) << name;
}

TEST_F(DataFile, ReadBoolAndReadInteger) {
  Write(ReadingEntries());
  const TEncriptor store(path, true);
  for (const char* name : {"BOOL1", "bool1"})
    EXPECT_TRUE(store.ReadBool(name)) << name;
  for (const char* name : {"BOOL2", "BOOL3", "BOOL0", "EMPTY", "MISSING", "TABBED"})
    EXPECT_FALSE(store.ReadBool(name)) << name;

  const std::pair<const char*, int> numbers[] = {{"NUM", -42},  {"PLUS", 7},  {"HEX", 31},
                                                 {"SPACED", 7}, {"EMPTY", 0}, {"MISSING", 0}};
  for (const auto& [name, value] : numbers)
    EXPECT_EQ(store.ReadInteger(name), value) << name;

  const std::pair<const char*, const char*> bad[] = {
      {"BAD", "'12a' is not a valid integer value"},
      {"INNER", "'1 2' is not a valid integer value"},
      {"FLOAT", "'1.5' is not a valid integer value"},
      {"TABBED", "'\t1\t' is not a valid integer value"},
      {"NAME", "'value with blanks' is not a valid integer value"},
  };
  for (const auto& [name, message] : bad) {
    try {
      store.ReadInteger(name);
      ADD_FAILURE() << "no error for " << name;
    } catch (const EConvertError& e) {
      EXPECT_STREQ(e.what(), message);
    }
  }
}

TEST_F(DataFile, WritesGoToTheFirstEntryAndMarkChanges) {
  Write(ReadingEntries());
  TEncriptor store(path, true);
  EXPECT_FALSE(store.Modified());

  // Equal values change nothing; the comparison is with the stored text.
  store.WriteString("EQ", "a=b=c");
  store.WriteInteger("NUM", -42);
  store.WriteBool("BOOL0", false);
  store.WriteString("dup", "first");
  EXPECT_FALSE(store.Modified());
  EXPECT_EQ(store.Entries(), ReadingEntries());

  // " 1 " reads as "1" but is not the same stored text.
  store.WriteString("BOOL1", "1");
  EXPECT_TRUE(store.Modified());

  store.WriteString("dup", "changed");
  store.WriteInteger("new", 17);
  store.WriteBool("NEWFLAG", true);
  store.WriteBool("BOOL3", false);

  auto expected = ReadingEntries();
  expected[9] = "BOOL1=1";
  expected[4] = "dup=changed";
  expected[11] = "BOOL3=0";
  expected.push_back("new=17");
  expected.push_back("NEWFLAG=1");
  EXPECT_EQ(store.Entries(), expected);
  EXPECT_EQ(store.ReadString("DUP"), "changed");

  EXPECT_TRUE(store.Save(false));
  EXPECT_FALSE(store.Modified());
  EXPECT_EQ(Reread(), expected);
}

TEST_F(DataFile, SaveTouchesTheFileOnlyWhenNeeded) {
  Write({CheckLine(), "DELTAMOVE=4"});
  TEncriptor store(path, true);
  // Whatever is on disk now stays unless the store has to write.
  WriteBytes(path, "not touched");
  store.WriteInteger("DELTAMOVE", 4);
  EXPECT_FALSE(store.Save(false));
  EXPECT_EQ(ReadBytes(path), "not touched");

  EXPECT_TRUE(store.Save(true));
  EXPECT_EQ(ReadBytes(path), StoredFor(PlainOf({CheckLine(), "DELTAMOVE=4"})));

  store.WriteInteger("DELTAMOVE", 5);
  EXPECT_TRUE(store.Save(false));
  EXPECT_FALSE(store.Save(false));
  EXPECT_EQ(Reread(), (std::vector<std::string>{CheckLine(), "DELTAMOVE=5"}));
}

TEST_F(DataFile, DestructorSavesWhatIsUnsaved) {
  Write({CheckLine(), "SMOOTH=12"});
  {
    TEncriptor store(path, true);
    store.WriteInteger("SMOOTH", 30);
  }
  EXPECT_EQ(Reread(), (std::vector<std::string>{CheckLine(), "SMOOTH=30"}));
}

TEST_F(DataFile, NeverCreatesItsFile) {
  {
    TEncriptor store(path, true);
    EXPECT_FALSE(store.Loaded());
    EXPECT_TRUE(store.Entries().empty());
    store.WriteInteger("LEFT", 1);
    EXPECT_TRUE(store.Save(true));
    EXPECT_FALSE(fs::exists(path));
  }
  EXPECT_FALSE(fs::exists(path));

  // Deleted while the program ran: saving writes nothing but counts as done.
  Write({CheckLine(), "TOP=1"});
  TEncriptor store(path, true);
  fs::remove(path);
  store.WriteInteger("TOP", 2);
  EXPECT_TRUE(store.Save(false));
  EXPECT_FALSE(store.Modified());
  EXPECT_FALSE(fs::exists(path));
}

// A file without the owner's write permission is read-only, even for a
// user the system would let write it.
TEST_F(DataFile, ReadOnlyFileRaisesAndKeepsTheChange) {
  Write({CheckLine(), "WINPOS=1"});
  const std::string before = ReadBytes(path);
  fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  TEncriptor store(path, true);
  store.WriteInteger("WINPOS", 2);
  EXPECT_THROW(store.Save(false), EInOutError);
  EXPECT_TRUE(store.Modified());
  EXPECT_EQ(ReadBytes(path), before);
  // Nothing is left beside the file.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1);

  // Once writable again, the next save writes the change and keeps the mode.
  fs::permissions(path, fs::perms::owner_write, fs::perm_options::add);
  const auto mode = fs::status(path).permissions();
  EXPECT_TRUE(store.Save(false));
  EXPECT_FALSE(store.Modified());
  EXPECT_EQ(Reread(), (std::vector<std::string>{CheckLine(), "WINPOS=2"}));
  EXPECT_EQ(fs::status(path).permissions(), mode);
}

// A write that fails part way (here: the file size limit, as on a full
// disk) raises the input/output error and leaves the old file whole.
TEST_F(DataFile, FailedWriteLeavesTheOldFileWhole) {
  Write({CheckLine(), "LASTPUZZLE=1"});
  const std::string before = ReadBytes(path);
  TEncriptor store(path, true);
  for (int i = 0; i < 200; ++i)
    store.WriteString("FILLER" + std::to_string(i), std::string(40, 'x'));

  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 4096; // the new content is about 40 KB
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  bool raised = false;
  try {
    store.Save(false);
  } catch (const EInOutError&) {
    raised = true;
  }
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_TRUE(raised);
  EXPECT_TRUE(store.Modified());
  EXPECT_EQ(ReadBytes(path), before);
  EXPECT_TRUE(store.Save(false)); // and the next try succeeds
  EXPECT_EQ(Reread().size(), 202u);
}

// A process that dies while it saves leaves the old file whole. The child
// dies in the middle of writing: past a file size limit the system ends it
// with SIGXFSZ.
TEST_F(DataFile, DyingWhileSavingLeavesTheOldFile) {
  std::vector<std::string> before = {CheckLine()};
  for (int i = 0; i < 100; ++i)
    before.push_back("E" + std::to_string(i) + "=old");
  Write(before);
  const std::string oldBytes = ReadBytes(path);
  for (rlim_t limit : {rlim_t{1}, rlim_t{4096}, rlim_t{40000}, rlim_t{90000}}) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      TEncriptor store(path, true);
      for (int i = 0; i < 400; ++i)
        store.WriteString("E" + std::to_string(i), std::string(50, 'n'));
      rlimit noCore{0, 0};
      setrlimit(RLIMIT_CORE, &noCore);
      std::signal(SIGXFSZ, SIG_DFL);
      rlimit size{limit, limit};
      setrlimit(RLIMIT_FSIZE, &size);
      try {
        store.Save(false);
      } catch (...) {
      }
      _exit(0); // not reached when the write crossed the limit
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "limit " << limit;
    EXPECT_EQ(ReadBytes(path), oldBytes) << "limit " << limit;
    EXPECT_TRUE(TEncriptor(path, true).Loaded());
  }
}

// Bad input: never a crash, never Loaded.
TEST_F(DataFile, FilesThatAreNotValidDataFiles) {
  const auto entries = testdata::ShippedEntries();
  const std::string good = StoredFor(PlainOf(entries));
  std::vector<std::string> otherCheck = entries;
  for (auto& line : otherCheck)
    if (line == CheckLine())
      line = "SOME/OTHER-CHECK:TEXT-OF-33-CHARS!=SOME/OTHER-CHECK:TEXT-OF-33-CHARS!";

  const std::pair<const char*, std::string> cases[] = {
      {"empty", ""},
      {"plain entries", PlainOf(entries)},
      {"another mask", StoredFor(PlainOf(entries), static_cast<unsigned char>(Mask ^ 0x5A))},
      {"another check text", StoredFor(PlainOf(otherCheck))},
      {"one line break", "\r\n"},
      {"lower-case stream",
       [&] {
         std::string s = good;
         for (char& ch : s)
           ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
         return s;
       }()},
  };
  for (const auto& [what, bytes] : cases) {
    WriteBytes(path, bytes);
    const TEncriptor store(path, true);
    EXPECT_FALSE(store.Loaded()) << what;
    EXPECT_FALSE(store.Modified()) << what;
  }
}

// The shipped file ends with its check entry, so a file cut short at any
// point that reaches into that entry is not valid.
TEST_F(DataFile, TruncatedFilesAreNotLoaded) {
  const std::string shipped = ReadBytes(std::string(GYRE_SHARE_DIR) + "/Gyre.dat");
  ASSERT_EQ(testdata::ShippedEntries().back(), CheckLine());
  // The last 16 bytes hold at least the last three plain bytes: the line
  // end and the last character of the check entry.
  for (std::size_t length = 0; length + 16 <= shipped.size(); length += 61) {
    WriteBytes(path, shipped.substr(0, length));
    EXPECT_FALSE(TEncriptor(path, true).Loaded()) << length << " of " << shipped.size();
  }
  WriteBytes(path, shipped);
  EXPECT_TRUE(TEncriptor(path, true).Loaded());
}

TEST_F(DataFile, MissingOrUnreadableFile) {
  const TEncriptor missing(path, true);
  EXPECT_FALSE(missing.Loaded());
  EXPECT_TRUE(missing.Entries().empty());
  EXPECT_EQ(missing.ReadString("BPHEIGHT"), "");
  EXPECT_EQ(missing.ReadInteger("BPHEIGHT"), 0);
  EXPECT_FALSE(missing.ReadBool("GROUPINGMENU"));

  fs::create_directory(path); // exists, but cannot be read as a file
  EXPECT_THROW(TEncriptor(path, true), EInOutError);
}

// Random bytes (a fixed seed, so every run sees the same) decode without a
// crash or a hang, and never count as a valid file.
TEST(EncriptDecoder, RandomBytes) {
  std::mt19937 generator(12345);
  std::uniform_int_distribution<int> byte(0, 255);
  std::uniform_int_distribution<int> stored('0', 'O');
  TempDir dir;
  const std::string path = dir.File("Gyre.dat");
  for (int round = 0; round < 400; ++round) {
    const std::size_t length = static_cast<std::size_t>(round * 13 % 3000);
    std::string bytes(length, '\0');
    // Half of the rounds use only the characters a stored file holds.
    for (char& ch : bytes)
      ch = static_cast<char>(round % 2 ? byte(generator) : stored(generator));
    (void)TEncriptor::Decipher(bytes);
    (void)TEncriptor::DecodeHex(bytes);
    WriteBytes(path, bytes);
    const TEncriptor store(path, true);
    EXPECT_FALSE(store.Loaded()) << "round " << round;
  }
}
