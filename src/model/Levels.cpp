#include "model/Levels.h"

#include "model/Random.h"
#include "store/Catalogue.h"
#include "text/Strings.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

// ---------------------------------------------------------------- board grid

TBoard::TBoard(int level, bool scramble) : Level(level) { Build(scramble); }

TBoard::~TBoard() {
  // The board owns the view controls its cells point at.
  for (int r = 1; r <= RowCount; ++r)
    for (int c = 1; c <= ColCount; ++c) {
      TPnt* cell = Cells[r][c].get();
      if (!cell) continue;
      delete cell->Image;
      cell->Image = nullptr;
      delete cell->Frame;
      cell->Frame = nullptr;
    }
}

void TBoard::Build(bool scramble) {
  CreateCells();
  WireRings();
  if (scramble) Scramble();
}

void TBoard::CreateCells() {
  switch (Level) {
  case 1: RowCount = 4; ColCount = 6; break;
  case 2: RowCount = 6; ColCount = 6; break;
  case 3: RowCount = 6; ColCount = 8; break;
  default: RowCount = 0; ColCount = 0; return;
  }
  for (int r = 1; r <= RowCount; ++r)
    for (int c = 1; c <= ColCount; ++c) {
      Cells[r][c] = std::make_unique<TPnt>(c, r, r);
      Centres[r][c] = std::make_unique<TBtn>(c, r);
    }
}

void TBoard::AddToRing(int row, int col, std::initializer_list<std::pair<int, int>> cells) {
  TBtn* centre = CentreAt(row, col);
  for (auto [r, c] : cells) centre->Ring.push_back(CellAt(r, c));
}

TPnt* TBoard::CellAt(int row, int col) const {
  if (row < 1 || row > RowCount || col < 1 || col > ColCount) return nullptr;
  return Cells[row][col].get();
}

TBtn* TBoard::CentreAt(int row, int col) const {
  if (row < 1 || row > RowCount || col < 1 || col > ColCount) return nullptr;
  return Centres[row][col].get();
}

int TBoard::RowScore(int row) const {
  if (ColCount == 0) return 0;
  int count = 0;
  for (int c = 1; c <= ColCount; ++c)
    if (const TPnt* cell = CellAt(row, c); cell && cell->Colour == row) ++count;
  return 100 * count / ColCount;
}

bool TBoard::IsSolved() const {
  int solvedRows = 0;
  for (int r = 1; r <= RowCount; ++r)
    if (RowScore(r) == 100) ++solvedRows;
  return solvedRows == RowCount;
}

bool TBoard::HasWorkingCentre() const {
  for (int r = 1; r <= RowCount; ++r)
    for (int c = 1; c <= ColCount; ++c)
      if (!Centres[r][c]->Ring.empty()) return true;
  return false;
}

// ----------------------------------------------------------------- scrambler

int ConcentrationLimit(int n, int k) {
  if (n <= 0 || k == 0) return 50; // no meaningful limit; the cap still holds
  const long double limit = (100.0L / n) * (9.0L / k);
  const long double capped = limit > 50.0L ? 50.0L : limit;
  return static_cast<int>(std::trunc(capped));
}

// With a coefficient outside 1..4 some level can never pass the row test
// (5 gives 29 for rows of 6 cells, 0 divides by zero, a negative one fails
// every line), and below 25 percent the level 3 hexagon board can never
// pass. Such stored values are replaced by 3 and 33 for scrambling, so
// that every puzzle ends after a few hundred moves at most.
int ScrambleCoefficient(int stored) { return stored >= 1 && stored <= 4 ? stored : 3; }
int ScramblePercent(int stored) { return stored >= 25 ? stored : 33; }

int TBoard::RandomTurn(const TBtn& centre) {
  const int n = static_cast<int>(centre.Ring.size());
  const int magnitude = Random(n - 1) + 1;
  return Random(3) < 2 ? -magnitude : magnitude;
}

namespace {

// Whole percent, truncated: the shares are exact integer parts.
int Share(int count, int of) { return 100 * count / of; }

// The most cells of one colour that a line of n cells may hold while its
// share stays within the limit; -1 when not even an absent colour does.
// Comparing counts with it answers "share > limit" without any division.
int AllowedCount(int n, int limit) {
  if (n <= 0) return 0; // an empty line holds nothing too often
  int allowed = -1;
  for (int count = 0; count <= n && Share(count, n) <= limit; ++count) allowed = count;
  return allowed;
}

// Does some colour 1..RowCount fill more than `allowed` cells of the line?
// One pass over the line's cells, counting every colour at once.
bool LineOver(const TBoard& board, bool isRow, int index, int allowed) {
  if (allowed < 0) return board.RowCount > 0;
  std::array<int, TBoard::MaxGrid + 1> counts{};
  const int length = isRow ? board.ColCount : board.RowCount;
  for (int i = 1; i <= length; ++i) {
    const int colour = (isRow ? board.Cells[index][i] : board.Cells[i][index])->Colour;
    if (colour >= 1 && colour <= board.RowCount && ++counts[colour] > allowed) return true;
  }
  return false;
}

int OwnColourCount(const TBoard& board, int row) {
  int count = 0;
  for (int c = 1; c <= board.ColCount; ++c) count += board.Cells[row][c]->Colour == row;
  return count;
}

} // namespace

bool TBoard::RowConcentrated(int row) const {
  const int k = ScrambleCoefficient(Gyre::RNDCOEFICIENT);
  return LineOver(*this, true, row, AllowedCount(ColCount, ConcentrationLimit(ColCount, k)));
}

bool TBoard::ColConcentrated(int col) const {
  const int k = ScrambleCoefficient(Gyre::RNDCOEFICIENT);
  return LineOver(*this, false, col, AllowedCount(RowCount, ConcentrationLimit(RowCount, k)));
}

void TBoard::Scramble() {
  // A board without a working centre has nothing to turn.
  if (!HasWorkingCentre()) return;
  // The limits turned into cell counts once; a position passes when no
  // line holds more of a colour, and no row more of its own, than allowed.
  const int k = ScrambleCoefficient(Gyre::RNDCOEFICIENT);
  const int rowAllowed = AllowedCount(ColCount, ConcentrationLimit(ColCount, k));
  const int colAllowed = AllowedCount(RowCount, ConcentrationLimit(RowCount, k));
  const int ownAllowed = AllowedCount(ColCount, ScramblePercent(Gyre::RNDPERCENT));
  // Only whether some test fails matters, so the first failure ends the
  // check of a position, and the cheapest test, which also fails most
  // often (a row keeping too many of its own pieces), comes first.
  auto wellMixed = [&] {
    for (int r = 1; r <= RowCount; ++r)
      if (OwnColourCount(*this, r) > ownAllowed) return false;
    for (int r = 1; r <= RowCount; ++r)
      if (LineOver(*this, true, r, rowAllowed)) return false;
    for (int c = 1; c <= ColCount; ++c)
      if (LineOver(*this, false, c, colAllowed)) return false;
    return true;
  };

  Randomize();
  do {
    TBtn* centre = nullptr;
    do {
      const int col = Random(ColCount) + 1; // the column is drawn first
      const int row = Random(RowCount) + 1;
      centre = CentreAt(row, col);
    } while (!centre || centre->Ring.empty());

    const int turn = RandomTurn(*centre);
    for (int i = 0; i <= std::abs(turn); ++i) {
      if (turn > 0)
        centre->Advance();
      else
        centre->Retreat();
    }
  } while (!wellMixed());
}

// ------------------------------------------------------------- board kinds

void TBoard::AddShape(int r, int c, RingShape shape) {
  switch (shape) {
  case RingShape::Square:
    AddToRing(r, c, {{r, c}, {r, c + 1}, {r + 1, c + 1}, {r + 1, c}});
    break;
  case RingShape::Zigzag:
    AddToRing(r, c, {{r, c}, {r, c + 1}, {r + 1, c}, {r + 1, c + 1}});
    break;
  case RingShape::Wide:
    AddToRing(r, c, {{r, c - 1}, {r, c}, {r, c + 1}, {r, c + 2},
                     {r + 1, c + 2}, {r + 1, c + 1}, {r + 1, c}, {r + 1, c - 1}});
    break;
  case RingShape::Tall:
    AddToRing(r, c, {{r - 1, c}, {r - 1, c + 1}, {r, c + 1}, {r + 1, c + 1},
                     {r + 2, c + 1}, {r + 2, c}, {r + 1, c}, {r, c}});
    break;
  case RingShape::Octagon:
    AddToRing(r, c, {{r - 1, c}, {r - 1, c + 1}, {r, c + 2}, {r + 1, c + 2},
                     {r + 2, c + 1}, {r + 2, c}, {r + 1, c - 1}, {r, c - 1}});
    break;
  case RingShape::Slash:
    AddToRing(r, c, {{r - 1, c + 1}, {r - 1, c + 2}, {r, c + 2}, {r + 1, c + 1},
                     {r + 2, c}, {r + 2, c - 1}, {r + 1, c - 1}, {r, c}});
    break;
  case RingShape::Backslash:
    AddToRing(r, c, {{r - 1, c - 1}, {r - 1, c}, {r, c + 1}, {r + 1, c + 2},
                     {r + 2, c + 2}, {r + 2, c + 1}, {r + 1, c}, {r, c - 1}});
    break;
  }
}

void TBoard::WireInnerGrid(RingShape shape, bool evenOnly) {
  for (int r = 1; r < RowCount; ++r)
    for (int c = 1; c < ColCount; ++c)
      if (!evenOnly || (r + c) % 2 == 0) AddShape(r, c, shape);
}

void TBoard::WireLayout(std::initializer_list<TRingSpec> level1,
                        std::initializer_list<TRingSpec> level2,
                        std::initializer_list<TRingSpec> level3) {
  const std::initializer_list<TRingSpec>* layout = nullptr;
  switch (Level) {
  case 1: layout = &level1; break;
  case 2: layout = &level2; break;
  case 3: layout = &level3; break;
  default: return; // no rings for a level without cells
  }
  for (const TRingSpec& ring : *layout) AddShape(ring.Row, ring.Col, ring.Shape);
}

void TBoard::WireRings() { WireInnerGrid(RingShape::Square, false); }
void TSquareBoard::WireRings() { WireInnerGrid(RingShape::Square, true); }
void TSwapBoard::WireRings() { WireInnerGrid(RingShape::Zigzag, false); }
void TSemiswapBoard::WireRings() { WireInnerGrid(RingShape::Zigzag, true); }

namespace {
constexpr RingShape Sq = RingShape::Square;
constexpr RingShape Wd = RingShape::Wide;
constexpr RingShape Tl = RingShape::Tall;
constexpr RingShape Oc = RingShape::Octagon;
constexpr RingShape Sl = RingShape::Slash;
constexpr RingShape Bs = RingShape::Backslash;
} // namespace

void THexagonBoard::WireRings() {
  WireLayout({{1, 1, Sq}, {1, 5, Sq}, {2, 2, Oc}, {2, 4, Oc}, {3, 1, Sq}, {3, 5, Sq}},
             {{1, 1, Sq}, {1, 5, Sq}, {2, 2, Oc}, {2, 4, Oc},
              {4, 2, Oc}, {4, 4, Oc}, {5, 1, Sq}, {5, 5, Sq}},
             {{1, 1, Sq}, {1, 4, Sq}, {1, 7, Sq}, {2, 2, Oc}, {2, 6, Oc}, {3, 4, Oc},
              {4, 2, Oc}, {4, 6, Oc}, {5, 1, Sq}, {5, 4, Sq}, {5, 7, Sq}});
}

void TRectBoard::WireRings() {
  WireLayout({{1, 2, Wd}, {1, 4, Wd}, {2, 3, Tl}, {3, 2, Wd}, {3, 4, Wd}},
             {{1, 3, Wd}, {2, 1, Tl}, {2, 5, Tl}, {3, 3, Tl}, {4, 1, Tl}, {4, 5, Tl}, {5, 3, Wd}},
             {{1, 2, Wd}, {1, 6, Wd}, {2, 4, Tl}, {3, 2, Wd},
              {3, 6, Wd}, {4, 4, Tl}, {5, 2, Wd}, {5, 6, Wd}});
}

void TMiscBoard::WireRings() {
  WireLayout({{1, 2, Wd}, {1, 4, Wd}, {2, 3, Oc}, {3, 2, Wd}, {3, 4, Wd}},
             {{1, 1, Sq}, {1, 5, Sq}, {2, 2, Tl}, {2, 4, Tl}, {3, 1, Tl}, {3, 3, Oc},
              {3, 5, Tl}, {4, 2, Tl}, {4, 4, Tl}, {5, 1, Sq}, {5, 5, Sq}},
             {{1, 2, Wd}, {1, 6, Wd}, {3, 2, Wd}, {3, 4, Oc}, {3, 6, Wd}, {5, 2, Wd}, {5, 6, Wd}});
}

void TDiagBoard::WireRings() {
  WireLayout({{2, 1, Tl}, {2, 2, Sl}, {2, 3, Oc}, {2, 4, Bs}, {2, 5, Tl}},
             {{1, 3, Wd}, {2, 2, Bs}, {2, 4, Sl}, {3, 1, Tl}, {3, 3, Oc},
              {3, 5, Tl}, {4, 2, Sl}, {4, 4, Bs}, {5, 3, Wd}},
             {{1, 4, Wd}, {2, 2, Bs}, {2, 6, Sl}, {3, 1, Tl}, {3, 4, Oc},
              {3, 7, Tl}, {4, 2, Sl}, {4, 6, Bs}, {5, 4, Wd}});
}

// ----------------------------------------------------------------- catalogue

namespace {

const char* SizeText(int level) {
  switch (level) {
  case 2: return "6x6";
  case 3: return "6x8";
  default: return "4x6";
  }
}

// Kinds and levels are numbered without gaps; the catalogue is walked until
// the first entry that is not valid, with a generous bound.
constexpr int CatalogueBound = 100;

} // namespace

void GetLevelInfo(int kind, int level, TLevel& info) {
  info = TLevel{};
  if (kind < 1 || kind > KindCount) return;
  info.Valid = level >= 1 && level <= LevelCount;
  const std::string& text = Gyre::PuzzleText(kind);
  info.Name = ExtractWord(2, text, "~");
  info.Group = ExtractWord(1, text, "~");
  if (info.Valid) info.Caption = info.Name + " " + SizeText(level);
}

void ListGroups(std::string& list) {
  list.clear();
  std::vector<std::string> seen;
  TLevel info;
  for (int k = 1; k <= CatalogueBound; ++k) {
    GetLevelInfo(k, 1, info);
    if (!info.Valid) break;
    if (std::find(seen.begin(), seen.end(), info.Group) != seen.end()) continue;
    seen.push_back(info.Group);
    list += info.Group + ",";
  }
  if (!list.empty()) list.pop_back();
}

void ListGroupPuzzles(const std::string& group, std::string& list) {
  list.clear();
  TLevel info;
  for (int k = 1; k <= CatalogueBound; ++k) {
    GetLevelInfo(k, 1, info);
    if (!info.Valid) break;
    for (int l = 1; l <= CatalogueBound; ++l) {
      GetLevelInfo(k, l, info);
      if (!info.Valid) break;
      if (info.Group == group) list += IntToStr(k) + "," + IntToStr(l) + ";";
    }
  }
  if (!list.empty()) list.pop_back();
}

std::unique_ptr<TBoard> MakeBoardOfKind(int kind, int level, bool scramble) {
  switch (kind) {
  case 2: return std::make_unique<TSquareBoard>(level, scramble);
  case 3: return std::make_unique<TSwapBoard>(level, scramble);
  case 4: return std::make_unique<TSemiswapBoard>(level, scramble);
  case 5: return std::make_unique<THexagonBoard>(level, scramble);
  case 6: return std::make_unique<TRectBoard>(level, scramble);
  case 7: return std::make_unique<TMiscBoard>(level, scramble);
  case 8: return std::make_unique<TDiagBoard>(level, scramble);
  default: return std::make_unique<TBoard>(level, scramble);
  }
}

std::unique_ptr<TBoard> CreateBoard(int kind, int level, bool scramble) {
  if (kind != 0) LastKind = kind; else kind = LastKind;
  if (level != 0) LastLevel = level; else level = LastLevel;
  if (kind == 0) kind = 1;
  if (level == 0) level = 1;
  return MakeBoardOfKind(kind, level, scramble);
}
