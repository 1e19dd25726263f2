#pragma once
// The main window and its dialogs on a Wayland desktop, used with the real
// pointer and keyboard. Should the compositor end the connection (a window
// that breaks the protocol), Qt ends the whole test program with the
// message "The Wayland connection experienced a fatal error".
#include "core/Patience.h"
#include "realx/RealInput.h"
#include "ui/game/GameFixture.h"
#include "ui/game/Invariants.h"
#include "wayland/WestonDesk.h"

#include <QDialog>
#include <QPointer>
#include <QWindow>

#include <functional>
#include <optional>
#include <string>

// The states a window was asked (the window signals a request at once) or
// given (the window system's answer comes as an event, which the window
// may follow with a request of its own before it signals).
class StateWatch : public QObject {
public:
  explicit StateWatch(QWidget* window) : window_(window->windowHandle()) {
    connect(window_, &QWindow::windowStateChanged, this,
            [this](Qt::WindowState state) { seen_ |= state; });
    window_->installEventFilter(this);
  }
  ~StateWatch() override {
    if (window_) window_->removeEventFilter(this);
  }
  bool Saw(Qt::WindowState state) const { return seen_.testFlag(state); }

protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::WindowStateChange && event->spontaneous())
      seen_ |= window_->windowStates();
    return false;
  }

private:
  QPointer<QWindow> window_;
  Qt::WindowStates seen_;
};

class WaylandGame : public GameFixture {
protected:
  void SetUp() override {
    GameFixture::SetUp();
    weston::ParkPointer();
    // A dialog left open by a failed step would stop the run: closed.
    watchdog_.setSingleShot(true);
    QObject::connect(&watchdog_, &QTimer::timeout, [] {
      while (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        ADD_FAILURE() << "a dialog was still open";
        dialog->reject();
      }
    });
    watchdog_.start(60000);
  }
  void TearDown() override {
    watchdog_.stop();
    // An action armed for a dialog that never came must not act later.
    for (QTimer* poll : polls_)
      delete poll;
    polls_.clear();
    GameFixture::TearDown();
  }

  // Where a window's content stands on the screen now.
  static QPoint Locate(QWidget* window) {
    const auto at = weston::FindOnScreen(window);
    if (!at) ADD_FAILURE() << window->objectName().toStdString() << " is nowhere on the screen";
    return at.value_or(QPoint());
  }

  // A real click on a control of a window whose content stands at `origin`.
  static void ClickOn(QWidget* control, QPoint origin) {
    weston::ClickAt(origin + control->mapTo(control->window(), control->rect().center()));
  }

  // Gives the main window the keyboard, as a click on it does.
  void GiveKeyboard(QPoint origin) {
    ClickOn(window_->STB, origin);
    EXPECT_TRUE(
        QTest::qWaitFor([this] { return window_->isActiveWindow(); }, testdata::Patient(5000)))
        << "the window did not get the keyboard";
  }

  // A real key press; the keyboard goes to the window Weston activated
  // last (by a click, or when it opened).
  static void Key(unsigned long key, std::initializer_list<unsigned long> modifiers = {}) {
    weston::FocusWeston();
    realx::PressKey(key, modifiers);
  }

  // What is wrong, if anything, with a window of fixed size: it must be in
  // its normal state again, at its size, and the size fixed; at `size`, if
  // given (a window shown anew may fit itself to its frame again).
  static std::string StateFault(const QWidget* window, std::optional<QSize> given) {
    const QSize size = given.value_or(window->minimumSize());
    constexpr Qt::WindowStates odd =
        Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized;
    if ((window->windowState() & odd) || (window->windowHandle()->windowStates() & odd))
      return "the window is not in its normal state";
    if (window->minimumSize() != size || window->maximumSize() != size)
      return "the size is no longer fixed: " + Text(window->minimumSize()) + " to " +
             Text(window->maximumSize()) + " instead of " + Text(size);
    if (window->size() != size)
      return "the window is " + Text(window->size()) + " instead of " + Text(size);
    return {};
  }
  static std::string Text(QSize size) {
    return std::to_string(size.width()) + "x" + std::to_string(size.height());
  }
  static void ExpectNormal(const QWidget* window, std::optional<QSize> size = std::nullopt) {
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return StateFault(window, size).empty(); }, testdata::Patient(5000)))
        << StateFault(window, size);
  }

  // Runs `action` on the next modal dialog, inside its modal loop, once it
  // is on the screen.
  void WhenDialogShows(std::function<void(QDialog*)> action) {
    ++pending_;
    auto* poll = new QTimer;
    polls_.push_back(poll);
    QObject::connect(poll, &QTimer::timeout, [this, poll, action] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (!dialog || !dialog->isVisible()) return;
      poll->stop();
      std::erase(polls_, poll);
      poll->deleteLater();
      // Weston gives a new window the keyboard once it is on the screen.
      if (!QTest::qWaitFor([dialog] { return dialog->isActiveWindow(); }, testdata::Patient(5000)))
        ADD_FAILURE() << "the dialog did not get the keyboard";
      action(dialog);
      --pending_;
    });
    poll->start(10);
  }
  void ExpectAllDialogsDone() {
    EXPECT_EQ(pending_, 0) << "a dialog did not come";
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "a dialog is still open";
  }

  int pending_ = 0;
  std::vector<QTimer*> polls_;
  QTimer watchdog_;
};
