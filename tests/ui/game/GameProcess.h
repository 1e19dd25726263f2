#pragma once
// Runs the real program in a folder and waits for it to end: offscreen,
// unless the test asks for another environment.
#include <QProcess>
#include <QString>
#include <QStringList>

#include <filesystem>
#include <functional>

struct ProgramRun {
  bool ended; // false when it had to be killed after the time limit
  int exitCode;
  QString errors; // what it wrote on standard error
  QString output; // what it wrote on standard output
};

inline ProgramRun RunProgram(const std::filesystem::path& folder, const QStringList& arguments,
                             const std::function<void(QProcessEnvironment&)>& environment = {},
                             int timeoutMs = 20000) {
  QProcess process;
  process.setWorkingDirectory(QString::fromStdString(folder.string()));
  auto env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  if (environment) environment(env);
  process.setProcessEnvironment(env);
  process.start(QStringLiteral(GYRE_BIN_DIR "/gyrandel"), arguments);
  if (!process.waitForFinished(timeoutMs)) {
    process.kill();
    process.waitForFinished();
    return {false, -1, QString(), QString()};
  }
  return {true, process.exitCode(), QString::fromUtf8(process.readAllStandardError()),
          QString::fromUtf8(process.readAllStandardOutput())};
}

inline ProgramRun RunGameIn(const std::filesystem::path& folder, int timeoutMs = 20000) {
  return RunProgram(folder, {}, {}, timeoutMs);
}
