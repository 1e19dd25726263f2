#pragma once
// Funk: the program-wide functions and values around the game window. The
// user settings it reads at start-up, and the routines that build the
// board view (cell frames, piece pictures, centre buttons) and name its
// controls.
#include "controls/Ctls.h"
#include "model/Board.h"
#include "platform/ImageList.h"
#include "store/Catalogue.h"

class QObject;
class QWidget;

namespace Gyre {
// User settings read by the main window (ReadSettings), named like their
// entries in the data file.
inline int LEFT = 0;          // where the window was left (WINPOS 2): left edge, pixels
inline int TOP = 0;           // and top edge, pixels
inline int DELTAMOVE = 0;     // a turn's animation step, pixels per pass
inline int SMOOTH = 0;        // the pause between two passes, milliseconds
inline int FISHSIZE = 0;      // side of a board cell in pixels; a piece is centred in it
inline int WINPOS = 0;        // where the window opens: 0 top left, 1 centred, 2 LEFT, TOP
inline bool LASTGAME = false; // start with the puzzle played last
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
