/*
 * Shows a modal list of puzzles under their group headings, each row carrying the record read from
 * the store, and lets the player clear all of it. The constructor lays out the tree and buttons
 * and calls Fill, which rebuilds the rows from the catalogue and the store; Clear calls it again
 * after wiping the records. The kind and level given at construction only decide which row is
 * marked and scrolled to.
 */
#include "dialogs/RecordsDialog.h"

#include "dialogs/ButtonStrip.h"
#include "dialogs/DialogLook.h"
#include "dialogs/MessageDialog.h"
#include "platform/ImageList.h"
#include "platform/QtText.h"
#include "store/Catalogue.h"
#include "store/PuzzleCatalogue.h"
#include "store/Records.h"
#include "text/Strings.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>

namespace {
constexpr int ClientWidth = 470;
constexpr int ListHeight = 330;
constexpr int Margin = 6;

// The order is shared by the header labels and by the strings of each row in Fill; a new column
// has to go into all three at the same place. Loops from WonColumn up to ColumnCount cover the
// figures and leave out the puzzle's name.
enum Column { PuzzleColumn, WonColumn, MovesColumn, ParColumn, TimeColumn, ColumnCount };

// Zero or less gives an empty cell, so a record never set does not read as a result of 0. The
// games won bypass this and do show 0.
QString Number(int value) { return value > 0 ? QString::number(value) : QString(); }
} // namespace

TRecordsDialog::TRecordsDialog(int kind, int level, QWidget* parent)
    : QDialog(parent), kind_(kind), level_(level) {
  setObjectName(QStringLiteral("RecordsDialog"));
  setWindowTitle(ToQ(Gyre::RECORDSCAPTION));
  setFont(DialogLook::SansFont(8));

  list_ = new QTreeWidget(this);
  list_->setObjectName(QStringLiteral("RecordsList"));
  list_->setAccessibleName(ToQ(Gyre::RECORDSCAPTION));
  list_->setColumnCount(ColumnCount);
  list_->setHeaderLabels({ToQ(Gyre::RECPUZZLETTL), ToQ(Gyre::RECWONTTL), ToQ(Gyre::RECMOVESTTL),
                          ToQ(Gyre::RECPARTTL), ToQ(Gyre::RECTIMETTL)});
  list_->setRootIsDecorated(false);
  list_->setItemsExpandable(false);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list_->setGeometry(Margin, Margin, ClientWidth - 2 * Margin, ListHeight);
  Fill();
  list_->header()->setStretchLastSection(false);
  list_->header()->setSectionResizeMode(PuzzleColumn, QHeaderView::Stretch);
  for (int c = WonColumn; c < ColumnCount; ++c)
    list_->header()->setSectionResizeMode(c, QHeaderView::ResizeToContents);

  const int top = Margin + ListHeight + Margin;
  QWidget* strip = ButtonStrip::Create(this);
  strip->setGeometry(0, top, ClientWidth, Gyre::BPHEIGHT);
  const QFont buttonFont = DialogLook::SansFont(8);
  auto* ok = ButtonStrip::AddButton(strip, 0, "BitBtn1", Gyre::OKTTL,
                                    Images::GlyphIcon(Images::Glyph::Check), buttonFont);
  // As wide as two buttons: the caption is longer than OK's.
  auto* clear = ButtonStrip::AddButton(strip, 1, "ClearBtn", Gyre::CLEARRECTTL,
                                       Images::GlyphIcon(Images::Glyph::Cross), buttonFont, 0, 2);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(clear, &QPushButton::clicked, this, &TRecordsDialog::Clear);
  setTabOrder(list_, ok);
  setTabOrder(ok, clear);
  DialogLook::MakeFixedDialog(this, QSize(ClientWidth, top + Gyre::BPHEIGHT));
  list_->setFocus();
}

// Can run any number of times: clear() deletes the old items first. Groups come as one
// comma-separated text, the puzzles of a group as "kind,level" pairs split by semicolons, so
// "1,2;1,3" gives two rows, levels 2 and 3 of kind 1. Words are counted from 1.
void TRecordsDialog::Fill() {
  list_->clear();
  std::string groups;
  ListGroups(groups);
  QTreeWidgetItem* current = nullptr;
  for (int g = 1; g <= WordCount(groups, ","); ++g) {
    const std::string name = ExtractWord(g, groups, ",");
    auto* group = new QTreeWidgetItem(list_, {ToQ(name)});
    // Enabled but not selectable, so a heading cannot be selected as if it were a puzzle.
    group->setFlags(Qt::ItemIsEnabled);
    QFont bold = group->font(PuzzleColumn);
    bold.setBold(true);
    group->setFont(PuzzleColumn, bold);
    std::string entries;
    ListGroupPuzzles(name, entries);
    for (int i = 1; i <= WordCount(entries, ";"); ++i) {
      const std::string entry = ExtractWord(i, entries, ";");
      const int kind = StrToInt(ExtractWord(1, entry, ","));
      const int level = StrToInt(ExtractWord(2, entry, ","));
      TLevel info;
      GetLevelInfo(kind, level, info);
      // With no store open the rows still appear, filled from a default record.
      const TRecord record = Gyre::Store ? ReadRecord(*Gyre::Store, kind, level) : TRecord{};
      // The par belongs to the game with the fewest moves, so it stays blank until there is a move
      // count.
      auto* item = new QTreeWidgetItem(
          group, {ToQ(info.Caption), QString::number(record.Won), Number(record.Moves),
                  record.Moves > 0 ? Number(record.MovesPar) : QString(),
                  record.TimeMs > 0 ? ToQ(FormatPlayingTime(record.TimeMs)) : QString()});
      for (int c = WonColumn; c < ColumnCount; ++c)
        item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
      if (kind == kind_ && level == level_) {
        current = item;
        for (int c = 0; c < ColumnCount; ++c)
          item->setFont(c, bold);
        // Said after the puzzle's name, for whoever cannot see the bold.
        item->setData(PuzzleColumn, Qt::AccessibleTextRole,
                      ToQ(info.Caption + ", " + Gyre::RECCURRENTTXT));
      }
    }
  }
  // The user cannot open a group, since expanding is switched off for the list; without this call
  // the puzzles would stay hidden. It has to follow the loop, when the rows exist.
  list_->expandAll();
  // Stays null when the board's puzzle is in no group; then no row is chosen here.
  if (current) {
    list_->setCurrentItem(current);
    list_->scrollToItem(current);
  }
}

// A zero answer from the question leaves everything as it was. The records are cleared and saved
// before Fill, which reads them back from the store.
void TRecordsDialog::Clear() {
  if (!ShowMsgDlg(mapToGlobal(QPoint(Margin, Margin)), 1, Gyre::CLEARRECTXT)) return;
  if (!Gyre::Store) return;
  ClearRecords(*Gyre::Store);
  Gyre::Store->Save(false);
  Fill();
}

void ShowRecords(const QPoint& anchor, int kind, int level) {
  TRecordsDialog dialog(kind, level, DialogLook::DialogOwner());
  dialog.move(anchor);
  dialog.exec();
}
