#include "wayland/WestonDesk.h"

#include "realx/RealInput.h"

#include <QElapsedTimer>
#include <QEnterEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdexcept>

namespace weston {
namespace {

// A connection of our own to the X server under Weston.
Display* Server() {
  static Display* display = [] {
    Display* d = XOpenDisplay(nullptr);
    if (!d) throw std::runtime_error("no X server under Weston: DISPLAY is not set");
    return d;
  }();
  return display;
}

// Weston's window on the X server: the one window there.
Window WestonWindow() {
  Display* d = Server();
  Window root = 0, parent = 0, *children = nullptr, found = 0;
  unsigned count = 0;
  if (XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count)) {
    for (unsigned i = 0; i < count && !found; ++i) {
      XWindowAttributes attributes;
      if (XGetWindowAttributes(d, children[i], &attributes) && attributes.map_state == IsViewable)
        found = children[i];
    }
    if (children) XFree(children);
  }
  if (!found) throw std::runtime_error("Weston shows no window on the X server");
  return found;
}

// Where the pointer last was in a window, in the window's own terms.
class PointerWatch : public QObject {
public:
  explicit PointerWatch(QWindow* window) : window_(window) { window->installEventFilter(this); }
  ~PointerWatch() override {
    if (window_) window_->removeEventFilter(this);
  }
  std::optional<QPoint> local;

protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Enter)
      local = static_cast<QEnterEvent*>(event)->position().toPoint();
    else if (event->type() == QEvent::MouseMove)
      local = static_cast<QMouseEvent*>(event)->position().toPoint();
    return false;
  }

private:
  QPointer<QWindow> window_;
};

// Moves the pointer and gives Weston and Qt a moment to report it.
void MoveAndWait(QPoint screen, PointerWatch& watch, int ms) {
  realx::SetAutoSettle(false);
  realx::MovePointerTo(screen);
  realx::SetAutoSettle(true);
  QElapsedTimer waited;
  waited.start();
  while (!watch.local && waited.elapsed() < ms)
    QTest::qWait(1);
}

} // namespace

std::optional<QPoint> FindOnScreen(QWidget* window) {
  QWindow* handle = window->windowHandle();
  if (!handle) return std::nullopt;
  PointerWatch watch(handle);
  const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
  const QPoint centre(window->width() / 2, window->height() / 2);
  // Steps smaller than the smallest window of the program; the top strip
  // is Weston's panel.
  constexpr int StepX = 40, StepY = 30;
  // A window that has just changed its state may still be moving: it is
  // searched again until its centre is where it was found.
  for (int attempt = 0; attempt < 3; ++attempt) {
    std::optional<QPoint> found;
    for (int y = 40; y < screen.height() && !found; y += StepY)
      for (int x = 10; x < screen.width() && !found; x += StepX) {
        watch.local.reset();
        MoveAndWait({x, y}, watch, 6);
        if (!watch.local) continue;
        // The report may be of an earlier point: measured again at rest.
        watch.local.reset();
        const QPoint at(x + 2, y + 2);
        MoveAndWait(at, watch, 500);
        if (watch.local) found = at - *watch.local;
      }
    if (!found) return std::nullopt;
    watch.local.reset();
    MoveAndWait(*found + centre, watch, 500);
    if (watch.local && (*watch.local - centre).manhattanLength() <= 1) return found;
  }
  return std::nullopt;
}

QPoint TitleBarButton(const QWidget* window, QPoint content, TitleButton button) {
  // Qt 6.4's title bar: 30 pixels high above the content, a 3-pixel border
  // beside it; buttons of 18 pixels, 5 apart, the last 8 from the right
  // edge, close rightmost, then maximise, then minimise.
  const int right = content.x() + window->width() + 3;
  const int fromRight = 8 + 9 +
                        23 * (button == TitleButton::Close      ? 0
                              : button == TitleButton::Maximise ? 1
                                                                : 2);
  return {right - fromRight, content.y() - 30 + 15};
}

void ClickAt(QPoint screen) {
  realx::MovePointerTo(screen);
  realx::ClickButton(1);
}

void FocusWeston() {
  XSetInputFocus(Server(), WestonWindow(), RevertToParent, CurrentTime);
  XSync(Server(), False);
}

void PressWestonKey(unsigned long key) {
  FocusWeston();
  realx::PressKey(key, {XK_Super_L, XK_Shift_L});
}

void ParkPointer() {
  Display* d = Server();
  realx::MovePointerTo(
      {DisplayWidth(d, DefaultScreen(d)) - 2, DisplayHeight(d, DefaultScreen(d)) - 2});
}

namespace {
QImage Capture() {
  Display* d = Server();
  XWindowAttributes attributes;
  const Window weston = WestonWindow();
  XGetWindowAttributes(d, weston, &attributes);
  XImage* shot =
      XGetImage(d, weston, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
  if (!shot) return {};
  QImage picture(attributes.width, attributes.height, QImage::Format_RGB32);
  for (int y = 0; y < attributes.height; ++y)
    for (int x = 0; x < attributes.width; ++x)
      picture.setPixel(x, y, static_cast<QRgb>(XGetPixel(shot, x, y)) | 0xff000000u);
  XDestroyImage(shot);
  return picture;
}
} // namespace

QImage ScreenPicture() {
  // Once Weston has shown whatever came before: two pictures alike.
  QImage last = Capture();
  for (int i = 0; i < 30; ++i) {
    QTest::qWait(100);
    QImage now = Capture();
    if (now == last) break;
    last = std::move(now);
  }
  return last;
}

bool WaitForNewWindow(const QImage& before, int ms) {
  QElapsedTimer waited;
  waited.start();
  while (waited.elapsed() < ms) {
    QTest::qWait(50);
    const QImage now = Capture();
    if (now.size() != before.size()) return false;
    // Below the panel, whose clock changes by itself.
    int changed = 0;
    for (int y = 40; y < now.height(); ++y)
      for (int x = 0; x < now.width(); ++x)
        changed += now.pixel(x, y) != before.pixel(x, y);
    if (changed > 5000) return true;
  }
  return false;
}

} // namespace weston
