#pragma once
// The player's store in the web build: the desktop's own store
// (store/PlayerFolder: the data file's records and hint setting, the game
// in progress with its journal) run over a folder of the module's memory
// file system, mirrored file by file into a key/value storage that the page
// hands in (localStorage or IndexedDB in a browser, a map under node).
//
// The storage is a JS object with
//   get(key)        -> the text kept under key, or null/undefined
//   set(key, text)  -> nothing when kept, or a text saying why not
//   remove(key)
// Each key is a file's name ("Gyre.dat", "Unfinished-1.gyrandel", ...) and
// its value the file's text, so what a page keeps reads exactly like the
// desktop's files. The key "Gyrandel.files" lists the names kept.
#include "session/PlayerStore.h"
#include "store/DataFile.h"
#include "store/PlayerFolder.h"
#include "store/Records.h"
#include "store/Settings.h"

#include <emscripten/val.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class TWebStore : public TPlayerStore {
public:
  // Brings the storage's files into the folder; a storage without a data
  // file starts one with the shipped hint setting.
  explicit TWebStore(emscripten::val storage);

  TRecorded RecordWin(int kind, int level, const TWin& win) override;
  bool HintEnabled() override;
  std::string HintShown() override;
  TClaimed ClaimGame(bool adopt) override;
  std::string KeepGame(const TSavedGame& game) override;
  std::string KeepChange(const TKeptChange& change) override;
  std::string ForgetGame() override;

  // A player's setting (store/Settings.h) as the player's data file holds
  // it, or as the shipped one does while the player has not set it; and
  // the player's choice written.
  int Setting(const TSetting& setting);
  std::string SetSetting(const TSetting& setting, int value);

  // The player's record of every puzzle as the data file holds it now.
  struct TPuzzleRecord {
    int Kind, Level;
    TRecord Record;
  };
  std::vector<TPuzzleRecord> Records();
  // Every puzzle's record cleared in the player's data file; answers why
  // it could not be kept ("" when it was).
  std::string ClearRecords();

  // N of the slot "Unfinished-N" this store keeps its game in; 0 when none.
  int Slot() const;

  static constexpr const char* Folder = "/player";
  static constexpr const char* IndexKey = "Gyrandel.files";

private:
  // The slots other tabs of the page hold (the storage's heldElsewhere(),
  // when it has one) stand in the folder as locks that cannot be taken: a
  // folder where the lock file would be, which the keeper cannot open. The
  // web build's flock takes any lock, so this is what keeps two tabs off
  // one game in progress; the page holds a Web Lock on the slot it took.
  void MarkSlotsHeldElsewhere();
  // The data file as the storage holds it now: another tab of the page may
  // have saved a win since, and the data file merges its changes over it.
  void PullDataFile();
  // A change to the player's data file, made over its latest text, saved
  // and handed to the storage; answers why it could not be kept.
  std::string ChangeDataFile(const std::function<void(TEncriptor&)>& change);
  // Every file of the folder that changed goes to the storage, every file
  // gone leaves it; answers why something could not be kept.
  std::string Push();
  std::string Set(const std::string& key, const std::string& text);
  static std::string Joined(const std::string& first, const std::string& second);

  emscripten::val storage_;
  // The files' texts as last handed to the storage, by name.
  std::map<std::string, std::string> pushed_;
  std::unique_ptr<TEncriptor> data_;
  std::unique_ptr<TPlayerFolder> folder_;
};
