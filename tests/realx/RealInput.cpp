/*
 * Drives the X server's pointer and keyboard and looks up windows there, over a connection
 * separate from Qt's. The input calls and the focus call queue their requests and end in Flush,
 * which waits for the server and then, unless settling is switched off, runs Qt's event loop for a
 * moment. The window search instead walks the server's window tree from the root and compares
 * process ids.
 */
#include "realx/RealInput.h"

#include <QTest>
#include <QWidget>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <initializer_list>
#include <stdexcept>

namespace realx {
namespace {

// A connection of our own: Qt's is busy with its own event queue.
Display* Server() {
  // Opened on first use and kept for the life of the process; if opening throws, the next call
  // tries again.
  static Display* display = [] {
    Display* d = XOpenDisplay(nullptr);
    if (!d) throw std::runtime_error("no X server: DISPLAY is not set or not reachable");
    return d;
  }();
  return display;
}

bool autoSettle = true;

// Hands the events to the server, and by default lets Qt handle them.
void Flush() {
  // XSync waits until the server has processed the requests, where XFlush would only send them.
  XSync(Server(), False);
  if (autoSettle) Settle();
}

} // namespace

void SetAutoSettle(bool on) { autoSettle = on; }

void MovePointerTo(QPoint global) {
  XTestFakeMotionEvent(Server(), -1, global.x(), global.y(), CurrentTime);
  Flush();
}

void MovePointerTo(const QWidget* widget) { MovePointerTo(widget, widget->rect().center()); }

void MovePointerTo(const QWidget* widget, QPoint local) {
  MovePointerTo(widget->mapToGlobal(local));
}

void PressButton(unsigned button) {
  XTestFakeButtonEvent(Server(), button, True, CurrentTime);
  Flush();
}

void ReleaseButton(unsigned button) {
  XTestFakeButtonEvent(Server(), button, False, CurrentTime);
  Flush();
}

void ClickButton(unsigned button) {
  // Press and release share one Flush, so Qt's events are not run between them.
  XTestFakeButtonEvent(Server(), button, True, CurrentTime);
  XTestFakeButtonEvent(Server(), button, False, CurrentTime);
  Flush();
}

void PressKey(unsigned long key, std::initializer_list<unsigned long> modifiers) {
  Display* d = Server();
  for (unsigned long m : modifiers)
    XTestFakeKeyEvent(d, XKeysymToKeycode(d, m), True, CurrentTime);
  XTestFakeKeyEvent(d, XKeysymToKeycode(d, key), True, CurrentTime);
  XTestFakeKeyEvent(d, XKeysymToKeycode(d, key), False, CurrentTime);
  // Released in reverse: Control, Shift and z go Control down, Shift down, z down, z up, Shift up,
  // Control up.
  for (auto m = std::rbegin(modifiers); m != std::rend(modifiers); ++m)
    XTestFakeKeyEvent(d, XKeysymToKeycode(d, *m), False, CurrentTime);
  Flush();
}

void FocusWindow(unsigned long windowId) {
  // The window must be viewable, or the server answers with a BadMatch error.
  XSetInputFocus(Server(), windowId, RevertToParent, CurrentTime);
  Flush();
}

void Settle(int ms) { QTest::qWait(ms); }

QPoint PointerPosition() {
  Display* d = Server();
  Window root, child;
  int rootX = 0, rootY = 0, winX = 0, winY = 0;
  unsigned mask = 0;
  XQueryPointer(d, DefaultRootWindow(d), &root, &child, &rootX, &rootY, &winX, &winY, &mask);
  return {rootX, rootY};
}

} // namespace realx

namespace realx {
namespace {
// The first viewable window at or under `window` that the process owns.
Window WindowOfProcess(Display* d, Window window, Atom pidAtom, long long pid) {
  XWindowAttributes attributes;
  if (XGetWindowAttributes(d, window, &attributes) && attributes.map_state == IsViewable) {
    Atom type;
    int format;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(d, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count,
                           &after, &data) == Success &&
        data) {
      // Xlib returns 32-bit properties as an array of longs, even where a long has 64 bits, hence
      // the cast.
      const bool match =
          count == 1 && *reinterpret_cast<unsigned long*>(data) == static_cast<unsigned long>(pid);
      XFree(data);
      if (match) return window;
    }
  }
  Window root, parent, *children = nullptr;
  unsigned n = 0;
  if (!XQueryTree(d, window, &root, &parent, &children, &n)) return 0;
  Window found = 0;
  // Depth first, stopping at the first match, so the child list is still freed below.
  for (unsigned i = 0; i < n && !found; ++i)
    found = WindowOfProcess(d, children[i], pidAtom, pid);
  if (children) XFree(children);
  return found;
}
} // namespace

unsigned long ProcessWindow(long long pid) {
  Display* d = Server();
  return WindowOfProcess(d, DefaultRootWindow(d), XInternAtom(d, "_NET_WM_PID", False), pid);
}

bool ProcessHasWindow(long long pid) { return ProcessWindow(pid) != 0; }
} // namespace realx
