#include "platform/Application.h"

#include "platform/Hover.h"

#include <QBasicTimer>
#include <QCursor>
#include <QDialog>
#include <QEnterEvent>
#include <QMessageBox>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPointer>
#include <QSocketNotifier>
#include <QWindow>

#include <csignal>
#include <exception>
#include <iostream>

#include <sys/socket.h>
#include <unistd.h>

namespace {
TApplication::ErrorReporter& Reporter() {
  static TApplication::ErrorReporter reporter;
  return reporter;
}
// A signal handler may do next to nothing: it writes one byte into a socket
// pair, and the message loop reads it like any other input.
int signalSockets[2] = {-1, -1};
bool ending = false;

void WakeLoopOnSignal(int) {
  const char byte = 1;
  [[maybe_unused]] const auto written = ::write(signalSockets[0], &byte, 1);
}
} // namespace

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

void TApplication::SetErrorReporter(ErrorReporter reporter) { Reporter() = std::move(reporter); }

bool TApplication::Ending() { return ending; }

void TApplication::ReportError(const QString& message) {
  if (ending) {
    std::cerr << "gyrandel: " << message.toStdString() << '\n';
    return;
  }
  if (Reporter()) {
    Reporter()(message);
    return;
  }
  QMessageBox::critical(QApplication::activeWindow(), QApplication::applicationDisplayName(),
                        message);
}

void TApplication::Terminate() {
  // Queued, so that a request made while starting up takes effect when the
  // loop begins.
  QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

void TApplication::EndLoopsOnTerminationSignals() {
  if (signalSockets[0] >= 0) return;
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalSockets) != 0) return;
  auto* notifier = new QSocketNotifier(signalSockets[1], QSocketNotifier::Read, qApp);
  QObject::connect(notifier, &QSocketNotifier::activated, qApp, [] {
    char byte;
    [[maybe_unused]] const auto read = ::read(signalSockets[1], &byte, 1);
    // exit, not quit: quit would close the windows, and closing a game in
    // progress asks whether to abandon it.
    ending = true;
    for (QWidget* window : QApplication::topLevelWidgets())
      if (auto* dialog = qobject_cast<QDialog*>(window); dialog && dialog->isVisible())
        dialog->reject();
    QCoreApplication::exit(0);
  });
  struct sigaction action {};
  action.sa_handler = WakeLoopOnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGHUP, &action, nullptr);
}

namespace {
// Qt drops a release that no widget saw pressed (the press began outside
// the window, or the pressed control went with its board), and with it the
// leave and enter that the release should bring: the pointer may then rest
// on a control that never heard of it. A motion at the pointer's place,
// right after the release and before any later input, lets Qt settle them
// as it does for a move.
QPointer<QWindow> ReleasedOn(QObject* receiver, const QEvent* event) {
  if (event->type() != QEvent::MouseButtonRelease || !receiver->isWindowType()) return {};
  if (static_cast<const QMouseEvent*>(event)->buttons() != Qt::NoButton) return {};
  return static_cast<QWindow*>(receiver);
}

// A drag that began outside the program's windows, on a bare X screen
// with nothing there to take the press: the window under the pointer gets
// the motions with the button held, and Qt, having seen no press, takes
// the pointer for grabbed by that window and drops its enter and leave
// reports until it sees a press or a release there. The controls the drag
// passed would keep their hover look, and those the pointer comes back to
// would never hear of it. Until Qt sees a press or a release again, the
// pointer is therefore looked at now and then: the window's leave is sent
// once it is outside, and its enter before the next motion inside.
class TOutsideDrag : public QObject {
public:
  void Seen(QObject* receiver, const QEvent* event) {
    if (!receiver->isWindowType()) return;
    auto* window = static_cast<QWindow*>(receiver);
    const auto type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
        type != QEvent::MouseMove)
      return;
    const auto* mouse = static_cast<const QMouseEvent*>(event);
    if (type != QEvent::MouseMove) {
      pressed_ = mouse->buttons() != Qt::NoButton;
      timer_.stop();
      window_ = nullptr;
      return;
    }
    if (!window_ && mouse->buttons() != Qt::NoButton && !pressed_) {
      window_ = window;
      inside_ = true;
      timer_.start(50, this);
    }
    if (window_ == window && !inside_) {
      inside_ = true;
      QEnterEvent enter(mouse->position(), mouse->scenePosition(), mouse->globalPosition());
      QCoreApplication::sendEvent(window, &enter);
    }
  }

private:
  void timerEvent(QTimerEvent*) override {
    if (!window_ || !window_->isVisible()) {
      timer_.stop();
      window_ = nullptr;
      return;
    }
    if (!inside_ || window_->geometry().contains(QCursor::pos(window_->screen()))) return;
    inside_ = false;
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(window_, &leave);
  }

  QBasicTimer timer_;
  QPointer<QWindow> window_; // the window Qt takes for grabbed
  bool inside_ = false;      // the pointer there, as its controls last heard
  bool pressed_ = false;
};

TOutsideDrag& OutsideDrag() {
  static TOutsideDrag drag;
  return drag;
}
} // namespace

bool TApplication::notify(QObject* receiver, QEvent* event) {
  // Ending: a dialog that a command still opens on its way out closes at
  // once, as if cancelled, so that its loop cannot hold the program.
  if (ending && event->type() == QEvent::Show)
    if (auto* dialog = qobject_cast<QDialog*>(receiver))
      QMetaObject::invokeMethod(dialog, &QDialog::reject, Qt::QueuedConnection);
  const QPointer<QWindow> released = ReleasedOn(receiver, event);
  OutsideDrag().Seen(receiver, event);
  bool handled = false;
  // An error escaping an event handler is shown and the program goes on.
  try {
    handled = QApplication::notify(receiver, event);
  } catch (const std::exception& e) {
    ReportError(QString::fromUtf8(e.what()));
  } catch (...) {
    ReportError(QStringLiteral("Unknown error"));
  }
  if (released) SettleHover(released);
  return handled;
}
