#pragma once
// Keeps the keyboard with the board around the menus. The menu bar takes
// the keyboard focus while it is worked with the keys (Alt tapped, or a
// menu closed with Esc), and Qt leaves the focus there when the window had
// none before: letters alone would then open its menus for the rest of the
// run. So letters alone never open a menu from the menu bar (Alt with the
// letter does; once Alt was tapped, so do the arrows and Enter), and once
// no menu is open any more the board has the focus again.
#include <QObject>

class QMenuBar;
class QWidget;

class TMenuFocus : public QObject {
  Q_OBJECT
public:
  // Watches the bar and its menus as they are now.
  TMenuFocus(QMenuBar& bar, QWidget& board);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  // The focus back to the board, unless a menu is still open (another one
  // opened by the arrow keys, say) or the focus went somewhere else.
  void ReturnFocus();

  QMenuBar& bar_;
  QWidget& board_;
};
