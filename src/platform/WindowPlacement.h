#pragma once
// Where a top-level window stands on the screen.
#include <QPoint>

class QWidget;

// Moves the window just enough for the whole of it, frame and all, to be
// on the screen's available area.
void KeepOnScreen(QWidget& window);
// Centres the window, frame and all, on the screen.
void CentreOnScreen(QWidget& window);

// Places a window as the player chose: 0 the screen's top-left corner, 1
// centred, 2 where it was left (`saved`), kept on the screen; anything else
// leaves it where it is. What needs the window's real size waits until it
// is first shown. Where only the desktop places windows, nothing moves.
class TPlacement {
public:
  void Place(QWidget& window, int placement, QPoint saved);
  // The window is shown: what waited for its size is done now.
  void Shown(QWidget& window);

private:
  bool centreOnShow_ = false;
  bool keepOnScreenOnShow_ = false;
};
