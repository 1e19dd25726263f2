#include "session/GameNumber.h"

#include "core/Puzzles.h"
#include "model/BoardKinds.h"
#include "store/Catalogue.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

// The scramble settings the game ships with.
constexpr int Coefficient = 3;
constexpr int Percent = 33;

class GameNumberPuzzle : public testing::TestWithParam<puzzles::KindLevel> {};

TEST_P(GameNumberPuzzle, LaysOutTheSameBoardEveryTimeAndAnotherForTheNextSeed) {
  const auto [kind, level] = GetParam();
  const TGameNumber number{kind, level, 271828};
  const auto first = LayOutGame(number, Coefficient, Percent);
  const auto again = LayOutGame(number, Coefficient, Percent);
  const auto next = LayOutGame({kind, level, number.Seed + 1}, Coefficient, Percent);
  EXPECT_EQ(first->RowCount, GridSize(level).Rows);
  EXPECT_FALSE(first->IsSolved());
  EXPECT_EQ(first->Colours(), again->Colours());
  EXPECT_NE(first->Colours(), next->Colours());

  const TGameNumberRead read = ReadGameNumber(FormatGameNumber(number));
  EXPECT_EQ(read.Fault, TGameNumberFault::None);
  EXPECT_EQ(read.Number, number);
}

INSTANTIATE_TEST_SUITE_P(All, GameNumberPuzzle, testing::ValuesIn(puzzles::From()), puzzles::Name);

// Every player's numbers stand for these boards: a change of the generator,
// of Below's method, of the seed's mixing or of the scrambler that moved a
// single piece would give everyone's saved and shared numbers other games.
// If this fails, such a change has been made; it must not ship as it is.
TEST(GameNumber, GoldenBoardStaysTheSame) {
  const TGameNumberRead read = ReadGameNumber("7-3-123456-2");
  ASSERT_EQ(read.Fault, TGameNumberFault::None);
  const std::vector<int> golden = {
      2, 3, 4, 3, 5, 1, 2, 2, //
      4, 5, 3, 5, 4, 4, 3, 3, //
      4, 3, 6, 2, 1, 1, 2, 1, //
      4, 2, 6, 3, 5, 5, 1, 6, //
      6, 6, 1, 4, 3, 5, 6, 5, //
      6, 1, 5, 2, 4, 1, 6, 2, //
  };
  EXPECT_EQ(LayOutGame(*read.Number, Coefficient, Percent)->Colours(), golden);
  EXPECT_EQ(FormatGameNumber({4, 2, 58213}), "4-2-58213-8");
}

// The promise the documentation makes, over every puzzle and a range of
// seeds of every length: one digit typed wrong, or two neighbouring
// characters swapped, never reads as a number, except a swap of the two
// digits around the dash before the game.
TEST(GameNumber, EveryWrongDigitAndEverySwapOfNeighboursButOneIsCaught) {
  std::vector<std::uint32_t> seeds;
  for (std::uint32_t seed = 1; seed <= 250; ++seed)
    seeds.push_back(seed);
  for (std::uint32_t seed = 251; seed <= MaxGameSeed; seed += 2003)
    seeds.push_back(seed);
  for (std::uint32_t seed : {58213u, 50213u, 100000u, 999999u})
    seeds.push_back(seed);

  int missed = 0;
  auto expectCaught = [&missed](const std::string& typed) {
    if (ReadGameNumber(typed).Number && ++missed <= 10) ADD_FAILURE() << typed << " reads";
  };
  for (int kind = 1; kind <= KindCount; ++kind)
    for (int level = 1; level <= LevelCount; ++level)
      for (std::uint32_t seed : seeds) {
        const std::string text = FormatGameNumber({kind, level, seed});
        std::string typed = text;
        for (std::size_t i = 0; i < text.size(); ++i) {
          if (text[i] == '-') continue;
          for (char digit = '0'; digit <= '9'; ++digit) {
            if (digit == text[i]) continue;
            typed[i] = digit;
            expectCaught(typed);
          }
          typed[i] = text[i];
        }
        const std::size_t secondDash = text.find('-', 2);
        for (std::size_t i = 0; i + 1 < text.size(); ++i) {
          if (text[i] == text[i + 1] || i + 1 == secondDash) continue;
          std::swap(typed[i], typed[i + 1]);
          expectCaught(typed);
          std::swap(typed[i], typed[i + 1]);
        }
      }
  EXPECT_EQ(missed, 0);
}

// ... and the exception is real, so the documentation must keep it.
TEST(GameNumber, ASwapAcrossTheDashBeforeTheGameCanGoUnnoticed) {
  EXPECT_EQ(ReadGameNumber("1-1-30-1").Number, (TGameNumber{1, 1, 30}));
  EXPECT_EQ(ReadGameNumber("1-3-10-1").Number, (TGameNumber{1, 3, 10}));
}

TEST(GameNumber, ReadsWhatAPlayerTypesAndNamesTheFault) {
  using enum TGameNumberFault;
  const std::string huge(30, '9');
  const std::vector<std::pair<std::string, TGameNumberFault>> cases = {
      {"  4 - 2 - 58213 - 8 ", None},
      {"\t4-2-58213-8\r\n", None},
      {"04-002-0058213-8", None},
      {"", Shape},
      {"4-2-58213", Shape},
      {"4-2-58213-8-1", Shape},
      {"4--58213-8", Shape},
      {"-4-2-58213-8", Shape},
      {"4-2-58 213-8", Shape},
      {"4-2-5821x-8", Shape},
      {"+4-2-58213-8", Shape},
      {"\xEF\xBC\x94-2-58213-8", Shape}, // a full-width 4
      {"9-9-0-x", Shape},                // the shape is looked at first
      {"0-9-0-0", Puzzle},
      {"9-2-58213-8", Puzzle},
      {huge + "-2-58213-8", Puzzle},
      {"4-0-0-0", Size},
      {"4-4-58213-8", Size},
      {"4-2-0-0", Game},
      {"4-2-1000000-0", Game},
      {"4-2-" + huge + "-8", Game},
      {"4-2-58213-08", Check},
      {"4-2-58213-" + huge, Check},
  };
  for (const auto& [text, fault] : cases) {
    const TGameNumberRead read = ReadGameNumber(text);
    EXPECT_EQ(read.Fault, fault) << text;
    if (fault == None)
      EXPECT_EQ(read.Number, (TGameNumber{4, 2, 58213})) << text;
    else
      EXPECT_FALSE(read.Number) << text;
  }
}

TEST(GameNumber, TypesetDashesReadAsDashes) {
  // Hyphen, non-breaking hyphen, figure dash, en dash, em dash, minus sign,
  // small and full-width hyphen-minus, in UTF-8.
  for (const std::string dash : {"\xE2\x80\x90", "\xE2\x80\x91", "\xE2\x80\x92", "\xE2\x80\x93",
                                 "\xE2\x80\x94", "\xE2\x88\x92", "\xEF\xB9\xA3", "\xEF\xBC\x8D"}) {
    const std::string text = "4" + dash + "2 " + dash + " 58213" + dash + "8";
    EXPECT_EQ(ReadGameNumber(text).Number, (TGameNumber{4, 2, 58213})) << text;
  }
  EXPECT_EQ(ReadGameNumber("4\xE2\x80\x93"
                           "2-58213\xE2\x88\x92"
                           "8")
                .Fault,
            TGameNumberFault::None);
  // A horizontal bar, a dash cut short and a tilde are no dashes.
  for (const char* text : {"4\xE2\x80\x95"
                           "2-58213-8",
                           "4\xE2\x80"
                           "2-58213-8",
                           "4~2-58213-8", "4-2-58213\xE2\x80\x93"})
    EXPECT_EQ(ReadGameNumber(text).Fault, TGameNumberFault::Shape) << text;
}

// The message for a badly shaped number shows one as an example: it must
// be one that reads.
TEST(GameNumber, TheExampleShownToThePlayerReads) {
  const std::string text = Gyre::DefaultText("NUMSHAPETXT");
  const auto at = text.find("as in ");
  ASSERT_NE(at, std::string::npos) << text;
  const std::string example = text.substr(at + 6, text.find('.', at) - at - 6);
  EXPECT_EQ(ReadGameNumber(example).Fault, TGameNumberFault::None) << example;
}

} // namespace
