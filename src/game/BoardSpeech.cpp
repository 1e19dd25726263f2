#include "game/BoardSpeech.h"

#include "controls/BoardControls.h"
#include "model/Cells.h"
#include "model/RingSense.h"
#include "platform/ImageList.h"

#include <QCoreApplication>
#include <QKeySequence>

namespace {
QString Tr(const char* text) { return QCoreApplication::translate("Board", text); }
} // namespace

QString CellSpeech(const TPnt& cell, const ImageList& images) {
  return Tr("Row %1, column %2: %3")
      .arg(cell.Row)
      .arg(cell.Col)
      .arg(images.PictureName(cell.Colour - 1));
}

void NameCells(const std::vector<TPnt*>& cells, const ImageList& images) {
  for (TPnt* cell : cells)
    if (auto* frame = dynamic_cast<QWidget*>(cell->Frame))
      frame->setAccessibleName(CellSpeech(*cell, images));
}

void DescribeCentreButton(TCustBtn& button, const TBtn& centre) {
  button.setAccessibleName(Tr("Ring at row %1, column %2").arg(centre.Row).arg(centre.Col));
  // The left button takes the ring back (Retreat), the right one forward.
  QString back, forward;
  switch (AdvanceSense(centre)) {
  case TRingSense::Clockwise:
    back = Tr("Turn anticlockwise");
    forward = Tr("Turn clockwise");
    break;
  case TRingSense::Anticlockwise:
    back = Tr("Turn clockwise");
    forward = Tr("Turn anticlockwise");
    break;
  case TRingSense::Neither:
    back = Tr("Turn one way");
    forward = Tr("Turn the other way");
    break;
  }
  // The keys of the keys' selection (game/KeyboardPlay) on this button.
  const QString enter = QKeySequence(Qt::Key_Return).toString(QKeySequence::NativeText);
  const QString shiftEnter =
      QKeySequence(Qt::SHIFT | Qt::Key_Return).toString(QKeySequence::NativeText);
  button.SetTurnWords(0, {back, enter});
  button.SetTurnWords(1, {forward, shiftEnter});
  // No description: a screen reader would say it again on every arrow key.
  // The board's own description says what the keys do, once.
}

QString RowMarkerSpeech(int row, const ImageList& images, int imageIndex) {
  return Tr("%1 belongs in row %2").arg(images.PictureName(imageIndex)).arg(row);
}

QString MoveCountLabel() { return Tr("Moves"); }
