#pragma once
// "Records...": every puzzle in the puzzle menu's groups with its record
// (games won, fewest moves with that game's par, shortest time), the
// puzzle on the board marked and chosen, and "Clear records", which asks
// first. A tree of rows and columns, read and moved through by keys and
// by a screen reader as any list is.
#include <QDialog>
#include <QPoint>

class QTreeWidget;

class TRecordsDialog : public QDialog {
  Q_OBJECT
public:
  TRecordsDialog(int kind, int level, QWidget* parent = nullptr);

private:
  void Fill();
  void Clear();

  int kind_ = 0;
  int level_ = 0;
  QTreeWidget* list_ = nullptr;
};

// Runs the dialog at `anchor`, the puzzle on the board marked.
void ShowRecords(const QPoint& anchor, int kind, int level);
