/*
 * Creates, places, names and frees the widgets that show a board. BuildBoardView stores a frame
 * and a picture in each occupied cell, and PlacePictures and LowerRingFrames later reach the
 * widgets through those pointers. Centre buttons and markers are instead found again by name
 * through the owner's directory, so the functions that create and free them must build the same
 * names.
 */
#include "game/BoardView.h"

#include "game/BoardSpeech.h"
#include "platform/BevelBox.h"
#include "platform/ImageList.h"
#include "platform/OwnerDirectory.h"
#include "platform/QtText.h"
#include "text/Strings.h"

#include <QWidget>

// Rows and columns count from 1: n = 1 gives 0, n = 3 gives twice FISHSIZE.
int CellOrigin(int n) { return (n - 1) * Gyre::FISHSIZE; }

int PieceOrigin(int n) { return CellOrigin(n) + (Gyre::FISHSIZE - IconSize) / 2; }

QString ControlName(const char* prefix, int a, int b) {
  return QStringLiteral("%1%2_%3").arg(QLatin1String(prefix)).arg(a).arg(b);
}

void BuildBoardView(TBoard& board, QWidget* panel, const ImageList& images) {
  const int f = Gyre::FISHSIZE;
  for (int r = 1; r <= board.RowCount; ++r)
    for (int c = 1; c <= board.ColCount; ++c) {
      TPnt* cell = board.CellAt(r, c);
      // Cleared before the test below, so an empty cell holds null pointers; the casts in the
      // other functions then yield null and skip it.
      cell->Image = nullptr;
      cell->Frame = nullptr;
      if (cell->Colour == 0) continue;

      // Created before the picture, because a later sibling is stacked on top in Qt.
      auto* frame = Owned(panel, ControlName("P_", r, c), new TBevel(panel));
      frame->setGeometry(CellOrigin(c), CellOrigin(r), f - 1, f - 1);
      frame->show();

      auto* picture = Owned(panel, ControlName("I_", r, c), new TCustImg(panel, nullptr));
      picture->setGeometry(PieceOrigin(c), PieceOrigin(r), images.Width(), images.Height());
      // Colours count from 1 and pictures from 0, so colour 1 shows picture 0; colour 0, the empty
      // cell, never gets here.
      picture->SetPicture(images.Picture(cell->Colour - 1));
      picture->show();

      cell->Image = picture;
      cell->Frame = frame;
      // The frame stands for the cell with a screen reader; the picture,
      // which moves on, goes unnamed.
      frame->setAccessibleName(CellSpeech(*cell, images));
    }
}

// Expects the cells' Image pointers to have been exchanged already: each picture is moved to the
// cell that now points to it. The frames stay put, so they are renamed once every picture is
// placed.
void PlacePictures(const TBoard& board, const ImageList& images) {
  std::vector<TPnt*> cells;
  for (int r = 1; r <= board.RowCount; ++r)
    for (int c = 1; c <= board.ColCount; ++c) {
      TPnt* cell = board.CellAt(r, c);
      cells.push_back(cell);
      if (auto* picture = dynamic_cast<QWidget*>(cell->Image))
        MoveControl(picture, PieceOrigin(c), PieceOrigin(r));
    }
  NameCells(cells, images);
}

TCustBtn* CreateCentreButton(QWidget* panel, int row, int col, const ImageList& images,
                             TBtnClickEvent onClick, THoverEvent onHover, bool locked) {
  const int h = images.Width() / 2;
  // Puts the button's corner h pixels before the frame's far edge, which lies at FISHSIZE - 1.
  // With a FISHSIZE of 40 and pictures 32 wide, h is 16 and d is 23, and 23 + 16 = 39.
  const int d = Gyre::FISHSIZE - h - 1;
  auto* button = new TCustBtn(panel, images, CellOrigin(col) + d, CellOrigin(row) + d,
                              std::move(onClick), std::move(onHover));
  Owned(panel, ControlName("B_", row, col), button);
  button->SetLocked(locked);
  if (locked) button->setCursor(Qt::ArrowCursor);
  // Shown only now that it is complete: a pointer resting where it appears
  // gets its enter report at once.
  button->show();
  return button;
}

// Does nothing when no such button exists: the cast passes null on and deleting null has no
// effect.
void FreeCentreButton(QWidget* panel, int row, int col) {
  QObject* found = OwnerDirectory::Of(panel).Find(ControlName("B_", row, col));
  delete qobject_cast<TCustBtn*>(found);
}

// Frame, square and picture are created in that order so that each lies above the one before. The
// widgets sit on markPanel but are registered with owner, so FreeMarker needs that same owner and
// suffix.
void CreateMarker(QWidget* owner, QWidget* markPanel, const QString& suffix, QPoint origin,
                  const ImageList& images, int imageIndex, const THoverEvent& hover,
                  const QString& speech) {
  const int f = Gyre::FISHSIZE;
  auto* frame = Owned(owner, QStringLiteral("HB") + suffix, new TBevel(markPanel));
  frame->setGeometry(origin.x(), origin.y(), f - 1, f - 1);
  frame->show();

  auto* square = Owned(owner, QStringLiteral("HSH") + suffix, new TCustShp(markPanel, hover));
  square->setGeometry(origin.x() + 1, origin.y() + 1, f - 3, f - 3);
  square->show();

  auto* picture = Owned(owner, QStringLiteral("H") + suffix, new TCustImg(markPanel, hover));
  picture->setGeometry(origin.x() + (f - images.Width()) / 2,
                       origin.y() + (f - images.Height()) / 2, images.Width(), images.Height());
  picture->SetPicture(images.Picture(imageIndex));
  if (!speech.isEmpty()) picture->setAccessibleName(speech);
  picture->show();
}

void FreeMarker(QWidget* owner, const QString& suffix) {
  OwnerDirectory& owned = OwnerDirectory::Of(owner);
  for (const char* prefix : {"H", "HB", "HSH"})
    delete owned.Find(QLatin1String(prefix) + suffix);
}

// Raising comes first because two rings can share cells: a frame in both must end up lowered. The
// list keeps plain pointers between calls, so it must not hold frames that have since been
// destroyed.
void LowerRingFrames(std::vector<TBevel*>& lowered, const TBtn* centre) {
  for (TBevel* frame : lowered)
    frame->SetLowered(false);
  lowered.clear();
  if (!centre) return;
  for (TPnt* cell : centre->Ring)
    if (auto* frame = dynamic_cast<TBevel*>(cell->Frame)) {
      frame->SetLowered(true);
      lowered.push_back(frame);
    }
}
