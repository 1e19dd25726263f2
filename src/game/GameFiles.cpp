#include "game/GameFiles.h"

#include "dialogs/MessageDialog.h"
#include "platform/QtText.h"
#include "store/Catalogue.h"
#include "store/FileReplace.h"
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

// A file's name as the message shows it.
std::string ShownName(const std::string& file) {
  return OutsideText(fs::path(file).filename().string());
}

std::string Shortened(std::string text) {
  if (text.size() > 40) text = text.substr(0, 37) + "...";
  return text;
}

} // namespace

std::string SavedGameFaultText(const TSavedGameError& error) {
  // Shortened first: the shown text may hold characters of several bytes.
  const std::string detail = OutsideText(Shortened(error.Detail));
  std::string reason;
  switch (error.Fault) {
  case TSavedGameFault::NotAGame: reason = Gyre::FILENOTGAME; break;
  case TSavedGameFault::NewerFormat: reason = Gyre::FILENEWER; break;
  case TSavedGameFault::TooLarge: reason = Gyre::FILETOOLARGE; break;
  case TSavedGameFault::Truncated: reason = Gyre::FILETRUNC; break;
  case TSavedGameFault::BadLine: reason = FillIn(Gyre::FILEBADLINE, {detail}); break;
  case TSavedGameFault::NoSuchPuzzle: reason = Gyre::FILEPUZZLE; break;
  case TSavedGameFault::BadNumber: reason = FillIn(Gyre::FILENUMBER, {detail}); break;
  case TSavedGameFault::WrongColours: reason = Gyre::FILECOLOURS; break;
  case TSavedGameFault::Unreachable: reason = Gyre::FILEUNREACH; break;
  case TSavedGameFault::BadTurn: reason = FillIn(Gyre::FILETURN, {detail}); break;
  case TSavedGameFault::BadCount: reason = FillIn(Gyre::FILECOUNT, {detail}); break;
  }
  if (error.Line <= 0) return reason;
  return FillIn(Gyre::LINETXT, {std::to_string(error.Line), reason});
}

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
  auto fail = [&](const std::string& reason) {
    ShowMsgDlg(anchor, 2, FillIn(Gyre::OPENFAILTXT, {ShownName(file)}) + "~" + reason);
    return std::nullopt;
  };
  std::string text, error;
  bool tooLarge = false;
  if (!ReadBoundedFile(file, MaxSavedGameSize, text, error, tooLarge))
    return fail(tooLarge ? SavedGameFaultText({TSavedGameFault::TooLarge, 0, {}})
                         : FillIn(Gyre::FILEREADTXT, {OutsideText(error)}));
  auto read = ReadSavedGame(text);
  if (const auto* fault = std::get_if<TSavedGameError>(&read))
    return fail(SavedGameFaultText(*fault));
  return std::get<TSavedGame>(std::move(read));
}

bool WriteGameFile(const QPoint& anchor, const std::string& file, const TSavedGame& game) {
  const std::string failure = ReplaceFile(file, WriteSavedGame(game),
                                          fs::perms::owner_read | fs::perms::owner_write |
                                              fs::perms::group_read | fs::perms::others_read);
  if (failure.empty()) return true;
  ShowMsgDlg(anchor, 2, FillIn(Gyre::SAVEFAILTXT, {ShownName(file)}) + "~" + OutsideText(failure));
  return false;
}
