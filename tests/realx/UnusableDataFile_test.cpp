// Started from a desktop with a data file it cannot use, the game says so
// in a message box that names the file and its folder, then ends with 2.
#include "realx/RealGame.h"

#include "game/ProgramEntry.h"

#include <QLabel>
#include <QMessageBox>

class UnusableDataFile : public RealGame, public ::testing::WithParamInterface<std::string> {};

TEST_P(UnusableDataFile, AMessageBoxNamesTheFileAndTheFolder) {
  const std::string kind = GetParam();
  if (kind == "empty") testdata::WriteBytes(dir_.File("Gyre.dat"), "");
  if (kind == "foreign") testdata::WriteBytes(dir_.File("Gyre.dat"), "[settings]\nwidth=3\n");
  if (kind == "truncated") {
    WriteData();
    const std::string bytes = testdata::ReadBytes(dir_.File("Gyre.dat"));
    testdata::WriteBytes(dir_.File("Gyre.dat"), bytes.substr(0, bytes.size() / 2));
  }
  QString text;
  AnswerNextByKey(XK_Return, [&](QWidget* dialog) {
    if (auto* box = qobject_cast<QMessageBox*>(dialog)) text = box->text();
  });
  EXPECT_EQ(RunGame(), 2);
  WaitAnswered();
  EXPECT_TRUE(text.contains(QStringLiteral("\"Gyre.dat\""))) << text.toStdString();
  EXPECT_TRUE(text.contains(QString::fromStdString(dir_.Path().string()))) << text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Kinds, UnusableDataFile,
                         ::testing::Values("missing", "empty", "truncated", "foreign"));
