#pragma once
// The application object: title, icon, message loop, the terminate request
// and the standard error report for exceptions escaping an event handler.
#include <QApplication>
#include <QString>

#include <functional>

class TApplication : public QApplication {
  Q_OBJECT
public:
  TApplication(int& argc, char** argv);

  // Shows how an error report is delivered; the default is a modal message
  // box. Tests install a recorder instead.
  using ErrorReporter = std::function<void(const QString& message)>;
  static void SetErrorReporter(ErrorReporter reporter);
  // Shows an error message through the current reporter.
  static void ReportError(const QString& message);

  // Ends the application as soon as its message loop runs.
  static void Terminate();

  // SIGTERM and SIGHUP (a session logging out, a service manager stopping
  // the program) end the message loops with status 0 without closing any
  // window first, so nothing asks a question; what follows the loop (saving
  // the settings) runs as after a normal exit. From then on every dialog is
  // closed as soon as it shows and errors go to standard error only, so
  // nothing on screen can keep the program from ending.
  static void EndLoopsOnTerminationSignals();
  // A termination signal came: the program is ending.
  static bool Ending();

  bool notify(QObject* receiver, QEvent* event) override;
};
