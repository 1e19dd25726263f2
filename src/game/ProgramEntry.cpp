#include "game/ProgramEntry.h"

#include "game/MainWindow.h"
#include "platform/Application.h"
#include "platform/ImageList.h"
#include "store/Catalogue.h"

#include <QMessageBox>

#include <filesystem>
#include <iostream>

std::optional<int> AnswerWithoutWindows(const TCommandLine& line, std::ostream& out,
                                        std::ostream& errors) {
  switch (line.Command) {
  case TCommand::PrintHelp: out << HelpText(); return 0;
  case TCommand::PrintVersion: out << VersionText(); return 0;
  case TCommand::Refuse:
    errors << "gyrandel: " << line.Problem << "\nTry 'gyrandel --help'.\n";
    return UsageStatus;
  case TCommand::Play:
    for (const std::string& option : line.Ignored)
      errors << "gyrandel: option '" << option << "' ignored\n";
    return std::nullopt;
  case TCommand::HelpWindow: return std::nullopt;
  }
  return std::nullopt;
}

namespace {
bool HasDisplay() {
  const QString platform = QGuiApplication::platformName();
  return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

void ExplainUnusableDataFile() {
  std::error_code ec;
  const auto folder = std::filesystem::current_path(ec);
  const std::string text = "Gyrandel cannot start: the data file \"" +
                           std::string(Gyre::DataFileName) +
                           "\" is missing or unusable in the folder " + folder.string() + ".";
  std::cerr << "gyrandel: " << text << '\n';
  // Started from a desktop menu nobody sees standard error. The file's own
  // texts are what is unusable, so this one is built in.
  if (HasDisplay())
    QMessageBox::critical(nullptr, QStringLiteral("Gyrandel"), QString::fromStdString(text));
}
} // namespace

int RunGame(const TStartRequest& request) {
  QApplication::setApplicationName(QStringLiteral("Gyrandel"));
  // Lets desktops tie the window to the installed desktop entry and icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("gyrandel"));
  QApplication::setWindowIcon(Images::AppIcon());
  try {
    TPuz1 puz1;
    if (!puz1.Usable()) {
      ExplainUnusableDataFile();
      return 2;
    }
    TApplication::EndLoopsOnTerminationSignals();
    puz1.StartWith(request);
    puz1.show();
    return QApplication::exec();
  } catch (const std::exception& e) {
    // A setting that cannot be read ends the program with its message.
    std::cerr << "gyrandel: " << e.what() << '\n';
    TApplication::ReportError(QString::fromUtf8(e.what()));
    return 1;
  }
}
