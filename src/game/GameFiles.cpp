/*
 * Lets the player pick a file, and reads or writes a saved game at a given path. The two Ask
 * functions touch no game data: they return a path, or an empty string on cancel, which the caller
 * must check before going on to WriteGameFile or ReadGameFile. Those two show the failure message
 * themselves, so a caller that gets false or nullopt just stops.
 */
#include "game/GameFiles.h"

#include "dialogs/MessageDialog.h"
#include "platform/QtText.h"
#include "store/Catalogue.h"
#include "store/PlayerFolder.h"
#include "text/Strings.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Falls back in steps: the remembered folder if it still exists, then the documents folder, then
// the home folder.
QString StartFolder(const TPlayerFolder& folder) {
  const QString last = ToQ(folder.GameFolder());
  if (!last.isEmpty() && QFileInfo(last).isDir()) return last;
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

void RememberFolder(TPlayerFolder& folder, const QString& file) {
  // A folder that cannot be remembered (the data file cannot be written)
  // only means the next dialog starts elsewhere: the game file itself is
  // saved or opened all the same.
  folder.RememberGameFolder(QFileInfo(file).absolutePath().toStdString());
}

QString Filter() { return ToQ(Gyre::GAMEFILTER); }

// A file's name as the message shows it.
std::string ShownName(const std::string& file) {
  return OutsideText(fs::path(file).filename().string());
}

} // namespace

std::string AskSaveFile(QWidget* parent, TPlayerFolder& folder, const std::string& name) {
  QFileDialog dialog(parent, ToQ(Gyre::SAVEGAMECAPTION), StartFolder(folder), Filter());
  dialog.setObjectName(QStringLiteral("SaveGameDialog"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix(QLatin1String(GameFileExtension));
  // A name of "game" is suggested as "game.gyrandel"; the default suffix above covers a name typed
  // without an extension.
  dialog.selectFile(ToQ(name) + QLatin1Char('.') + QLatin1String(GameFileExtension));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  const QString file = dialog.selectedFiles().constFirst();
  RememberFolder(folder, file);
  return file.toStdString();
}

std::string AskOpenFile(QWidget* parent, TPlayerFolder& folder) {
  QFileDialog dialog(parent, ToQ(Gyre::OPENGAMECAPTION), StartFolder(folder), Filter());
  dialog.setObjectName(QStringLiteral("OpenGameDialog"));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  const QString file = dialog.selectedFiles().constFirst();
  // Kept before the file is read, so a file that then fails to open still decides where the next
  // dialog starts.
  RememberFolder(folder, file);
  return file.toStdString();
}

std::optional<TSavedGame> ReadGameFile(const QPoint& anchor, const std::string& file) {
  auto read = ReadSavedGameFile(file);
  // Past this line the result holds a failure, which ReadFailureText words for the message.
  if (auto* game = std::get_if<TSavedGame>(&read)) return std::move(*game);
  ShowMsgDlg(anchor, 2,
             FillIn(Gyre::OPENFAILTXT, {ShownName(file)}) + "~" +
                 OutsideText(ReadFailureText(read)));
  return std::nullopt;
}

bool WriteGameFile(const QPoint& anchor, const std::string& file, const TSavedGame& game) {
  const std::string failure = WriteSavedGameFile(file, game);
  if (failure.empty()) return true;
  ShowMsgDlg(anchor, 2, FillIn(Gyre::SAVEFAILTXT, {ShownName(file)}) + "~" + OutsideText(failure));
  return false;
}
