#pragma once
// Program-wide values and the board-view routines of the game window.
#include "controls/Ctls.h"
#include "model/Board.h"
#include "platform/ImageList.h"
#include "store/Catalogue.h"

class QObject;
class QWidget;

namespace Gyre {
// User settings read by the main window (ReadSettings).
inline int LEFT = 0;
inline int TOP = 0;
inline int DELTAMOVE = 0;
inline int SMOOTH = 0;
inline int FISHSIZE = 0;
inline int WINPOS = 0;
inline bool LASTGAME = false;
} // namespace Gyre

// Left or top edge of the frame of column or row n.
int CellOrigin(int n);
// Where the piece picture of column or row n stands: centred in the cell
// by the nominal picture size.
int PieceOrigin(int n);

// Frames and pictures for every cell that holds a piece, stored in the
// cells; the board frees them.
void BuildBoardView(TBoard& board, QWidget* panel, const ImageList& images);

// The button on the centre (row, col), named "B_<row>_<col>" and owned by
// the panel.
TCustBtn* CreateCentreButton(QWidget* panel, int row, int col, const ImageList& images,
                             TBtnClickEvent onClick, THoverEvent onHover, bool locked);
void FreeCentreButton(QWidget* panel, int row, int col);

// "<prefix><a>_<b>" names of the board view, in decimal.
QString ControlName(const char* prefix, int a, int b);
