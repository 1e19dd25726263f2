#include "game/Entry.h"

#include "game/pz1.h"
#include "platform/Application.h"
#include "platform/ImageList.h"
#include "store/Catalogue.h"

#include <cstring>
#include <filesystem>
#include <iostream>

bool IsHelpSwitch(int argc, const char* const* argv) {
  return argc > 1 && std::strcmp(argv[1], "-h") == 0;
}

namespace {
void ExplainUnusableDataFile() {
  std::error_code ec;
  const auto folder = std::filesystem::current_path(ec);
  std::cerr << "gyrandel: cannot start: the data file \"" << Gyre::DataFileName
            << "\" is missing or unusable in the folder " << folder.string() << '\n';
}
} // namespace

int RunGame() {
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
    puz1.show();
    return QApplication::exec();
  } catch (const std::exception& e) {
    // A setting that cannot be read ends the program with its message.
    std::cerr << "gyrandel: " << e.what() << '\n';
    TApplication::ReportError(QString::fromUtf8(e.what()));
    return 1;
  }
}
