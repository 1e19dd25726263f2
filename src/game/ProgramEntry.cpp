#include "game/ProgramEntry.h"

#include "game/MainWindow.h"
#include "game/StartRequest.h"
#include "platform/Application.h"
#include "platform/ImageList.h"
#include "store/Catalogue.h"

#include <QMessageBox>

#include <cstring>
#include <filesystem>
#include <iostream>

bool IsHelpSwitch(int argc, const char* const* argv) {
  return argc > 1 && std::strcmp(argv[1], "-h") == 0;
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

int RunGame(int argc, const char* const* argv) {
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
    puz1.StartWith(ReadStartRequest(argc, argv));
    puz1.show();
    return QApplication::exec();
  } catch (const std::exception& e) {
    // A setting that cannot be read ends the program with its message.
    std::cerr << "gyrandel: " << e.what() << '\n';
    TApplication::ReportError(QString::fromUtf8(e.what()));
    return 1;
  }
}
