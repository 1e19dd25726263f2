#pragma once
// The board view: the routines that build it (cell frames, piece pictures,
// centre buttons), place its controls by row and column and name them.
#include "controls/BoardControls.h"
#include "game/UserSettings.h"
#include "model/Board.h"
#include "platform/BevelBox.h"
#include "platform/ImageList.h"

#include <QPoint>

#include <vector>

class QObject;
class QWidget;

// Left or top edge of the frame of column or row n.
int CellOrigin(int n);
// Where the piece picture of column or row n stands: centred in the cell
// by the nominal picture size.
int PieceOrigin(int n);

// Frames and pictures for every cell that holds a piece, stored in the
// cells; the board frees them.
void BuildBoardView(TBoard& board, QWidget* panel, const ImageList& images);
// Puts every piece picture on the cell that holds it now and names the
// frames after what they hold: the pieces changed cells all at once.
void PlacePictures(const TBoard& board, const ImageList& images);

// The button on the centre (row, col), named "B_<row>_<col>" and owned by
// the panel.
TCustBtn* CreateCentreButton(QWidget* panel, int row, int col, const ImageList& images,
                             TBtnClickEvent onClick, THoverEvent onHover, bool locked);
void FreeCentreButton(QWidget* panel, int row, int col);

// One marker on a mark panel at `origin`: its raised frame "HB<suffix>",
// the hatched square "HSH<suffix>" and the picture "H<suffix>" showing
// picture `imageIndex`, owned by `owner`; square and picture report hover.
// `speech` names the picture for a screen reader; without it the marker
// is left out as mere decoration.
void CreateMarker(QWidget* owner, QWidget* markPanel, const QString& suffix, QPoint origin,
                  const ImageList& images, int imageIndex, const THoverEvent& hover,
                  const QString& speech = {});
// Frees the three controls of the marker, those that exist.
void FreeMarker(QWidget* owner, const QString& suffix);

// Raises the frames in `lowered` and lowers those of the centre's ring
// instead (none when `centre` is null); `lowered` then holds them.
void LowerRingFrames(std::vector<TBevel*>& lowered, const TBtn* centre);

// "<prefix><a>_<b>" names of the board view, in decimal.
QString ControlName(const char* prefix, int a, int b);
