#pragma once
// Runs the real program in a folder, offscreen, and waits for it to end.
#include <QProcess>
#include <QString>

#include <filesystem>

struct ProgramRun {
  bool ended; // false when it had to be killed after the time limit
  int exitCode;
  QString errors; // what it wrote on standard error
};

inline ProgramRun RunGameIn(const std::filesystem::path& folder, int timeoutMs = 20000) {
  QProcess process;
  process.setWorkingDirectory(QString::fromStdString(folder.string()));
  auto env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  process.setProcessEnvironment(env);
  process.start(QStringLiteral(GYRE_BIN_DIR "/gyrandel"), {});
  if (!process.waitForFinished(timeoutMs)) {
    process.kill();
    process.waitForFinished();
    return {false, -1, QString()};
  }
  return {true, process.exitCode(), QString::fromUtf8(process.readAllStandardError())};
}
