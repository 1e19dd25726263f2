// Weston maximises the window that has the keyboard on its own keys, or
// makes it full screen, asked by no one: the window of fixed size comes
// back as it was, and the program plays on.
#include "core/Patience.h"
#include "wayland/WaylandGame.h"

struct KeyCase {
  const char* name;
  unsigned long key;
  Qt::WindowState state;
};

class CompositorKeys : public WaylandGame, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(CompositorKeys, LeaveTheMainWindowAsItWasAndPlaying) {
  TPuz1& w = StartPlaying();
  const QSize size = w.size();
  GiveKeyboard(Locate(&w)); // Weston's keys act on the window that has it
  StateWatch states(&w);
  weston::PressWestonKey(GetParam().key);
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return states.Saw(GetParam().state); }, testdata::Patient(5000)))
      << "Weston did not act on its key";
  ExpectNormal(&w, size);
  ClickOn(Button(1, 1), Locate(&w));
  WaitForTurn();
  EXPECT_EQ(w.MoveCount(), 1);
  EXPECT_EQ(invariants::BoardFault(w), "");
}

INSTANTIATE_TEST_SUITE_P(WestonKeys, CompositorKeys,
                         ::testing::Values(KeyCase{"Maximise", XK_m, Qt::WindowMaximized},
                                           KeyCase{"FullScreen", XK_f, Qt::WindowFullScreen}),
                         [](const auto& info) { return std::string(info.param.name); });
