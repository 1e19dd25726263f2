/*
 * Checks how puzzle texts become groups, names, captions and puzzle lists, and which board class
 * belongs to a kind. The texts and the scrambler settings are global variables, so the fixture
 * saves them before each test, installs known values and puts the old ones back afterwards. Tests
 * may therefore overwrite the texts freely, and do so before calling the catalogue functions that
 * read them.
 */
#include "model/BoardKinds.h"
#include "store/Catalogue.h"
#include "store/PuzzleCatalogue.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <typeinfo>

namespace {

// Pointers to the globals themselves, so the same list serves to save, set and restore them. The
// text of a kind is at index kind - 1.
std::array<std::string*, 8> PuzzleTexts() {
  return {&Gyre::PUZZLE1, &Gyre::PUZZLE2, &Gyre::PUZZLE3, &Gyre::PUZZLE4,
          &Gyre::PUZZLE5, &Gyre::PUZZLE6, &Gyre::PUZZLE7, &Gyre::PUZZLE8};
}

// Keeps the puzzle texts and the scrambler settings of
// each test to itself.
class Catalogue : public testing::Test {
protected:
  void SetUp() override {
    // Saving has to come before SetTexts, or TearDown would restore the test's own texts.
    for (std::size_t i = 0; i < 8; ++i)
      savedTexts_[i] = *PuzzleTexts()[i];
    savedPercent_ = Gyre::RNDPERCENT;
    savedCoefficient_ = Gyre::RNDCOEFICIENT;
    Gyre::RNDPERCENT = 33;
    Gyre::RNDCOEFICIENT = 3;
    SetTexts({"Squares~Base", "Squares~Square", "Swaps~Swap", "Swaps~Semiswap",
              "Large rings~Hexagon", "Large rings~Rect", "Large rings~Misc",
              "Large rings~Diagonal"});
  }
  // Runs after a failed assertion too, so a test that stops halfway does not pass its texts on to
  // the next one.
  void TearDown() override {
    for (std::size_t i = 0; i < 8; ++i)
      *PuzzleTexts()[i] = savedTexts_[i];
    Gyre::RNDPERCENT = savedPercent_;
    Gyre::RNDCOEFICIENT = savedCoefficient_;
  }
  static void SetTexts(const std::array<std::string, 8>& texts) {
    for (std::size_t i = 0; i < 8; ++i)
      *PuzzleTexts()[i] = texts[i];
  }
  // The list starts with a text of its own, so a ListGroups that appended to its argument or left
  // it alone would be noticed.
  static std::string Groups() {
    std::string list = "not cleared";
    ListGroups(list);
    return list;
  }
  // Starts from a filled list for the same reason as Groups, which matters most for an unknown
  // group, where the result must be cleared.
  static std::string Puzzles(const std::string& group) {
    std::string list = "not cleared";
    ListGroupPuzzles(group, list);
    return list;
  }

private:
  std::array<std::string, 8> savedTexts_;
  int savedPercent_ = 0, savedCoefficient_ = 0;
};

} // namespace

TEST_F(Catalogue, PuzzleTextByKind) {
  for (int kind = 1; kind <= 8; ++kind)
    EXPECT_EQ(&Gyre::PuzzleText(kind), PuzzleTexts()[kind - 1]);
  for (int kind : {0, 9, -1})
    EXPECT_EQ(Gyre::PuzzleText(kind), "");
}

TEST_F(Catalogue, GetLevelInfo) {
  Gyre::PUZZLE5 = "G~N";
  struct Case {
    int kind, level;
    bool valid;
    const char *group, *name, *caption;
  };
  // A level out of range still fills in group and name and loses only the caption, while a kind
  // out of range clears all three. The caption is the name followed by rows x columns, so N at
  // level 3 gives "N 6x8".
  const Case cases[] = {
      {5, 1, true, "G", "N", "N 4x6"},
      {5, 2, true, "G", "N", "N 6x6"},
      {5, 3, true, "G", "N", "N 6x8"},
      {5, 4, false, "G", "N", ""},
      {5, 0, false, "G", "N", ""},
      {5, -1, false, "G", "N", ""},
      {1, 2, true, "Squares", "Base", "Base 6x6"},
      {8, 3, true, "Large rings", "Diagonal", "Diagonal 6x8"},
      {9, 1, false, "", "", ""},
      {0, 1, false, "", "", ""},
      {-1, 2, false, "", "", ""},
      {100, 3, false, "", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " level " << c.level);
    // Filled with old values and Valid set to true, so that any field the call fails to write
    // shows up.
    TLevel info{true, "old", "old", "old"};
    GetLevelInfo(c.kind, c.level, info);
    EXPECT_EQ(info.Valid, c.valid);
    EXPECT_EQ(info.Group, c.group);
    EXPECT_EQ(info.Name, c.name);
    EXPECT_EQ(info.Caption, c.caption);
  }
}

TEST_F(Catalogue, PuzzleTextForms) {
  struct Case {
    const char *text, *group, *name;
  };
  // Empty parts between tildes are skipped, so "A~~B" still gives A and B, and "~Only" gives a
  // group without a name. Parts after the second are ignored, and spaces are kept.
  const Case cases[] = {
      {"~Only", "Only", ""},
      {"A~~B", "A", "B"},
      {"NoTilde", "NoTilde", ""},
      {"", "", ""},
      {"~~", "", ""},
      {"A~B~C", "A", "B"},
      {"~A~B~", "A", "B"},
      {" A ~ B ", " A ", " B "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Gyre::PUZZLE3 = c.text;
    TLevel info;
    GetLevelInfo(3, 2, info);
    EXPECT_TRUE(info.Valid);
    EXPECT_EQ(info.Group, c.group);
    EXPECT_EQ(info.Name, c.name);
    // An empty name still leaves the space in front of the size: " 6x6".
    EXPECT_EQ(info.Caption, std::string(c.name) + " 6x6");
  }
}

TEST_F(Catalogue, ListGroups) {
  struct Case {
    std::array<std::string, 8> texts;
    const char* groups;
  };
  // Groups are compared as whole names and listed at their first use, so b, a, B, a, b, A, B, a
  // gives "b,a,B,A". Searching the finished list for a substring would lose Ring after Rings.
  const Case cases[] = {
      {{"Squares~a", "Squares~b", "Swaps~c", "Swaps~d", "Large rings~e", "Large rings~f",
        "Large rings~g", "Large rings~h"},
       "Squares,Swaps,Large rings"},
      {{"G~1", "G~2", "G~3", "G~4", "G~5", "G~6", "G~7", "G~8"}, "G"},
      // One name contained in the other, in either order: both, once each.
      {{"Ring~1", "Rings~2", "Ring~3", "Rings~4", "Ring~5", "Ring~6", "Ring~7", "Ring~8"},
       "Ring,Rings"},
      {{"Rings~1", "Ring~2", "Rings~3", "Ring~4", "Ring~5", "Ring~6", "Ring~7", "Ring~8"},
       "Rings,Ring"},
      // Whole names, case-sensitive, in the order of first use.
      {{"b~1", "a~2", "B~3", "a~4", "b~5", "A~6", "B~7", "a~8"}, "b,a,B,A"},
      {{"", "", "", "", "", "", "", ""}, ""},
      {{"A~1", "", "B~3", "", "A~5", "B~6", "", "B~8"}, "A,,B"},
  };
  for (const auto& c : cases) {
    SetTexts(c.texts);
    EXPECT_EQ(Groups(), c.groups);
  }
}

TEST_F(Catalogue, ListGroupPuzzles) {
  // Each entry is kind,level, and entries are joined by semicolons, ordered by kind and then by
  // level.
  EXPECT_EQ(Puzzles("Squares"), "1,1;1,2;1,3;2,1;2,2;2,3");
  EXPECT_EQ(Puzzles("Swaps"), "3,1;3,2;3,3;4,1;4,2;4,3");
  EXPECT_EQ(Puzzles("Large rings"), "5,1;5,2;5,3;6,1;6,2;6,3;7,1;7,2;7,3;8,1;8,2;8,3");
  // Near misses must match nothing: another case, a shorter name, a trailing space.
  for (const char* unknown : {"", "swaps", "Swap", "Swaps ", "Large", "Nothing"})
    EXPECT_EQ(Puzzles(unknown), "") << '"' << unknown << '"';

  // Square must not pick up kind 5, whose group is Squares, and its kinds need not be neighbours.
  SetTexts({"Square~1", "Swap~2", "Square~3", "Swap~4", "Squares~5", "Swap~6", "Square~7", "X~8"});
  EXPECT_EQ(Puzzles("Square"), "1,1;1,2;1,3;3,1;3,2;3,3;7,1;7,2;7,3");
  EXPECT_EQ(Puzzles("Squares"), "5,1;5,2;5,3");

  SetTexts({"G~1", "G~2", "G~3", "G~4", "G~5", "G~6", "G~7", "G~8"});
  // All 24 pairs in order, with the separator put before each one except the first.
  std::string all;
  for (int kind = 1; kind <= 8; ++kind)
    for (int level = 1; level <= 3; ++level)
      all += (all.empty() ? "" : ";") + std::to_string(kind) + "," + std::to_string(level);
  EXPECT_EQ(Puzzles("G"), all);
}

TEST_F(Catalogue, CreateBoardChoosesTheKindsClass) {
  struct Case {
    int kind;
    // A reference, because type_info objects cannot be copied.
    const std::type_info& type;
  };
  // Kinds outside 1 to 8 fall back to the plain TBoard, the same class as kind 1.
  const Case cases[] = {
      {1, typeid(TBoard)},         {2, typeid(TSquareBoard)},  {3, typeid(TSwapBoard)},
      {4, typeid(TSemiswapBoard)}, {5, typeid(THexagonBoard)}, {6, typeid(TRectBoard)},
      {7, typeid(TMiscBoard)},     {8, typeid(TDiagBoard)},    {9, typeid(TBoard)},
      {-3, typeid(TBoard)},        {100, typeid(TBoard)},
  };
  for (const auto& c : cases)
    for (int level = 1; level <= 3; ++level) {
      SCOPED_TRACE(testing::Message() << "kind " << c.kind << " level " << level);
      const auto board = CreateBoard(c.kind, level, false);
      // Stops here on null, since typeid of a dereferenced null pointer would throw.
      ASSERT_NE(board, nullptr);
      // Compares the exact dynamic type, so a class derived from the expected one would not pass.
      EXPECT_EQ(typeid(*board), c.type);
      EXPECT_EQ(board->Level, level);
      EXPECT_TRUE(board->IsSolved());
    }
}

// A level without cells gives an empty board, which is not scrambled.
TEST_F(Catalogue, CreateBoardWithALevelOutsideTheRange) {
  for (int level : {4, -1}) {
    // Asks for scrambling, unlike the test above. The kind still decides the class although the
    // level gives no cells.
    const auto board = CreateBoard(5, level, true);
    EXPECT_EQ(typeid(*board), typeid(THexagonBoard));
    EXPECT_EQ(board->RowCount, 0);
    EXPECT_TRUE(board->IsSolved());
  }
}
