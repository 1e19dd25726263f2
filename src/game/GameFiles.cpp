#include "game/GameFiles.h"

#include "dialogs/MessageDialog.h"
#include "platform/QtText.h"
#include "store/Catalogue.h"
#include "text/Strings.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// The data-file entry of the folder last saved to or opened from.
constexpr const char* FolderEntry = "GAMEFOLDER";

QString StartFolder() {
  const QString last = ToQ(Gyre::Store ? Gyre::Store->ReadString(FolderEntry) : std::string());
  if (!last.isEmpty() && QFileInfo(last).isDir()) return last;
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

void RememberFolder(const QString& file) {
  if (!Gyre::Store) return;
  const std::string folder = QFileInfo(file).absolutePath().toStdString();
  // An entry is one line of the data file.
  if (folder.find_first_of("\r\n") != std::string::npos) return;
  Gyre::Store->WriteString(FolderEntry, folder);
  Gyre::Store->Save(false);
}

QString Filter() { return ToQ(Gyre::GAMEFILTER); }

// A file's name as the message shows it: "~" would split the message.
std::string ShownName(const std::string& file) {
  std::string name = fs::path(file).filename().string();
  for (char& c : name)
    if (c == '~') c = '-';
  return name;
}

} // namespace

std::string AskSaveFile(QWidget* parent, const std::string& name) {
  QFileDialog dialog(parent, ToQ(Gyre::SAVEGAMECAPTION), StartFolder(), Filter());
  dialog.setObjectName(QStringLiteral("SaveGameDialog"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix(QLatin1String(GameFileExtension));
  dialog.selectFile(ToQ(name) + QLatin1Char('.') + QLatin1String(GameFileExtension));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  const QString file = dialog.selectedFiles().constFirst();
  RememberFolder(file);
  return file.toStdString();
}

std::string AskOpenFile(QWidget* parent) {
  QFileDialog dialog(parent, ToQ(Gyre::OPENGAMECAPTION), StartFolder(), Filter());
  dialog.setObjectName(QStringLiteral("OpenGameDialog"));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  const QString file = dialog.selectedFiles().constFirst();
  RememberFolder(file);
  return file.toStdString();
}

std::optional<TSavedGame> ReadGameFile(const QPoint& anchor, const std::string& file) {
  auto read = ReadSavedGameFile(file);
  if (auto* game = std::get_if<TSavedGame>(&read)) return std::move(*game);
  ShowMsgDlg(anchor, 2, FillIn(Gyre::OPENFAILTXT, {ShownName(file)}) + "~" + ReadFailureText(read));
  return std::nullopt;
}

bool WriteGameFile(const QPoint& anchor, const std::string& file, const TSavedGame& game) {
  const std::string failure = WriteSavedGameFile(file, game);
  if (failure.empty()) return true;
  ShowMsgDlg(anchor, 2, FillIn(Gyre::SAVEFAILTXT, {ShownName(file)}) + "~" + failure);
  return false;
}
