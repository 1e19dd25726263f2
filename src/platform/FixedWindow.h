#pragma once
// A top-level window whose size only the program decides: the main window
// and the dialogs. Besides its fixed size, such a window is never left
// maximised or full screen, and a modal dialog is never left minimised.
//
// Window flags and size limits do not make sure of that everywhere. Where
// the compositor draws no title bars (Weston, GNOME), Qt draws its own on
// Wayland, and it offers minimise and maximise on every window whatever its
// flags and limits say; Weston also maximises any window on its own keys.
// A maximised window must take exactly the size the compositor gives it,
// or the compositor ends the connection, and the program with it. And a
// minimised window may have no way back (Weston has no task bar), which
// would leave the main window blocked behind an invisible modal dialog.
#include <QSize>

class QWidget;

// Gives the top-level `window` this size, frame excluded, and keeps it so:
// - a request to maximise lets the size go until the compositor has
//   answered, so that its answer can be followed; a maximised or full-screen
//   window is then taken back to its normal state and its fixed size;
// - a modal dialog that was minimised is shown again at once.
void SetFixedWindowSize(QWidget& window, QSize size);
