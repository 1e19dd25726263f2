#pragma once
// The real pointer and keyboard of the X server the tests run on, driven
// through the XTest extension: the server itself moves the pointer and
// presses keys, so Qt sees what it sees from a person (enter and leave,
// grabs, focus), not events made up inside the test.
#include <QPoint>

#include <X11/keysym.h> // only the XK_ key names; no Xlib macros leak into tests
#include <initializer_list>

class QWidget;

namespace realx {

// Moves the pointer to a point of the screen.
void MovePointerTo(QPoint global);
// Moves the pointer onto a point of a widget (its centre by default).
void MovePointerTo(const QWidget* widget);
void MovePointerTo(const QWidget* widget, QPoint local);

// Mouse buttons as X numbers them: 1 left, 2 middle, 3 right.
void PressButton(unsigned button);
void ReleaseButton(unsigned button);
void ClickButton(unsigned button);

// A key by its keysym (XK_F2, XK_Return, ...), with modifier keysyms held.
void PressKey(unsigned long key, std::initializer_list<unsigned long> modifiers = {});

// Gives a window of this process the keyboard focus, as a window manager
// does on a click (the server has none here).
void FocusWindow(unsigned long windowId);

// Lets the server deliver what was sent and Qt handle it.
void Settle(int ms = 30);
// Whether each action above settles before it returns (the default). Off,
// an action only reaches the server, and Qt handles it when the caller
// returns to the event loop: a caller running from a timer then never
// waits inside a dialog that its own action opened.
void SetAutoSettle(bool on);

// The pointer's position as the server knows it.
QPoint PointerPosition();

} // namespace realx

namespace realx {
// Whether the process has a window shown on the server (found by the
// process id that Qt puts on its windows).
bool ProcessHasWindow(long long pid);
// That window's id; 0 when it has none.
unsigned long ProcessWindow(long long pid);
} // namespace realx
