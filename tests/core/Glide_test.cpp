#include "session/Glide.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

namespace {

// The cell pitch: a turn moves a piece one or two cells on each axis.
constexpr int F = 36;

using TPieces = std::vector<TGlide::Piece>;

// Passes until the glide arrives, with every piece's place after each pass;
// gives up after far more passes than any case needs.
std::vector<std::vector<TGlidePoint>> PlacesPerPass(TGlide& glide) {
  std::vector<std::vector<TGlidePoint>> places;
  while (!glide.Arrived() && places.size() < 1000) {
    glide.Pass();
    std::vector<TGlidePoint> after;
    for (const TGlide::Piece& piece : glide.Pieces())
      after.push_back(piece.At);
    places.push_back(after);
  }
  return places;
}

struct TPassesCase {
  std::string Name;
  TPieces Pieces;
  int Step;
  int Passes;
};

void PrintTo(const TPassesCase& c, std::ostream* out) { *out << c.Name; }

class GlidePasses : public testing::TestWithParam<TPassesCase> {};

TEST_P(GlidePasses, ArrivesInThePassInWhichEveryPieceIsNear) {
  const TPassesCase& c = GetParam();
  TGlide glide(c.Pieces, c.Step);
  for (int pass = 1; pass < c.Passes; ++pass)
    ASSERT_FALSE(glide.Pass()) << "pass " << pass;
  EXPECT_TRUE(glide.Pass());
  EXPECT_TRUE(glide.Arrived());
  EXPECT_EQ(glide.Passes(), c.Passes);
  for (const TGlide::Piece& piece : glide.Pieces())
    EXPECT_EQ(piece.At, piece.Target);
  // An arrived glide stays arrived and counts no more passes.
  EXPECT_TRUE(glide.Pass());
  EXPECT_EQ(glide.Passes(), c.Passes);
}

INSTANTIATE_TEST_SUITE_P(
    Glide, GlidePasses,
    testing::Values(
        TPassesCase{"OneCellStep5", {{{0, 0}, {F, 0}}}, 5, 8},
        TPassesCase{"OneCellBackStep5", {{{F, F}, {F, 0}}}, 5, 8},
        TPassesCase{"TwoCellsAcrossOneDownStep5", {{{0, 0}, {2 * F, F}}}, 5, 15},
        // 35 steps leave 1 px, the 36th lands exactly but only snaps as near
        // in the next pass.
        TPassesCase{"Step1", {{{0, 0}, {0, F}}}, 1, 37},
        TPassesCase{"Step17", {{{0, 0}, {F, 0}}}, 17, 3},
        TPassesCase{"StepAsLongAsTheWay", {{{0, 0}, {F, 0}}}, F, 2},
        TPassesCase{"StepBeyondTheWay", {{{0, 0}, {F, 0}}}, 100, 1},
        TPassesCase{"StepZeroIsStep1", {{{0, 0}, {F, 0}}}, 0, 37},
        TPassesCase{"NegativeStepIsStep1", {{{0, 0}, {-F, 0}}}, -5, 37},
        TPassesCase{"AlreadyHome", {{{7, 9}, {7, 9}}}, 5, 1},
        // A ring whose pieces travel different ways: the short ones stand on
        // their cells long before the long one lets the glide arrive.
        TPassesCase{"RingOfDifferentWays",
                    {{{0, 0}, {F, 0}}, {{0, 0}, {2 * F, F}}, {{F, 0}, {F, F}}, {{5, 5}, {5, 5}}},
                    5,
                    15}),
    [](const auto& info) { return info.param.Name; });

TEST(Glide, APieceOneCellAwayClosesInByTheStep) {
  TGlide glide({{{0, 0}, {F, 0}}}, 5);
  const auto places = PlacesPerPass(glide);
  const int distances[] = {31, 26, 21, 16, 11, 6, 1};
  ASSERT_EQ(places.size(), 8u);
  for (int pass = 1; pass <= 7; ++pass)
    EXPECT_EQ(F - places[pass - 1][0].X, distances[pass - 1]) << "pass " << pass;
  EXPECT_EQ(places[7][0], (TGlidePoint{F, 0}));
}

TEST(Glide, TheNearAxisCrossesItsTargetWhileTheFarOneClosesIn) {
  // 72 px across and 36 down: y is 1 short after 7 passes, then steps 4
  // past and 1 short in turn until x is near too.
  TGlide glide({{{0, 0}, {2 * F, F}}}, 5);
  const auto places = PlacesPerPass(glide);
  ASSERT_EQ(places.size(), 15u);
  for (int pass = 1; pass <= 14; ++pass) {
    SCOPED_TRACE(testing::Message() << "pass " << pass);
    const TGlidePoint at = places[pass - 1][0];
    EXPECT_EQ(at.X, 5 * pass);
    const int yOff = pass <= 7 ? 5 * pass - F : pass % 2 == 0 ? 4 : -1;
    EXPECT_EQ(at.Y - F, yOff);
  }
  EXPECT_EQ(places[14][0], (TGlidePoint{2 * F, F}));
}

TEST(Glide, ASnapOrNoPiecesArriveAtOnce) {
  TGlide none({}, 5);
  EXPECT_TRUE(none.Arrived());
  EXPECT_TRUE(none.Pass());
  EXPECT_EQ(none.Passes(), 0);

  TGlide glide({{{0, 0}, {F, 0}}, {{F, F}, {0, 2 * F}}}, 5);
  glide.Pass();
  ASSERT_FALSE(glide.Arrived());
  glide.Snap();
  EXPECT_TRUE(glide.Arrived());
  for (const TGlide::Piece& piece : glide.Pieces())
    EXPECT_EQ(piece.At, piece.Target);
  EXPECT_TRUE(glide.Pass());
  EXPECT_EQ(glide.Passes(), 1);
}

} // namespace
