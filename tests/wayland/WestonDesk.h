#pragma once
// The Weston desktop the Wayland tests run on (scripts/weston.sh), used as
// a person uses it: with the real pointer and keyboard of the X server that
// Weston runs in. XTest moves the pointer and presses keys there; Weston
// passes them on to its clients as it would a person's.
//
// Wayland tells no client where its windows stand, and Weston places each
// new one at random: a window of the test is found with the pointer.
#include <QImage>
#include <QPoint>

#include <optional>

class QWidget;

namespace weston {

// The screen point where the window's content (its widget's 0,0) stands,
// found by moving the real pointer over the screen until the window feels
// it; none when it is nowhere on the screen.
std::optional<QPoint> FindOnScreen(QWidget* window);

// The buttons of the title bar that Qt draws itself on Wayland.
enum class TitleButton { Minimise, Maximise, Close };
// The centre of one of them for a window whose content stands at `content`.
QPoint TitleBarButton(const QWidget* window, QPoint content, TitleButton button);

// A left click of the real pointer at a screen point.
void ClickAt(QPoint screen);

// Sends the X server's keys to Weston, which passes them on to the window
// it activated last.
void FocusWeston();

// One of Weston's own keys: Super+Shift+M maximises the window that has the
// keyboard, Super+Shift+F makes it full screen.
void PressWestonKey(unsigned long key);

// Moves the pointer off Weston's screen, where it shows in no picture.
void ParkPointer();

// What the X server shows of Weston's screen once it is still, and
// whether a window came up on it since (with the pointer parked).
QImage ScreenPicture();
bool WaitForNewWindow(const QImage& before, int ms = 15000);

} // namespace weston
