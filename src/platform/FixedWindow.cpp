#include "platform/FixedWindow.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <utility>

namespace {

const auto KeeperName = QStringLiteral("FixedSizeKeeper");
constexpr Qt::WindowStates Enlarged = Qt::WindowMaximized | Qt::WindowFullScreen;

// How long a request to maximise may wait for the compositor's answer. A
// compositor that refuses it may not answer at all (its rules forbid
// maximising a window of fixed size); the size is fixed again after this.
constexpr int AnswerWaitMs = 2000;

class TFixedSizeKeeper : public QObject {
public:
  explicit TFixedSizeKeeper(QWidget& window) : QObject(&window), window_(window) {
    setObjectName(KeeperName);
    answerWait_.setSingleShot(true);
    answerWait_.setInterval(AnswerWaitMs);
    connect(&answerWait_, &QTimer::timeout, this, &TFixedSizeKeeper::NoAnswer);
    window.installEventFilter(this);
  }

  void SetSize(QSize size) {
    size_ = size;
    Watch();
    if (!released_) window_.setFixedSize(size_);
  }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &window_) {
      // The window system's window comes with the first show, and anew
      // when the widget gets another one.
      if (event->type() == QEvent::WinIdChange || event->type() == QEvent::Show) Watch();
    } else if (watched == handle_ && event->type() == QEvent::WindowStateChange &&
               event->spontaneous()) {
      // The state the window system gave the window; a request of the
      // program changes the state without this event.
      Answered(handle_->windowStates());
      // The window signals the state given right after this filter.
      answerEcho_ = true;
      QTimer::singleShot(0, this, [this] { answerEcho_ = false; });
    }
    return false;
  }

private:
  void Watch() {
    QWindow* handle = window_.windowHandle();
    if (!handle || handle == handle_) return;
    if (handle_) {
      handle_->removeEventFilter(this);
      disconnect(handle_, nullptr, this, nullptr);
    }
    handle_ = handle;
    handle->installEventFilter(this);
    connect(handle, &QWindow::windowStateChanged, this, &TFixedSizeKeeper::StateChanged);
  }

  // Signalled at once for a request, made by the program or by Qt's own
  // title bar, before the window system has seen it; and as an echo of
  // each of the window system's answers, right after Answered and what it
  // asked itself.
  void StateChanged(Qt::WindowState state) {
    if (answerEcho_) {
      answerEcho_ = false;
      return;
    }
    if (state == Qt::WindowMaximized) {
      // The compositor may answer with a maximised state of its own size,
      // which the window must then take: held to a smaller size, it breaks
      // the protocol, and the compositor ends the connection.
      askedToMaximise_ = true;
      Release();
      answerWait_.start();
    } else if (state == Qt::WindowMinimized && window_.isModal()) {
      ShowAgainSoon();
    }
  }

  void Answered(Qt::WindowStates states) {
    answered_ = states;
    if (states & Enlarged) {
      answerWait_.stop();
      const bool asked = std::exchange(askedToMaximise_, false);
      Release();
      if ((states & Qt::WindowMaximized) && !asked) {
        // Maximised unasked (Weston does it on its own keys), the window
        // has kept its size, which the compositor refuses as soon as the
        // window shows a new picture. Nor does the compositor answer a
        // request to be normal again: for it, the window never showed
        // itself maximised. Full screen, where a smaller window is allowed,
        // is the way back.
        handle_->setWindowStates(Qt::WindowFullScreen);
        return;
      }
      // Taken back once the widget has followed the new state.
      QTimer::singleShot(0, this,
                         [this] { window_.setWindowState(window_.windowState() & ~Enlarged); });
    } else if (states & Qt::WindowMinimized) {
      if (window_.isModal()) ShowAgainSoon();
    } else if (!answerWait_.isActive()) {
      Hold();
    }
  }

  void NoAnswer() {
    askedToMaximise_ = false;
    if (answered_ & Enlarged) return;
    // The request was refused, but the window still counts itself
    // maximised: the widget when the program asked, its window when the
    // title bar did.
    window_.setWindowState(window_.windowState() & ~Enlarged);
    if (handle_ && (handle_->windowStates() & Enlarged))
      handle_->setWindowStates(handle_->windowStates() & ~Enlarged);
    Hold();
  }

  void Release() {
    if (released_) return;
    released_ = true;
    window_.setMinimumSize(0, 0);
    window_.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  }

  void Hold() {
    if (!released_) return;
    released_ = false;
    window_.setFixedSize(size_);
  }

  // No request takes a minimise back, and a compositor may offer none. The
  // dialog's window system window, hidden and shown again, is a new window
  // shown normally; hiding the window and not the dialog keeps the
  // dialog's modal loop running.
  void ShowAgainSoon() {
    QTimer::singleShot(0, this, [this] {
      if (!handle_ || !window_.isVisible()) return;
      handle_->hide();
      handle_->show();
    });
  }

  QWidget& window_;
  QSize size_;
  QPointer<QWindow> handle_;
  Qt::WindowStates answered_ = Qt::WindowNoState;
  bool released_ = false;
  bool askedToMaximise_ = false;
  bool answerEcho_ = false;
  QTimer answerWait_;
};

} // namespace

void SetFixedWindowSize(QWidget& window, QSize size) {
  auto* keeper = static_cast<TFixedSizeKeeper*>(
      window.findChild<QObject*>(KeeperName, Qt::FindDirectChildrenOnly));
  if (!keeper) keeper = new TFixedSizeKeeper(window);
  keeper->SetSize(size);
}
