#include "game/MainWindow.h"

#include "game/UserSettings.h"
#include "platform/DockLayout.h"
#include "platform/Screen.h"
#include "platform/StatusBar.h"
#include "store/Catalogue.h"

#include <QMenu>
#include <QMenuBar>

#include <algorithm>

// Where the main window stands and how big it is: placement by the
// settings, kept on the screen, and sized to the board it shows.

void TPuz1::PlaceWindow() {
  switch (Gyre::WINPOS) {
  case 0: move(0, 0); break;
  case 1:
    // Centred with the size of the board it shows: at start-up that size
    // is only known when the window is first shown.
    if (isVisible())
      CentreOnScreen();
    else
      centreOnShow_ = true;
    break;
  case 2:
    move(Gyre::LEFT, Gyre::TOP);
    // The saved place may lie off a screen that has since shrunk or gone;
    // whether the whole window fits is known once it has its size.
    keepOnScreenOnShow_ = true;
    break;
  default: break; // no placement chosen: the window stays where it is
  }
}

void TPuz1::KeepOnScreen() {
  const QRect area = AvailableScreenArea();
  const QRect frame = frameGeometry();
  if (area.isEmpty() || area.contains(frame)) return;
  const int left = std::clamp(frame.left(), area.left(),
                              std::max(area.left(), area.right() - frame.width() + 1));
  const int top =
      std::clamp(frame.top(), area.top(), std::max(area.top(), area.bottom() - frame.height() + 1));
  move(pos() + QPoint(left - frame.left(), top - frame.top()));
}

void TPuz1::CentreOnScreen() {
  const QSize screen = ScreenSize();
  const QSize frame = frameGeometry().size();
  move((screen.width() - frame.width()) / 2, (screen.height() - frame.height()) / 2);
}

void TPuz1::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (Board()) SizeWindow(); // the menu bar's real height is known now
  if (centreOnShow_) {
    centreOnShow_ = false;
    CentreOnScreen();
  }
  if (keepOnScreenOnShow_) {
    keepOnScreenOnShow_ = false;
    KeepOnScreen();
  }
}

QPoint TPuz1::DialogAnchor() const {
  const QRect frame = frameGeometry();
  const QSize client = ClientSize();
  return {frame.left() + (frame.width() - client.width()) + 6,
          frame.top() + (frame.height() - client.height()) + 6};
}

void TPuz1::SizeWindow() {
  const int f = Gyre::FISHSIZE, b = Gyre::BORDERSIZE;
  mmpLayout_->SetExtent(LeftMarkPanel, f);
  mmpLayout_->SetExtent(RightMarkPanel, f);
  mmpLayout_->SetExtent(TopMarkPanel, f);
  mmpLayout_->SetExtent(BottomMarkPanel, f);
  clientLayout_->SetExtent(LLP, b);
  clientLayout_->SetExtent(RRP, b);
  // The menu bar belongs to the frame allowance: the client area is
  // exactly the board with its markers, borders and status bar.
  const int width = std::max(1, f * Board()->ColCount + 2 * f + 2 * b - 1);
  const int height = std::max(1, f * Board()->RowCount + StatusBarHeight + 2 * f - 1);
  centralWidget()->setFixedSize(width, height);
  setFixedSize(width, height + MenuBarHeight(width));
  clientLayout_->activate();
  mmpLayout_->activate();
}

int TPuz1::MenuBarHeight(int width) const {
  // Polished first: before the window is shown the style and font that
  // decide the menu bar's height may not be applied yet.
  menuBar()->ensurePolished();
  for (QAction* menu : menuBar()->actions())
    if (menu->menu()) menu->menu()->ensurePolished();
  const int height = menuBar()->heightForWidth(width);
  return height > 0 ? height : menuBar()->sizeHint().height();
}

QSize TPuz1::ClientSize() const { return centralWidget()->size(); }
