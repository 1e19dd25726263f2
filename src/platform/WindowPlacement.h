#pragma once
// Where a top-level window stands on the screen.
class QWidget;

// Moves the window just enough for the whole of it, frame and all, to be
// on the screen's available area.
void KeepOnScreen(QWidget& window);
// Centres the window, frame and all, on the screen.
void CentreOnScreen(QWidget& window);
