// The board as a screen reader finds it: cells and centre buttons named in
// reading order, the buttons' two actions playing the turns under the
// session's rules, the keys' selection as the focus, the status bar's two
// texts, and the line told of each change of the game.
#include "core/Patience.h"
#include "ui/game/GameFixture.h"

#include "game/KeyboardPlay.h"
#include "platform/Announce.h"

#include <QAccessible>
#include <QAccessibleActionInterface>

namespace {

QAccessibleInterface* Face(QObject* object) {
  return QAccessible::queryAccessibleInterface(object);
}

QString Name(QAccessibleInterface* face) { return face ? face->text(QAccessible::Name) : "none"; }

} // namespace

class BoardAccessible : public GameFixture {
protected:
  // What a screen reader says of the cell now: its place and its picture.
  QString CellName(int row, int col) {
    const int colour = window_->Board()->CellAt(row, col)->Colour;
    return QStringLiteral("Row %1, column %2: %3")
        .arg(row)
        .arg(col)
        .arg(window_->CurrentImages().PictureName(colour - 1));
  }
  void Act(int row, int col, const char* action) {
    Face(Button(row, col))->actionInterface()->doAction(QLatin1String(action));
    WaitForTurn();
  }
};

TEST_F(BoardAccessible, CellsAndButtonsAreNamedInReadingOrderAndNothingElseIsListed) {
  TPuz1& w = Start();
  QStringList expected;
  for (int r = 1; r <= 4; ++r) {
    for (int c = 1; c <= 6; ++c)
      expected << CellName(r, c);
    for (int c = 1; r < 4 && c <= 5; ++c)
      expected << QStringLiteral("Ring at row %1, column %2").arg(r).arg(c);
  }
  QAccessibleInterface* board = Face(w.BoardPanel);
  QStringList listed;
  for (int i = 0; i < board->childCount(); ++i) {
    listed << Name(board->child(i));
    EXPECT_EQ(board->indexOfChild(board->child(i)), i);
  }
  EXPECT_EQ(listed, expected);
  EXPECT_EQ(board->child(0)->role(), QAccessible::Graphic);
  EXPECT_EQ(board->child(6)->role(), QAccessible::Button);
  // Pieces as the cells name them; each side marker names the picture that
  // belongs in its row, and the markers above and below are left out.
  EXPECT_EQ(Name(Face(w.LeftMarkPanel)->child(1)),
            w.CurrentImages().PictureName(1) + QStringLiteral(" belongs in row 2"));
  EXPECT_EQ(Face(w.LeftMarkPanel)->childCount(), 4);
  EXPECT_EQ(Face(w.TopMarkPanel)->childCount(), 0);
}

TEST_F(BoardAccessible, TheButtonsActionsTurnAsTheMouseButtonsDoOnlyWhileAGameIsOn) {
  TPuz1& w = Start();
  QAccessibleActionInterface* actions = Face(Button(2, 3))->actionInterface();
  ASSERT_NE(actions, nullptr);
  EXPECT_EQ(actions->actionNames(), QStringList({"Press", "Press right"}));
  // Base board rings run clockwise: the left button takes the ring back.
  EXPECT_EQ(actions->localizedActionName("Press"), "Turn anticlockwise");
  EXPECT_EQ(actions->localizedActionName("Press right"), "Turn clockwise");
  EXPECT_EQ(actions->keyBindingsForAction("Press right"), QStringList({"Shift+Return"}));

  // No game on: refused, as a click is.
  const auto idle = w.Board()->Colours();
  Act(2, 3, "Press");
  EXPECT_EQ(w.Board()->Colours(), idle);
  EXPECT_EQ(w.MoveCount(), 0);

  w.NewGameItemClick();
  TBtn& centre = *w.Board()->CentreAt(2, 3);
  struct Case {
    const char* action;
    int step; // the ring position each cell's new content comes from
  };
  int moves = 0;
  for (const Case& turn : {Case{"Press", +1}, Case{"Press right", -1}, Case{"Press right", -1}}) {
    SCOPED_TRACE(turn.action);
    std::vector<int> before;
    for (TPnt* cell : centre.Ring)
      before.push_back(cell->Colour);
    Act(2, 3, turn.action);
    EXPECT_EQ(w.MoveCount(), ++moves);
    const int n = static_cast<int>(before.size());
    for (int i = 0; i < n; ++i) {
      TPnt& cell = *centre.Ring[static_cast<std::size_t>(i)];
      EXPECT_EQ(cell.Colour, before[static_cast<std::size_t>((i + turn.step + n) % n)]);
      // The cell is named after the picture that came into it.
      EXPECT_EQ(Name(Face(dynamic_cast<QWidget*>(cell.Frame))), CellName(cell.Row, cell.Col));
    }
  }
  // The turn went through the keys' selection: the button is the focus now.
  EXPECT_EQ(w.Keys->Selected(), &centre);
}

TEST_F(BoardAccessible, TheKeysSelectionIsWhereTheFocusIs) {
  TPuz1& w = StartPlaying();
  ASSERT_TRUE(w.BoardPanel->hasFocus());
  QAccessibleInterface* board = Face(w.BoardPanel);
  EXPECT_EQ(board->focusChild(), Face(Button(2, 3)));
  EXPECT_FALSE(board->state().focused);
  PressKey(Qt::Key_Right); // moves the selection and shows it
  EXPECT_EQ(board->focusChild(), Face(Button(2, 4)));
  EXPECT_TRUE(Face(Button(2, 4))->state().focused);
  EXPECT_FALSE(Face(Button(2, 3))->state().focused);
  // The pointer takes the selection, and the focus with it.
  Enter(Button(1, 1));
  EXPECT_EQ(board->focusChild(), Face(Button(1, 1)));
  // A new board, the pointer gone from it: the focus goes to its middle
  // button.
  Leave(Button(1, 1));
  QCursor::setPos(QPoint(-10000, -10000));
  AnswerNextDialog("BitBtn1"); // yes, abandon this game
  w.NewGameItemClick();
  w.activateWindow(); // back from the question
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w, testdata::Patient(5000)));
  EXPECT_TRUE(w.BoardPanel->hasFocus());
  EXPECT_EQ(board->focusChild(), Face(Button(2, 3)));
}

TEST_F(BoardAccessible, TheStatusBarSaysTheStatusTextAndTheMoveCount) {
  TPuz1& w = StartPlaying();
  QAccessibleInterface* bar = Face(w.STB);
  EXPECT_EQ(bar->role(), QAccessible::StatusBar);
  ASSERT_EQ(bar->childCount(), 2);
  EXPECT_EQ(Name(bar->child(0)), w.STB->Text(0));
  EXPECT_EQ(Name(bar->child(1)), "Moves: 0");
  Click(Button(1, 1), Qt::LeftButton);
  EXPECT_EQ(Name(bar->child(1)), "Moves: 1");
  QAccessibleTextInterface* text = bar->child(1)->textInterface();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text(0, text->characterCount()), "Moves: 1");
  EXPECT_EQ(bar->indexOfChild(bar->child(1)), 1);
  EXPECT_EQ(bar->child(1)->parent(), bar);
}

TEST_F(BoardAccessible, EachChangeOfTheGameIsToldInOneLine) {
  TPuz1& w = StartPlaying();
  auto said = [&w] { return w.Announcer().Line(); };
  EXPECT_EQ(said(), "New game: Base board 4x6. Moves: 0.");
  // Base board rings run clockwise: the right button turns one forward.
  Click(Button(2, 3), Qt::RightButton);
  EXPECT_EQ(said(), "Turned clockwise. Moves: 1.");
  Click(Button(1, 1), Qt::LeftButton);
  EXPECT_EQ(said(), "Turned anticlockwise. Moves: 2.");
  w.UndoItemClick();
  WaitForTurn();
  EXPECT_EQ(said(), "Undone. Moves: 1.");
  w.RedoItemClick();
  WaitForTurn();
  EXPECT_EQ(said(), "Redone. Moves: 2.");
  // A restart and its undo jump without a glide.
  w.RestartItemClick();
  EXPECT_EQ(said(), "Restarted. Moves: 0.");
  w.UndoItemClick();
  EXPECT_EQ(said(), "Undone. Moves: 2.");
}
