// Program entry: the help switch, and a start without a usable data file.
#include "core/TestData.h"
#include "game/ProgramEntry.h"
#include "ui/game/GameProcess.h"

#include <gtest/gtest.h>

TEST(Entry, OnlyAnExactDashHFirstStartsTheHelpAlone) {
  struct Case {
    std::vector<const char*> args;
    bool help;
  };
  const Case cases[] = {
      {{"gyrandel", "-h"}, true},       {{"gyrandel", "-h", "more"}, true},
      {{"gyrandel", "-H"}, false},      {{"gyrandel", "/h"}, false},
      {{"gyrandel", "x", "-h"}, false}, {{"gyrandel"}, false},
      {{"gyrandel", "-help"}, false},   {{"gyrandel", ""}, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(IsHelpSwitch(static_cast<int>(c.args.size()), c.args.data()), c.help)
        << (c.args.size() > 1 ? c.args[1] : "(none)");
}

TEST(Entry, AMissingOrForeignDataFileEndsWithAClearMessage) {
  testdata::TempDir missing;
  const ProgramRun none = RunGameIn(missing.Path());
  ASSERT_TRUE(none.ended);
  EXPECT_NE(none.exitCode, 0);
  EXPECT_TRUE(none.errors.contains(QStringLiteral("Gyre.dat"))) << none.errors.toStdString();
  EXPECT_TRUE(none.errors.contains(QString::fromStdString(missing.Path().string())));
  EXPECT_EQ(none.errors.count(QStringLiteral("gyrandel:")), 1);

  testdata::TempDir foreign;
  const std::string junk = "not an enciphered file\r\n";
  testdata::WriteBytes(foreign.File("Gyre.dat"), junk);
  const ProgramRun bad = RunGameIn(foreign.Path());
  ASSERT_TRUE(bad.ended);
  EXPECT_NE(bad.exitCode, 0);
  EXPECT_TRUE(bad.errors.contains(QStringLiteral("Gyre.dat")));
  // The file that failed its check is left exactly as it was.
  EXPECT_EQ(testdata::ReadBytes(foreign.File("Gyre.dat")), junk);
}
