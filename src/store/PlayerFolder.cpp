#include "store/PlayerFolder.h"

#include "store/Records.h"
#include "store/Settings.h"

#include <exception>
#include <utility>

namespace {

// The data-file entry of the folder last saved to or opened from.
constexpr const char* FolderEntry = "GAMEFOLDER";

} // namespace

TPlayerFolder::TPlayerFolder(TEncriptor& store, std::string folder)
    : store_(store), keeper_(std::move(folder)) {}

std::string TPlayerFolder::Save() {
  try {
    store_.Save(false);
    return {};
  } catch (const std::exception& e) {
    // The change stays pending in the store: the next save tries it again.
    return e.what();
  }
}

TPlayerStore::TRecorded TPlayerFolder::RecordWin(int kind, int level, const TWin& win) {
  const auto newRecord = AddWin(store_, kind, level, win);
  TRecorded recorded;
  recorded.Failure = Save();
  // Decided against the record the file held at the save; after a failed
  // save, against the record as this copy knows it.
  recorded.NewRecord = *newRecord;
  return recorded;
}

bool TPlayerFolder::HintEnabled() {
  if (Settings::HINTENABLED.ReadClamped(store_) == 0) return false;
  // Another copy may have shown it since this one read the file: the file
  // as it is now has the last word, when it can be read.
  try {
    const TEncriptor now(store_.FileName(), store_.Enciphered());
    if (now.Loaded()) return Settings::HINTENABLED.ReadClamped(now) != 0;
  } catch (const std::exception&) {
  }
  return true;
}

std::string TPlayerFolder::HintShown() {
  Settings::HINTENABLED.Write(store_, 0);
  return Save();
}

TPlayerStore::TClaimed TPlayerFolder::ClaimGame(bool adopt) { return keeper_.ClaimGame(adopt); }

std::string TPlayerFolder::KeepGame(const TSavedGame& game) { return keeper_.KeepGame(game); }

std::string TPlayerFolder::KeepChange(const TKeptChange& change) {
  return keeper_.KeepChange(change);
}

std::string TPlayerFolder::ForgetGame() { return keeper_.ForgetGame(); }

std::string TPlayerFolder::GameFolder() const { return store_.ReadString(FolderEntry); }

std::string TPlayerFolder::RememberGameFolder(const std::string& folder) {
  // An entry is one line of the data file: such a folder is not remembered.
  if (folder.find_first_of("\r\n") != std::string::npos) return {};
  store_.WriteString(FolderEntry, folder);
  return Save();
}
