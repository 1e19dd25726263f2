#include "platform/Application.h"

#include <QMessageBox>
#include <QMetaObject>

#include <exception>

namespace {
TApplication::ErrorReporter& Reporter() {
  static TApplication::ErrorReporter reporter;
  return reporter;
}
} // namespace

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

void TApplication::SetErrorReporter(ErrorReporter reporter) { Reporter() = std::move(reporter); }

void TApplication::ReportError(const QString& message) {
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

bool TApplication::notify(QObject* receiver, QEvent* event) {
  // An error escaping an event handler is shown and the program goes on.
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& e) {
    ReportError(QString::fromUtf8(e.what()));
  } catch (...) {
    ReportError(QStringLiteral("Unknown error"));
  }
  return false;
}
