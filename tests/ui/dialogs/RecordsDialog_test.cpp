// The Records dialog: every puzzle in its group with the records the data
// file holds, the puzzle on the board chosen and told as such, and Clear
// records asking first.
#include "DialogFixture.h"
#include "dialogs/RecordsDialog.h"
#include "store/PuzzleCatalogue.h"
#include "store/Records.h"

#include <QAccessible>
#include <QTreeWidget>

using namespace dialogtest;

namespace {

// Runs the Records dialog on the shipped data file. The tests add wins to Gyre::Store, look at the
// rows from inside WhenShown and close the dialog with BitBtn1.
class RecordsDialogTest : public DialogTest {
protected:
  void SetUp() override {
    DialogTest::SetUp();
    OpenShippedStore();
  }
  static QTreeWidget* List(QWidget* dialog) { return Child<QTreeWidget>(dialog, "RecordsList"); }
  static QTreeWidgetItem* Row(QWidget* dialog, int kind, int level) {
    TLevel info;
    GetLevelInfo(kind, level, info);
    // Puzzles are found by caption, the only link from a kind and level to a row. The search is
    // recursive because they sit below their group rows. The result is null when no caption
    // matches.
    const auto found = List(dialog)->findItems(QString::fromStdString(info.Caption),
                                               Qt::MatchExactly | Qt::MatchRecursive, 0);
    return found.isEmpty() ? nullptr : found.first();
  }
};

TEST_F(RecordsDialogTest, ListsEveryPuzzleWithItsRecordAndChoosesTheOneOnTheBoard) {
  AddWin(*Gyre::Store, 5, 2, {42, 30, 101000});
  // Best moves and best time are kept separately: 40 moves come from this game, 101000 ms = 1:41
  // from the first. The par belongs to the game with the best moves, so it is blank here.
  AddWin(*Gyre::Store, 5, 2, {40, std::nullopt, 125000});
  WhenShown([this](QDialog* dialog) {
    QTreeWidget* list = List(dialog);
    // Top-level rows are groups, so only their children count as puzzles.
    int puzzles = 0;
    for (int g = 0; g < list->topLevelItemCount(); ++g)
      puzzles += list->topLevelItem(g)->childCount();
    EXPECT_EQ(puzzles, 24);
    QTreeWidgetItem* row = Row(dialog, 5, 2);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->text(1), QStringLiteral("2"));
    EXPECT_EQ(row->text(2), QStringLiteral("40"));
    EXPECT_EQ(row->text(3), QString()) << "the par of the 40-move game was not known";
    EXPECT_EQ(row->text(4), QStringLiteral("1:41"));
    EXPECT_EQ(Row(dialog, 1, 1)->text(2), QString()) << "no record, no moves";
    // Chosen, so that the keys and a screen reader start there, and told.
    EXPECT_EQ(list->currentItem(), row);
    EXPECT_EQ(dialog->focusWidget(), list);
    EXPECT_TRUE(row->data(0, Qt::AccessibleTextRole)
                    .toString()
                    .contains(QString::fromStdString(Gyre::RECCURRENTTXT)));
    Click(dialog, "BitBtn1");
  });
  ShowRecords({20, 20}, 5, 2);
}

TEST_F(RecordsDialogTest, ClearRecordsAsksFirst) {
  AddWin(*Gyre::Store, 2, 3, {60, 50, 90000});
  Gyre::Store->Save(false);
  // "No" comes first, since the record must survive that round for "yes" to have something to
  // clear.
  for (const bool yes : {false, true}) {
    SCOPED_TRACE(yes ? "yes" : "no");
    WhenShown([&](QDialog* dialog) {
      // Registered before the click, because the question opens and is answered while Click is
      // still running.
      WhenShown([yes](QDialog* question) { Click(question, yes ? "BitBtn1" : "BitBtn2"); });
      Click(dialog, "ClearBtn");
      // The open list must already show the outcome, before the dialog is closed.
      EXPECT_EQ(Row(dialog, 2, 3)->text(1), yes ? QStringLiteral("0") : QStringLiteral("1"));
      Click(dialog, "BitBtn1");
    });
    ShowRecords({20, 20}, 1, 1);
    // Read afresh from the file, so a clear that only changed the store in memory would fail.
    TEncriptor stored(DataFile(), true);
    EXPECT_EQ(ReadRecord(stored, 2, 3).Won, yes ? 0 : 1) << "what the data file holds";
  }
}

} // namespace
