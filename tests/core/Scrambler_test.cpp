#include "model/BoardKinds.h"
#include "model/Random.h"
#include "model/Scrambler.h"
#include "store/DataFile.h"

#include "core/RingTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Concentration limits for lines of 4, 6 and 8 cells, K = 1..9, worked out
// in extended precision and truncated.
const std::map<int, std::map<int, int>> LimitTable = {
    {1, {{4, 50}, {6, 50}, {8, 50}}}, {2, {{4, 50}, {6, 50}, {8, 50}}},
    {3, {{4, 50}, {6, 50}, {8, 37}}}, {4, {{4, 50}, {6, 37}, {8, 28}}},
    {5, {{4, 45}, {6, 29}, {8, 22}}}, {6, {{4, 37}, {6, 25}, {8, 18}}},
    {7, {{4, 32}, {6, 21}, {8, 16}}}, {8, {{4, 28}, {6, 18}, {8, 14}}},
    {9, {{4, 25}, {6, 16}, {8, 12}}},
};

// Counts the cells of a line (a row or a column) per colour.
std::map<int, int> ColourCounts(const TBoard& board, bool row, int index) {
  std::map<int, int> counts;
  const int n = row ? board.ColCount : board.RowCount;
  for (int i = 1; i <= n; ++i)
    ++counts[(row ? board.CellAt(index, i) : board.CellAt(i, index))->Colour];
  return counts;
}

// The three tests of a finished scramble, checked from the colours alone,
// with the limits from the table above: one line for every line and colour
// that fails, so that the board is well mixed when the list is empty.
std::vector<std::string> MixFaults(const TBoard& board, int k, int percent) {
  std::vector<std::string> faults;
  auto fault = [&](const char* line, int index, const char* what, int value) {
    std::ostringstream text;
    text << line << " " << index << ": " << what << " " << value;
    faults.push_back(text.str());
  };
  const int rowLimit = LimitTable.at(k).at(board.ColCount);
  const int colLimit = LimitTable.at(k).at(board.RowCount);
  for (int r = 1; r <= board.RowCount; ++r) {
    const auto counts = ColourCounts(board, true, r);
    for (auto [colour, count] : counts)
      if (100 * count / board.ColCount > rowLimit) fault("row", r, "too much colour", colour);
    const int own = counts.count(r) ? counts.at(r) : 0;
    if (100 * own / board.ColCount > percent) fault("row", r, "own cells kept:", own);
  }
  for (int c = 1; c <= board.ColCount; ++c)
    for (auto [colour, count] : ColourCounts(board, false, c))
      if (100 * count / board.RowCount > colLimit) fault("column", c, "too much colour", colour);
  return faults;
}

const std::vector<std::string> NoFaults;

void ExpectColourCountsKept(const TBoard& board) {
  std::map<int, int> total;
  for (int r = 1; r <= board.RowCount; ++r)
    for (int c = 1; c <= board.ColCount; ++c)
      ++total[board.CellAt(r, c)->Colour];
  std::map<int, int> expected;
  for (int colour = 1; colour <= board.RowCount; ++colour)
    expected[colour] = board.ColCount;
  EXPECT_EQ(total, expected);
}

// Cells on no ring can never change.
void ExpectCellsOffEveryRingKept(const TBoard& board, int kind) {
  std::set<rings::Place> onRing;
  for (const auto& [centre, ring] : rings::Expected(kind, board.Level))
    onRing.insert(ring.begin(), ring.end());
  for (int r = 1; r <= board.RowCount; ++r)
    for (int c = 1; c <= board.ColCount; ++c)
      if (!onRing.count({r, c})) {
        EXPECT_EQ(board.CellAt(r, c)->Colour, r) << r << "," << c;
      }
}

// Keeps the scrambler's program-wide settings of each test to itself.
class Scrambler : public testing::Test {
protected:
  void SetUp() override {
    savedPercent_ = Gyre::RNDPERCENT;
    savedCoefficient_ = Gyre::RNDCOEFICIENT;
  }
  void TearDown() override {
    Gyre::RNDPERCENT = savedPercent_;
    Gyre::RNDCOEFICIENT = savedCoefficient_;
  }
  static void Use(int coefficient, int percent) {
    Gyre::RNDCOEFICIENT = coefficient;
    Gyre::RNDPERCENT = percent;
  }

private:
  int savedPercent_ = 0;
  int savedCoefficient_ = 0;
};

// A board with cells but no ring at all.
class TBareBoard : public TBoard {
public:
  explicit TBareBoard(int level) : TBoard(level, Deferred{}) { Build(true); }

protected:
  void WireRings() override {}
};

// A centre that logs, after every turn made on it, which centre turned and
// whether the board then passes the scrambler's tests.
struct TurnLog {
  const TBoard* board = nullptr;
  int k = 0, percent = 0;
  std::vector<std::pair<const TBtn*, bool>> turns;
};

class LoggingCentre : public TBtn {
public:
  LoggingCentre(const TBtn& original, TurnLog& log) : TBtn(original.Col, original.Row), log_(log) {
    Ring = original.Ring;
  }
  void Advance() override {
    TBtn::Advance();
    Log();
  }
  void Retreat() override {
    TBtn::Retreat();
    Log();
  }

private:
  void Log() {
    log_.turns.emplace_back(this, MixFaults(*log_.board, log_.k, log_.percent).empty());
  }
  TurnLog& log_;
};

// A centre that counts the turns made on it.
class CountingCentre : public TBtn {
public:
  CountingCentre(const TBtn& original, int& turns)
      : TBtn(original.Col, original.Row), turns_(turns) {
    Ring = original.Ring;
  }
  void Advance() override {
    ++turns_;
    TBtn::Advance();
  }
  void Retreat() override {
    ++turns_;
    TBtn::Retreat();
  }

private:
  int& turns_;
};

} // namespace

TEST(ScramblerLimits, ConcentrationLimitTable) {
  for (const auto& [k, perLength] : LimitTable)
    for (const auto& [n, limit] : perLength)
      EXPECT_EQ(ConcentrationLimit(n, k), limit) << "K " << k << ", " << n << " cells";
  // A negative coefficient gives a negative limit, which every line fails.
  EXPECT_LT(ConcentrationLimit(6, -1), 0);
}

TEST(ScramblerLimits, SettingsOutsideTheSafeRangeAreReplaced) {
  struct Case {
    int stored, used;
  };
  const Case coefficients[] = {{1, 1},  {2, 2}, {3, 3}, {4, 4},       {0, 3},      {-1, 3},
                               {-4, 3}, {5, 3}, {9, 3}, {INT_MIN, 3}, {INT_MAX, 3}};
  for (const auto& c : coefficients)
    EXPECT_EQ(ScrambleCoefficient(c.stored), c.used) << c.stored;
  const Case percents[] = {{25, 25}, {33, 33}, {50, 50}, {100, 100}, {250, 250},
                           {24, 33}, {0, 33},  {-1, 33}, {-100, 33}, {INT_MIN, 33}};
  for (const auto& c : percents)
    EXPECT_EQ(ScramblePercent(c.stored), c.used) << c.stored;
}

TEST(ScramblerRandom, DrawsStayInRange) {
  Randomize();
  EXPECT_EQ(Random(0), 0);
  EXPECT_EQ(Random(-5), 0);
  EXPECT_EQ(Random(1), 0);
  std::vector<int> seen(7, 0);
  for (int i = 0; i < 7000; ++i) {
    const int v = Random(7);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 7);
    ++seen[static_cast<std::size_t>(v)];
  }
  for (int count : seen)
    EXPECT_GT(count, 700); // about 1000 each
}

TEST(ScramblerRandom, RandomTurnMagnitudeAndDirection) {
  Randomize();
  for (int n : {1, 2, 4, 8}) {
    SCOPED_TRACE(n);
    TBtn centre(1, 1);
    std::vector<TPnt> cells(static_cast<std::size_t>(n));
    for (auto& cell : cells)
      centre.Ring.push_back(&cell);
    const int draws = 6000;
    int retreats = 0;
    std::set<int> magnitudes;
    for (int i = 0; i < draws; ++i) {
      const int turn = TBoard::RandomTurn(centre);
      ASSERT_NE(turn, 0);
      ASSERT_LE(std::abs(turn), std::max(1, n - 1));
      magnitudes.insert(std::abs(turn));
      retreats += turn < 0;
    }
    EXPECT_EQ(static_cast<int>(magnitudes.size()), std::max(1, n - 1));
    // Two retreats for every advance: 4000 expected, far apart from 3000.
    EXPECT_GT(retreats, draws * 60 / 100);
    EXPECT_LT(retreats, draws * 73 / 100);
  }
}

TEST_F(Scrambler, ConcentrationTestsUseTheCoefficient) {
  // Level 3: rows of 8 cells, columns of 6; rows and columns on boards of
  // their own so that they do not cross.
  TBoard rows(3, false), cols(3, false);
  auto setRow = [&](int row, std::vector<int> colours) {
    for (int c = 1; c <= 8; ++c)
      rows.CellAt(row, c)->Colour = colours[c - 1];
  };
  auto setCol = [&](int col, std::vector<int> colours) {
    for (int r = 1; r <= 6; ++r)
      cols.CellAt(r, col)->Colour = colours[r - 1];
  };
  setRow(1, {1, 1, 1, 2, 2, 3, 3, 4}); // most frequent: 3 of 8 = 37
  setRow(2, {5, 5, 5, 5, 1, 2, 3, 4}); // 4 of 8 = 50
  setRow(3, {1, 2, 3, 4, 5, 6, 1, 2}); // 2 of 8 = 25
  setCol(8, {4, 4, 4, 1, 2, 3});       // 3 of 6 = 50
  setCol(7, {6, 6, 6, 6, 1, 2});       // 4 of 6 = 66
  setCol(6, {1, 1, 2, 3, 4, 5});       // 2 of 6 = 33

  struct Case {
    int k;
    bool row1, row2, row3, col8, col7, col6;
  };
  const Case cases[] = {
      {1, false, false, false, false, true, false},
      {3, false, true, false, false, true, false},
      {4, true, true, false, true, true, false},
      // Stored values outside 1..4 act as 3.
      {0, false, true, false, false, true, false},
      {-2, false, true, false, false, true, false},
      {5, false, true, false, false, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "K " << c.k);
    Use(c.k, 33);
    EXPECT_EQ(rows.RowConcentrated(1), c.row1);
    EXPECT_EQ(rows.RowConcentrated(2), c.row2);
    EXPECT_EQ(rows.RowConcentrated(3), c.row3);
    EXPECT_EQ(cols.ColConcentrated(8), c.col8);
    EXPECT_EQ(cols.ColConcentrated(7), c.col7);
    EXPECT_EQ(cols.ColConcentrated(6), c.col6);
  }
}

// Every puzzle, scrambled with the settings of the shipped data file.
TEST_F(Scrambler, EveryPuzzleWithTheShippedSettings) {
  const TEncriptor shipped(std::string(GYRE_SHARE_DIR) + "/Gyre.dat", true);
  ASSERT_TRUE(shipped.Loaded());
  const int k = shipped.ReadInteger("RNDCOEFICIENT");
  const int percent = shipped.ReadInteger("RNDPERCENT");
  ASSERT_GE(k, 1);
  ASSERT_LE(k, 4);
  ASSERT_GE(percent, 25);
  Use(k, percent);
  for (int kind = 1; kind <= 8; ++kind)
    for (int level = 1; level <= 3; ++level)
      for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(testing::Message() << "kind " << kind << " level " << level);
        const auto board = CreateBoard(kind, level, true);
        EXPECT_EQ(MixFaults(*board, k, percent), NoFaults);
        ExpectColourCountsKept(*board);
        ExpectCellsOffEveryRingKept(*board, kind);
        EXPECT_FALSE(board->IsSolved());
        if (HasFailure()) return;
      }
}

// Settings with which some puzzle could never finish still end, because
// the scrambler uses 3 and 33 instead; the result passes with those. The
// strictest safe settings (4 and 25) are used as they are.
TEST_F(Scrambler, EndsWithSettingsOutsideTheSafeRange) {
  struct Case {
    int k, percent;
  };
  const Case cases[] = {
      {0, 33}, {-1, 33}, {-9, 33},           {5, 33}, {9, 33}, {3, 24}, {3, 0}, {3, -5},
      {0, 0},  {5, -1},  {INT_MIN, INT_MIN}, {4, 25}};
  for (const auto& c : cases)
    for (int kind = 1; kind <= 8; ++kind)
      for (int level = 1; level <= 3; ++level) {
        SCOPED_TRACE(testing::Message() << "K " << c.k << " P " << c.percent << " kind " << kind
                                        << " level " << level);
        Use(c.k, c.percent);
        const auto board = CreateBoard(kind, level, true);
        const int usedK = ScrambleCoefficient(c.k), usedPercent = ScramblePercent(c.percent);
        EXPECT_EQ(MixFaults(*board, usedK, usedPercent), NoFaults);
        ExpectColourCountsKept(*board);
        if (HasFailure()) return;
      }
}

// A seeded scramble replays: the same seed gives the same board, another
// seed another board. It keeps to the settings it is given, here strict
// ones while the stored ones are loose.
TEST_F(Scrambler, SeededScrambleIsReproducible) {
  Use(1, 100);
  for (int kind = 1; kind <= 8; ++kind)
    for (int level = 1; level <= 3; ++level) {
      SCOPED_TRACE(testing::Message() << "kind " << kind << " level " << level);
      auto scrambled = [&](std::uint64_t seed) {
        const auto board = CreateBoard(kind, level, false);
        TRandom random(seed);
        Scramble(*board, 4, 25, random);
        EXPECT_EQ(MixFaults(*board, 4, 25), NoFaults);
        return board->Colours();
      };
      const auto first = scrambled(20261216);
      EXPECT_EQ(scrambled(20261216), first);
      EXPECT_NE(scrambled(20261217), first);
    }
}

TEST_F(Scrambler, LooseSettingsOnlyBoundHalfOfAnyLine) {
  Use(1, 100);
  for (int kind = 1; kind <= 8; ++kind)
    for (int level = 1; level <= 3; ++level) {
      const auto board = CreateBoard(kind, level, true);
      EXPECT_EQ(MixFaults(*board, 1, 100), NoFaults);
      ExpectColourCountsKept(*board);
    }
}

TEST_F(Scrambler, LevelTwoWithThirtyThreePercentKeepsAtMostTwoOwnCellsPerRow) {
  Use(3, 33);
  for (int kind = 1; kind <= 8; ++kind)
    for (int round = 0; round < 10; ++round) {
      const auto board = CreateBoard(kind, 2, true);
      for (int r = 1; r <= board->RowCount; ++r)
        EXPECT_LE(ColourCounts(*board, true, r)[r], 2) << "kind " << kind << " row " << r;
    }
}

TEST_F(Scrambler, BoardWithoutWorkingCentreIsLeftAsItIs) {
  Use(3, 33);
  for (int level : {1, 2, 3}) {
    TBareBoard bare(level); // scrambled in its constructor
    EXPECT_TRUE(bare.IsSolved());
    bare.Scramble();
    EXPECT_TRUE(bare.IsSolved());
  }
  for (int level : {0, 4}) {
    const auto empty = CreateBoard(5, level, true);
    EXPECT_EQ(empty->RowCount, 0);
    empty->Scramble();
    EXPECT_TRUE(empty->IsSolved());
    EXPECT_FALSE(empty->RowConcentrated(1));
    EXPECT_FALSE(empty->ColConcentrated(1));
  }
}

// On a level 1 square board only the 8 centres with rings are turned, and
// over many scrambles every one of them is.
TEST_F(Scrambler, OnlyWorkingCentresAreTurned) {
  Use(3, 33);
  TSquareBoard board(1, false);
  std::map<rings::Place, int> turns;
  for (int r = 1; r <= board.RowCount; ++r)
    for (int c = 1; c <= board.ColCount; ++c)
      board.Centres[r][c] = std::make_unique<CountingCentre>(*board.Centres[r][c], turns[{r, c}]);
  for (int round = 0; round < 30; ++round)
    board.Scramble();
  const auto working = rings::Expected(2, 1);
  for (const auto& [place, count] : turns) {
    if (working.count(place))
      EXPECT_GT(count, 0) << place.first << "," << place.second;
    else
      EXPECT_EQ(count, 0) << place.first << "," << place.second;
  }
  ExpectColourCountsKept(board);
}

// The seeded scramble answers how many single steps it made: every
// Advance and Retreat of every centre, for boards of 4- and 8-cell rings.
TEST_F(Scrambler, AnswersTheStepsItMade) {
  for (int kind : {1, 3, 6, 8})
    for (int level = 1; level <= 3; ++level) {
      SCOPED_TRACE(testing::Message() << "kind " << kind << " level " << level);
      const auto board = CreateBoard(kind, level, false);
      int turns = 0;
      for (int r = 1; r <= board->RowCount; ++r)
        for (int c = 1; c <= board->ColCount; ++c)
          board->Centres[r][c] = std::make_unique<CountingCentre>(*board->Centres[r][c], turns);
      TRandom random(20261216 + kind * 10 + level);
      const int steps = Scramble(*board, 3, 33, random);
      EXPECT_EQ(steps, turns);
      EXPECT_GE(steps, 2);
    }
  const auto bare = CreateBoard(1, 0, false);
  TRandom random(1);
  EXPECT_EQ(Scramble(*bare, 3, 33, random), 0);
}

// The scramble stops at the first position that passes. A move's end can
// only be told for certain where the next turn is made by another centre;
// no such position may pass, and the last one must.
TEST_F(Scrambler, StopsAtTheFirstPassingPosition) {
  Use(3, 33);
  for (int kind = 1; kind <= 8; ++kind)
    for (int level = 1; level <= 3; ++level) {
      SCOPED_TRACE(testing::Message() << "kind " << kind << " level " << level);
      const auto board = CreateBoard(kind, level, false);
      TurnLog log{board.get(), 3, 33, {}};
      for (int r = 1; r <= board->RowCount; ++r)
        for (int c = 1; c <= board->ColCount; ++c)
          board->Centres[r][c] = std::make_unique<LoggingCentre>(*board->Centres[r][c], log);
      board->Scramble();
      ASSERT_GE(log.turns.size(), 2u); // a move is at least two turns
      EXPECT_TRUE(log.turns.back().second);
      for (std::size_t i = 0; i + 1 < log.turns.size(); ++i)
        if (log.turns[i].first != log.turns[i + 1].first) {
          EXPECT_FALSE(log.turns[i].second) << "passed after turn " << i;
        }
    }
}

// The concentration tests agree with the limit table on random positions
// of every grid, for every coefficient the scrambler uses.
TEST_F(Scrambler, ConcentrationTestsAgreeWithTheLimitTableOnRandomPositions) {
  std::mt19937 generator(20261216); // fixed: the same positions every run
  for (int level = 1; level <= 3; ++level) {
    TBoard board(level, false);
    for (int k = 1; k <= 4; ++k) {
      Use(k, 33);
      for (int round = 0; round < 300; ++round) {
        // Few colours make long runs of one colour likely.
        std::uniform_int_distribution<int> colour(1, 1 + round % board.RowCount);
        for (int r = 1; r <= board.RowCount; ++r)
          for (int c = 1; c <= board.ColCount; ++c)
            board.CellAt(r, c)->Colour = colour(generator);
        for (int r = 1; r <= board.RowCount; ++r) {
          int most = 0;
          for (auto [v, count] : ColourCounts(board, true, r))
            most = std::max(most, count);
          ASSERT_EQ(board.RowConcentrated(r),
                    100 * most / board.ColCount > LimitTable.at(k).at(board.ColCount))
              << "level " << level << " K " << k << " row " << r;
        }
        for (int c = 1; c <= board.ColCount; ++c) {
          int most = 0;
          for (auto [v, count] : ColourCounts(board, false, c))
            most = std::max(most, count);
          ASSERT_EQ(board.ColConcentrated(c),
                    100 * most / board.RowCount > LimitTable.at(k).at(board.RowCount))
              << "level " << level << " K " << k << " column " << c;
        }
      }
    }
  }
}
