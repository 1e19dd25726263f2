/*
 * Runs the built gyredat program through the shell and judges it by its exit code and the bytes it
 * leaves. Encoded output is held against TEncriptor, so tool and class must agree on the format.
 * Each test works in its own TempDir.
 */
#include "store/DataFile.h"

#include "core/TestData.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <string>

namespace {

const std::string Tool = std::string(GYRE_BIN_DIR) + "/gyredat";

int RunTool(const std::string& arguments) {
  // The shell parses the arguments, so redirections work, but a path containing spaces would be
  // split.
  const int status = std::system((Tool + " " + arguments).c_str());
  // A shell ended by a signal gives -1, which matches no expected code.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Check() { return TEncriptor::CheckText + "=" + TEncriptor::CheckText; }

} // namespace

// Notes and blank lines are left out; the check entry goes last.
TEST(Gyredat, EncodeThenDecode) {
  testdata::TempDir dir;
  // Mixed line ends: "A=1\r\n" must come out as "A=1", without the carriage return.
  testdata::WriteBytes(dir.File("plain.txt"),
                       "# a note\r\nA=1\r\n\r\nB=two = 2\nno equals\n# another\nC=\n");
  // Without a command word the exit code is 2, distinct from the 1 of a failed decode.
  ASSERT_EQ(RunTool(dir.File("plain.txt") + " " + dir.File("out.dat") + " 2>/dev/null"), 2);
  ASSERT_EQ(RunTool("encode " + dir.File("plain.txt") + " " + dir.File("out.dat")), 0);
  const std::vector<std::string> expected = {"A=1", "B=two = 2", "no equals", "C=", Check()};
  EXPECT_EQ(testdata::ReadBytes(dir.File("out.dat")), TEncriptor::Encipher(expected));

  ASSERT_EQ(RunTool("decode " + dir.File("out.dat") + " > " + dir.File("decoded.txt")), 0);
  std::string lines;
  for (const auto& line : expected)
    lines += line + "\n";
  EXPECT_EQ(testdata::ReadBytes(dir.File("decoded.txt")), lines);
}

TEST(Gyredat, KeepsAGivenCheckEntryWhereItIs) {
  testdata::TempDir dir;
  testdata::WriteBytes(dir.File("plain.txt"), Check() + "\nA=1\n");
  ASSERT_EQ(RunTool("encode " + dir.File("plain.txt") + " " + dir.File("out.dat")), 0);
  // Comparing the whole list also shows that no second check entry was appended.
  EXPECT_EQ(TEncriptor(dir.File("out.dat"), true).Entries(),
            (std::vector<std::string>{Check(), "A=1"}));
}

TEST(Gyredat, DecodeOfAnInvalidFileFails) {
  testdata::TempDir dir;
  // The only entry is A=1; the check entry is absent.
  testdata::WriteDataFile(dir.File("bad.dat"), {"A=1"});
  EXPECT_EQ(RunTool("decode " + dir.File("bad.dat") + " >/dev/null 2>&1"), 1);
  EXPECT_EQ(RunTool("decode " + dir.File("missing.dat") + " >/dev/null 2>&1"), 1);
}
