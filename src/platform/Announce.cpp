#include "platform/Announce.h"

#include "platform/PartAccessible.h"

#include <QAccessible>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {

// How long after its window comes back a waiting line is said.
constexpr int FocusSettleMs = 150;

// A notification: no widget of its own, a child of the status bar for a
// screen reader, named by the line it says.
class TNotificationAccessible : public TPartAccessible {
public:
  TNotificationAccessible(QWidget& statusBar, const QString& line)
      : TPartAccessible(statusBar), line_(line) {}

  QString text(QAccessible::Text kind) const override {
    return kind == QAccessible::Name ? line_ : QString();
  }
  QAccessible::Role role() const override { return QAccessible::Notification; }

private:
  const QString& line_;
};

} // namespace

TAnnouncer::TAnnouncer(QWidget& statusBar) : QObject(&statusBar), statusBar_(statusBar) {
  for (std::size_t i = 0; i < Turns; ++i)
    ids_[i] =
        QAccessible::registerAccessibleInterface(new TNotificationAccessible(statusBar, lines_[i]));
  statusBar.window()->installEventFilter(this);
}

TAnnouncer::~TAnnouncer() {
  for (QAccessible::Id id : ids_)
    if (QAccessible::accessibleInterface(id)) QAccessible::deleteAccessibleInterface(id);
}

void TAnnouncer::Say(const QString& line) {
  latest_ = (latest_ + 1) % Turns;
  lines_[latest_] = line;
  waiting_ = false;
  if (line.isEmpty() || !QAccessible::isActive()) return;
  if (!statusBar_.window()->isActiveWindow()) {
    waiting_ = true;
    return;
  }
  // After what the same action tells of the focus (a panel tells its focus
  // child one turn of the event loop later): a reader cuts short what it
  // is saying for what comes next, and the line is what matters.
  QTimer::singleShot(0, this, [this, turn = latest_] { Show(turn); });
}

bool TAnnouncer::eventFilter(QObject*, QEvent* event) {
  // The window's activation is told from this event on, the focus it
  // brings a few turns of the event loop later (a panel's focus child
  // later still): the line comes after them, a moment later.
  if (event->type() == QEvent::WindowActivate && waiting_)
    QTimer::singleShot(FocusSettleMs, this, &TAnnouncer::SayWaiting);
  return false;
}

void TAnnouncer::SayWaiting() {
  if (!waiting_ || !statusBar_.window()->isActiveWindow()) return;
  waiting_ = false;
  Show(latest_);
}

void TAnnouncer::Show(std::size_t turn) {
  QAccessibleInterface* notification = QAccessible::accessibleInterface(ids_[turn]);
  if (!notification || !statusBar_.isVisible()) return;
  // Shown anew for every line: a screen reader says a notification as it
  // appears, and would not say a name that changed while it stood.
  QAccessibleEvent shown(notification, QAccessible::ObjectShow);
  QAccessible::updateAccessibility(&shown);
}
