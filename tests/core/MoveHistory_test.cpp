#include "model/BoardKinds.h"
#include "model/MoveHistory.h"
#include "model/Random.h"
#include "model/Scrambler.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(MoveHistory, UndoAndRedoWalkTheGameBackAndForth) {
  // An 8-cell ring and a 4-cell one, turned both ways, on a scrambled board:
  // every undo must give back the position before the turn exactly.
  TRandom random(7);
  auto board = CreateBoard(7, 1, false);
  Scramble(*board, 3, 33, random);
  const std::vector<TTurn> turns = {{1, 2, true}, {2, 3, false}, {1, 2, true}, {3, 4, false}};
  std::vector<std::vector<int>> positions{board->Colours()};
  TMoveHistory history;
  for (const TTurn& turn : turns) {
    ASSERT_TRUE(Play(*board, turn));
    history.Made(turn);
    positions.push_back(board->Colours());
  }

  for (int i = static_cast<int>(turns.size()); i > 0; --i) {
    const auto undo = history.Undo();
    ASSERT_TRUE(undo);
    EXPECT_EQ(*undo, Reversed(turns[i - 1]));
    Play(*board, *undo);
    EXPECT_EQ(board->Colours(), positions[i - 1]) << "after undoing turn " << i;
  }
  EXPECT_FALSE(history.CanUndo()) << "undo must stop at the starting position";
  EXPECT_FALSE(history.Undo());

  for (std::size_t i = 0; i < turns.size(); ++i) {
    const auto redo = history.Redo();
    ASSERT_TRUE(redo);
    EXPECT_EQ(*redo, turns[i]);
    Play(*board, *redo);
    EXPECT_EQ(board->Colours(), positions[i + 1]);
  }
  EXPECT_FALSE(history.CanRedo());
  EXPECT_FALSE(history.Redo());
}

TEST(MoveHistory, ANewTurnEndsTheRedosAndANewBoardEndsBoth) {
  TMoveHistory history;
  history.Made({1, 1, false});
  history.Made({1, 2, true});
  history.Undo();
  ASSERT_TRUE(history.CanRedo());
  history.Made({2, 2, false});
  EXPECT_FALSE(history.CanRedo());
  EXPECT_EQ(history.Undo(), Reversed(TTurn{2, 2, false}));
  EXPECT_EQ(history.Undo(), Reversed(TTurn{1, 1, false}));

  history.Made({3, 3, true});
  history.Undo();
  history.Clear();
  EXPECT_FALSE(history.CanUndo());
  EXPECT_FALSE(history.CanRedo());
}

TEST(MoveHistory, TheMoverFollowsItsTurnThroughUndoAndRedo) {
  // Undoing or redoing the solver's turn must not count toward the hint,
  // so who made a turn travels with it between the two lists.
  TMoveHistory history;
  EXPECT_EQ(history.UndoMover(), TMover::Player);
  EXPECT_EQ(history.RedoMover(), TMover::Player);
  history.Made({1, 1, false}, TMover::Player);
  history.Made({1, 2, true}, TMover::Solver);
  EXPECT_EQ(history.UndoMover(), TMover::Solver);

  history.Undo();
  EXPECT_EQ(history.UndoMover(), TMover::Player);
  EXPECT_EQ(history.RedoMover(), TMover::Solver);
  history.Undo();
  EXPECT_EQ(history.RedoMover(), TMover::Player);
  history.Redo();
  EXPECT_EQ(history.UndoMover(), TMover::Player);
  EXPECT_EQ(history.RedoMover(), TMover::Solver);
  history.Redo();
  EXPECT_EQ(history.UndoMover(), TMover::Solver);
  EXPECT_FALSE(history.CanRedo());
}

TEST(Turn, PlayRefusesACentreWithoutARing) {
  // The square kind wires only centres with an even row + column; the
  // last row's centres have no block at all.
  auto board = CreateBoard(2, 1, false);
  const std::vector<int> solved = board->Colours();
  for (const TTurn& turn :
       {TTurn{1, 2, true}, TTurn{4, 1, false}, TTurn{0, 0, true}, TTurn{9, 9, false}})
    EXPECT_FALSE(Play(*board, turn)) << turn.Row << "," << turn.Col;
  EXPECT_EQ(board->Colours(), solved);
  EXPECT_TRUE(Play(*board, {1, 1, true}));
  EXPECT_NE(board->Colours(), solved);
}

} // namespace
