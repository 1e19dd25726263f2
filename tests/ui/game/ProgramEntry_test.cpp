// Program entry, the program run for real: what the command line answers
// on the standard streams with its exit status, and a start without a
// usable data file.
#include "core/TestData.h"
#include "ui/game/GameProcess.h"

#include <gtest/gtest.h>

// --help and --version answer where no window can open: no display, no
// platform plugin, no data file.
TEST(Entry, HelpAndVersionNeedNoWindowSystem) {
  testdata::TempDir empty;
  auto noWindows = [](QProcessEnvironment& env) {
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM_PLUGIN_PATH"), QStringLiteral("/nonexistent"));
    env.insert(QStringLiteral("QT_PLUGIN_PATH"), QStringLiteral("/nonexistent"));
  };
  struct Case {
    QStringList args;
    const char* start;
  };
  const Case cases[] = {{{"--help"}, "Usage: gyrandel "},
                        {{"--version"}, "gyrandel "},
                        {{"game.gyrandel", "--game", "4-2-58213-8", "--help"}, "Usage: "}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.join(' ').toStdString());
    const ProgramRun run = RunProgram(empty.Path(), c.args, noWindows);
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.output.startsWith(QLatin1String(c.start))) << run.output.toStdString();
    EXPECT_TRUE(run.errors.isEmpty()) << run.errors.toStdString();
  }
}

TEST(Entry, AWrongCommandLineIsRefusedWithStatus2) {
  // No data file either: the line is refused before it would matter.
  testdata::TempDir empty;
  for (const QStringList& args :
       {QStringList{"--game"}, QStringList{"--game="},
        QStringList{"--game", "4-2-58213-8", "game.gyrandel"}, QStringList{"--bogus"}}) {
    SCOPED_TRACE(args.join(' ').toStdString());
    const ProgramRun run = RunProgram(empty.Path(), args);
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.exitCode, 2);
    // The problem in one line and the pointer to --help after it; Qt may
    // have said something of its own before (no runtime folder, say).
    const QStringList lines = run.errors.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 2) << run.errors.toStdString();
    EXPECT_TRUE(lines[lines.size() - 2].startsWith(QLatin1String("gyrandel: ")));
    EXPECT_EQ(lines.last(), QStringLiteral("Try 'gyrandel --help'."));
    EXPECT_EQ(run.errors.count(QLatin1String("gyrandel:")), 1) << run.errors.toStdString();
    EXPECT_TRUE(run.output.isEmpty());
  }
}

// Qt takes its own options off the line before the game reads it; a short
// option left over is passed over with a line. Here the game then stops at
// the missing data file, which shows the line was not refused.
TEST(Entry, QtsOptionsAndUnknownShortOnesDoNotStopTheGame) {
  testdata::TempDir empty;
  for (const QStringList& args :
       {QStringList{"-style", "fusion", "--game", "4-2-58213-8"}, QStringList{"-H", "-x"}}) {
    SCOPED_TRACE(args.join(' ').toStdString());
    const ProgramRun run = RunProgram(empty.Path(), args);
    ASSERT_TRUE(run.ended);
    EXPECT_FALSE(run.errors.contains(QLatin1String("--help"))) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains(QLatin1String("Gyre.dat"))) << run.errors.toStdString();
    if (args.first() == QLatin1String("-H")) {
      EXPECT_TRUE(run.errors.contains(QLatin1String("option '-H' ignored")));
      EXPECT_TRUE(run.errors.contains(QLatin1String("option '-x' ignored")));
    }
  }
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
