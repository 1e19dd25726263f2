// Settings that make no sense in the data file: the game either starts and
// plays (a new game is scrambled, a move animates and is counted, the
// options dialog opens) with a safe value in place of the bad one, or ends
// with a clear message. It never hangs, and the file is never lost.
#include "ui/game/GameFixture.h"
#include "ui/game/Invariants.h"

#include "game/ProgramEntry.h"
#include "model/Scrambler.h"
#include "store/DataFile.h"

#include <algorithm>
#include <functional>

namespace {

struct BadSetting {
  const char* name; // names the test case
  std::vector<std::string> entries;
  // The safe behaviour chosen for the value, checked on the started window.
  std::function<void(const TPuz1&)> chosen;
};

void PrintTo(const BadSetting& c, std::ostream* os) { *os << c.name; }

auto UsedStep(int expected) {
  return [expected](const TPuz1&) { EXPECT_EQ(Gyre::DELTAMOVE, expected); };
}
auto UsedPause(int expected) {
  return [expected](const TPuz1&) { EXPECT_EQ(Gyre::SMOOTH, expected); };
}
auto UsedCellSize(int expected) {
  return [expected](const TPuz1&) { EXPECT_EQ(Gyre::FISHSIZE, expected); };
}
auto UsedCoefficient(int expected) {
  return
      [expected](const TPuz1&) { EXPECT_EQ(ScrambleCoefficient(Gyre::RNDCOEFICIENT), expected); };
}
auto UsedPercent(int expected) {
  return [expected](const TPuz1&) { EXPECT_EQ(ScramblePercent(Gyre::RNDPERCENT), expected); };
}
auto FirstPuzzle() {
  return [](const TPuz1& w) {
    EXPECT_EQ(w.Session().Kind(), 1);
    EXPECT_EQ(w.Session().Level(), 1);
  };
}
auto DesignPosition() {
  return [](const TPuz1& w) { EXPECT_EQ(w.pos(), QPoint(314, 179)); };
}

// The entries, plus the last puzzle asked for (so that LASTPUZZLE and
// LASTLEVEL are read at all).
std::vector<std::string> LastGame(std::string puzzle, std::string level) {
  return {"LASTGAME=1", "LASTPUZZLE=" + puzzle, "LASTLEVEL=" + level};
}

const BadSetting playableCases[] = {
    {"Coefficient0", {"RNDCOEFICIENT=0"}, UsedCoefficient(3)},
    {"CoefficientMinus1", {"RNDCOEFICIENT=-1"}, UsedCoefficient(3)},
    {"Coefficient5", {"RNDCOEFICIENT=5"}, UsedCoefficient(3)},
    {"Coefficient1000", {"RNDCOEFICIENT=1000"}, UsedCoefficient(3)},
    {"PercentMinus5", {"RNDPERCENT=-5"}, UsedPercent(33)},
    {"Percent0", {"RNDPERCENT=0"}, UsedPercent(33)},
    {"Percent100", {"RNDPERCENT=100"}, UsedPercent(100)},
    {"Percent1000", {"RNDPERCENT=1000"}, UsedPercent(1000)},
    {"StepMinus3", {"DELTAMOVE=-3"}, UsedStep(1)},
    {"Step0", {"DELTAMOVE=0"}, UsedStep(1)},
    {"Step1000", {"DELTAMOVE=1000"}, UsedStep(17)},
    {"PauseMinus10", {"SMOOTH=-10"}, UsedPause(1)},
    {"Pause0", {"SMOOTH=0"}, UsedPause(1)},
    {"Pause100000", {"SMOOTH=100000"}, UsedPause(57)},
    {"CellSize0", {"FISHSIZE=0"}, UsedCellSize(32)},
    {"CellSize10", {"FISHSIZE=10"}, UsedCellSize(32)},
    {"CellSize200", {"FISHSIZE=200"}, UsedCellSize(64)},
    {"LastPuzzle0", LastGame("0", "2"), FirstPuzzle()},
    {"LastPuzzle9", LastGame("9", "2"), FirstPuzzle()},
    {"LastPuzzle99", LastGame("99", "2"), FirstPuzzle()},
    {"LastPuzzleMinus1", LastGame("-1", "2"), FirstPuzzle()},
    {"LastLevel0", LastGame("5", "0"), FirstPuzzle()},
    {"LastLevel9", LastGame("5", "9"), FirstPuzzle()},
    {"LastLevel99", LastGame("5", "99"), FirstPuzzle()},
    {"LastLevelMinus1", LastGame("5", "-1"), FirstPuzzle()},
    {"PlacementMinus7", {"WINPOS=-7"}, DesignPosition()},
    {"Placement5", {"WINPOS=5"}, DesignPosition()},
    // Every bad value at once: the slowest animation and the largest cells.
    {"AllAtOnce",
     {"RNDCOEFICIENT=0", "RNDPERCENT=-5", "DELTAMOVE=0", "SMOOTH=0", "FISHSIZE=200", "WINPOS=5",
      "LASTGAME=1", "LASTPUZZLE=99", "LASTLEVEL=-1"},
     [](const TPuz1& w) {
       UsedStep(1)(w);
       UsedCellSize(64)(w);
       FirstPuzzle()(w);
     }},
};

class BadSettingPlays : public GameFixture, public testing::WithParamInterface<BadSetting> {};

} // namespace

TEST_P(BadSettingPlays, StartsAndPlaysWithASafeValueAndKeepsTheFile) {
  const BadSetting& c = GetParam();
  TPuz1& w = Start(c.entries);
  const std::string path = dir_.File("Gyre.dat");
  const std::vector<std::string> stored = TEncriptor(path, true).Entries();
  ASSERT_TRUE(w.Usable());
  c.chosen(w);
  EXPECT_EQ(invariants::SizeFault(w), "");

  // A new game is scrambled.
  w.NewGameItemClick();
  ASSERT_FALSE(w.Idle());
  EXPECT_FALSE(w.Board()->IsSolved());
  EXPECT_EQ(invariants::BoardFault(w), "");

  // A move animates every piece of the ring onto its new cell and counts.
  auto buttons = w.BoardPanel->findChildren<TCustBtn*>();
  ASSERT_FALSE(buttons.empty());
  TBtn* centre = w.CentreOf(buttons.front());
  ASSERT_NE(centre, nullptr);
  auto ringPictures = [centre] {
    std::vector<TViewControl*> pictures;
    for (const TPnt* cell : centre->Ring)
      pictures.push_back(cell->Image);
    return pictures;
  };
  const auto before = ringPictures();
  Click(buttons.front(), Qt::LeftButton);
  EXPECT_EQ(w.MoveCount(), 1);
  // The same pictures on other cells of the ring, each standing on its cell.
  const auto after = ringPictures();
  EXPECT_NE(after, before);
  EXPECT_TRUE(std::is_permutation(after.begin(), after.end(), before.begin(), before.end()));
  EXPECT_EQ(invariants::BoardFault(w), "");

  // The options dialog opens (and is cancelled).
  AnswerNextDialog("BitBtn2");
  w.OptionsItemClick();
  EXPECT_EQ(dialogTitles_.size(), 1u);
  EXPECT_TRUE(errors_.empty()) << errors_.front().toStdString();

  // Closing answers the question about the game in progress; the file
  // keeps every entry, bad ones included, except the last puzzle, which
  // closing writes by design when LASTGAME is set.
  AnswerNextDialog("BitBtn1");
  EXPECT_TRUE(w.close());
  window_.reset();
  const TEncriptor file(path, true);
  ASSERT_TRUE(file.Loaded());
  std::vector<std::string> expected = stored;
  if (file.ReadBool("LASTGAME"))
    for (auto& line : expected) {
      if (line.rfind("LASTPUZZLE=", 0) == 0) line = "LASTPUZZLE=1";
      if (line.rfind("LASTLEVEL=", 0) == 0) line = "LASTLEVEL=1";
    }
  EXPECT_EQ(file.Entries(), expected);
}

INSTANTIATE_TEST_SUITE_P(Table, BadSettingPlays, testing::ValuesIn(playableCases),
                         [](const testing::TestParamInfo<BadSetting>& info) {
                           return info.param.name;
                         });

// A value that is not a number, in a layout number or in a user setting:
// the program ends at start-up with the conversion error as its message,
// and the file stays exactly as it was.
using BadSettingEnds = GameFixture;

TEST_F(BadSettingEnds, ANonNumberEndsTheProgramWithItsMessage) {
  struct Case {
    std::vector<std::string> entries;
    const char* value;
  };
  const Case cases[] = {
      {{"BORDERSIZE=wide"}, "wide"}, {{"RNDPERCENT=3O"}, "3O"},     {{"TURNHINTCOUNT=1 0"}, "1 0"},
      {{"DELTAMOVE=fast"}, "fast"},  {{"FISHSIZE=36px"}, "36px"},   {{"WINPOS=centre"}, "centre"},
      {{"LEFT=1.5"}, "1.5"},         {LastGame("two", "1"), "two"}, {LastGame("2", "$G"), "$G"},
  };
  const std::string path = dir_.File("Gyre.dat");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    errors_.clear();
    WriteData(c.entries);
    const std::string before = testdata::ReadBytes(path);
    // Should the window start after all, the loop ends at once instead of
    // waiting for a player.
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    EXPECT_EQ(RunGame(), 1);
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_EQ(errors_[0].toStdString(),
              std::string("'") + c.value + "' is not a valid integer value");
    EXPECT_EQ(testdata::ReadBytes(path), before);
  }
  QCoreApplication::processEvents(); // the unused quit request
}
