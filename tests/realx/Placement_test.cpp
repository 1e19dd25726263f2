// Where the window comes up on a real screen: a saved place off the screen
// is pulled back onto it, and accepting the options without a placement
// chosen leaves the window where it is.
#include "realx/RealGame.h"

#include "platform/Screen.h"

struct SavedPlace {
  int left, top;
  bool fits; // kept exactly as saved
};

class Placement : public RealGame, public ::testing::WithParamInterface<SavedPlace> {};

TEST_P(Placement, TheWholeWindowComesUpOnTheScreen) {
  const SavedPlace place = GetParam();
  TPuz1& w =
      Start({"WINPOS=2", "LEFT=" + std::to_string(place.left), "TOP=" + std::to_string(place.top)});
  realx::Settle(100);
  const QRect area = AvailableScreenArea();
  EXPECT_TRUE(area.contains(w.frameGeometry())) << "window at " << w.x() << "," << w.y();
  if (place.fits) {
    EXPECT_EQ(w.pos(), QPoint(place.left, place.top));
  }
  // Dialogs open beside the window, so on the screen too.
  const QPoint anchor = w.DialogAnchor();
  EXPECT_TRUE(area.contains(anchor));
  ASSERT_EQ(Fault(), "");
}

INSTANTIATE_TEST_SUITE_P(SavedPlaces, Placement,
                         ::testing::Values(SavedPlace{1500, 900, false},
                                           SavedPlace{-700, -500, false},
                                           SavedPlace{900, 100, false}, SavedPlace{100, 80, true},
                                           SavedPlace{0, 0, true}));

class PlacementOptions : public RealGame,
                         public ::testing::WithParamInterface<std::vector<std::string>> {};

TEST_P(PlacementOptions, OkWithoutAPlacementChosenLeavesTheWindowWhereItIs) {
  TPuz1& w = Start(GetParam());
  EXPECT_EQ(w.pos(), QPoint(314, 179)); // no placement: the design position
  w.move(60, 50);
  realx::Settle(100);
  AnswerNextByKey(XK_Return);
  w.OptionsItemClick();
  WaitAnswered();
  realx::Settle(100);
  EXPECT_EQ(dialogTitles_.size(), 1u);
  EXPECT_EQ(w.pos(), QPoint(60, 50));
  ASSERT_EQ(Fault(), "");
}

INSTANTIATE_TEST_SUITE_P(NoPlacement, PlacementOptions,
                         ::testing::Values(std::vector<std::string>{"WINPOS=-7"},
                                           std::vector<std::string>{"WINPOS=-1", "WINPOSITMS="}));
