/*
 * Keeps the player's files in a folder in the module's memory and mirrors them to the page's
 * key/value storage. The constructor copies the stored files in, and TPlayerFolder then works on
 * them as ordinary files. Calls that use the data file first pull in a newer copy from storage,
 * and calls that change something end with Push, which sends out the differences. pushed_ ties
 * this together: it holds, by file name, the text last known to be in storage.
 */
#include "WebStore.h"

#include "store/Catalogue.h"
#include "store/FileReplace.h"
#include "store/Settings.h"
#include "text/Errors.h"
#include "text/Strings.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <optional>
#include <set>

namespace fs = std::filesystem;
using emscripten::val;

namespace {

// Both the file's name in the folder and its key in storage.
constexpr const char* DataFile = "Gyre.dat";

std::string Path(const std::string& name) { return std::string(TWebStore::Folder) + "/" + name; }

// The folder's files are in the module's memory: read and written whole,
// with the system's calls (no streams, whose locales the page would have to
// download).
std::string ReadText(const fs::path& file) {
  // At most 2 to the power 26 bytes (64 MiB) are accepted; when nothing can be read the text is
  // empty.
  bool opened = false;
  return ReadUpTo(file, std::size_t(1) << 26, opened).value_or(std::string());
}

// Written as every file of the player's is: whole, and never half.
void WriteText(const fs::path& file, const std::string& text) {
  const std::string why = ReplaceFile(file, text, fs::perms::owner_read | fs::perms::owner_write);
  if (!why.empty()) throw EInOutError("cannot write " + file.string() + ": " + why);
}

// Whatever is not a string counts as absent. That includes a Promise, so the storage's get must
// answer at once.
std::optional<std::string> Get(const val& storage, const std::string& key) {
  const val text = storage.call<val>("get", key);
  if (!text.isString()) return std::nullopt;
  return text.as<std::string>();
}

// A lock file means nothing outside this module's memory: it is not kept.
bool Mirrored(const fs::path& file) { return file.extension() != ".lock"; }

} // namespace

TWebStore::TWebStore(val storage) : storage_(std::move(storage)) {
  fs::create_directories(Folder);
  std::set<std::string> names;
  if (const auto index = Get(storage_, IndexKey)) {
    for (std::size_t at = 0; at < index->size();) {
      // A last name without a line break is still read: in "a\nbc" the second search finds
      // nothing, and the minimum sets the end to 4, giving "bc".
      const std::size_t end = std::min(index->find('\n', at), index->size());
      const std::string name = index->substr(at, end - at);
      // A name with a slash would point outside the flat folder, so it is skipped.
      if (!name.empty() && name.find('/') == std::string::npos) names.insert(name);
      at = end + 1;
    }
  }
  // The data file is looked for even when the index is missing or does not name it.
  names.insert(DataFile);
  for (const std::string& name : names)
    if (const auto text = Get(storage_, name)) {
      WriteText(Path(name), *text);
      // Noting the text here keeps the first Push from sending back what was just read.
      pushed_[name] = *text;
    }
  if (!fs::exists(Path(DataFile))) {
    // A new player: the hint is still to come when the shipped data file
    // says it comes at all.
    const int hint = Gyre::Store ? Settings::HINTENABLED.ReadClamped(*Gyre::Store) : 1;
    WriteText(Path(DataFile),
              TEncriptor::Encipher(
                  {TEncriptor::CheckText + "=" + TEncriptor::CheckText,
                   std::string(Settings::HINTENABLED.Entry) + "=" + std::to_string(hint)}));
  }
  // The order matters: folder_ is built on data_, which needs the file written above.
  data_ = std::make_unique<TEncriptor>(Path(DataFile), true);
  folder_ = std::make_unique<TPlayerFolder>(*data_, Folder);
}

void TWebStore::PullDataFile() {
  const auto text = Get(storage_, DataFile);
  if (!text || *text == pushed_[DataFile]) return;
  try {
    WriteText(Path(DataFile), *text);
    // Noted after the write succeeds, so a failed write is tried again at the next pull.
    pushed_[DataFile] = *text;
  } catch (const std::exception&) {
    // The data file as this tab last saw it stays: its save merges anyway.
  }
}

// The storage answers with a string to say why it failed; another kind of answer counts as
// success.
std::string TWebStore::Set(const std::string& key, const std::string& text) {
  const val answer = storage_.call<val>("set", key, text);
  return answer.isString() ? answer.as<std::string>() : std::string();
}

// The earlier reason wins: "full" and "locked" give "full", while an empty first gives "locked".
std::string TWebStore::Joined(const std::string& first, const std::string& second) {
  return first.empty() ? second : first;
}

std::string TWebStore::Push() {
  std::string failure;
  std::set<std::string> present;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(Folder, ec)) {
    if (!entry.is_regular_file() || !Mirrored(entry.path())) continue;
    const std::string name = entry.path().filename().string();
    present.insert(name);
    std::string text = ReadText(entry.path());
    auto kept = pushed_.find(name);
    // Unchanged files cost no storage call. A text the storage refused is not noted in pushed_, so
    // the next Push sends it again.
    if (kept != pushed_.end() && kept->second == text) continue;
    const std::string why = Set(name, text);
    if (why.empty())
      pushed_[name] = std::move(text);
    else
      failure = Joined(failure, why);
  }
  bool namesChanged = false;
  // Names whose file has gone from the folder are removed from storage too. erase returns the next
  // element, so the iterator moves on once in either branch.
  for (auto it = pushed_.begin(); it != pushed_.end();) {
    if (present.count(it->first)) {
      ++it;
      continue;
    }
    storage_.call<void>("remove", it->first);
    it = pushed_.erase(it);
    namesChanged = true;
  }
  // Built from pushed_, so the index leaves out a new file that the storage refused.
  std::string index;
  for (const auto& [name, text] : pushed_)
    index += name + "\n";
  if (namesChanged || Get(storage_, IndexKey).value_or("") != index)
    failure = Joined(failure, Set(IndexKey, index));
  return failure;
}

TPlayerStore::TRecorded TWebStore::RecordWin(int kind, int level, const TWin& win) {
  PullDataFile();
  TRecorded recorded = folder_->RecordWin(kind, level, win);
  recorded.Failure = Joined(recorded.Failure, Push());
  return recorded;
}

bool TWebStore::HintEnabled() {
  PullDataFile();
  return folder_->HintEnabled();
}

std::string TWebStore::HintShown() {
  PullDataFile();
  const std::string failure = folder_->HintShown();
  return Joined(failure, Push());
}

int TWebStore::Setting(const TSetting& setting) {
  PullDataFile();
  // The player's own value comes first, then the shipped file's when the player's has no such
  // entry, and the clamped default when reading throws.
  try {
    if (!data_->ReadString(setting.Entry).empty() || !Gyre::Store)
      return setting.ReadClamped(*data_);
    return setting.ReadClamped(*Gyre::Store);
  } catch (const std::exception&) {
    return std::clamp(setting.Default, setting.Min, setting.Max);
  }
}

std::string TWebStore::SetSetting(const TSetting& setting, int value) {
  // Clamped before writing: with a range of 0 to 1, a value of 5 is kept as 1.
  return ChangeDataFile(
      [&](TEncriptor& data) { setting.Write(data, std::clamp(value, setting.Min, setting.Max)); });
}

std::string TWebStore::ClearRecords() { return ChangeDataFile(::ClearRecords); }

std::string TWebStore::ChangeDataFile(const std::function<void(TEncriptor&)>& change) {
  PullDataFile();
  std::string failure;
  try {
    change(*data_);
    data_->Save(false);
  } catch (const std::exception& e) {
    failure = e.what();
  }
  // Push runs even after a failed change, so other differences in the folder still reach the
  // storage.
  return Joined(failure, Push());
}

std::vector<TWebStore::TPuzzleRecord> TWebStore::Records() {
  PullDataFile();
  std::vector<TPuzzleRecord> records;
  for (int kind = 1; kind <= KindCount; ++kind)
    for (int level = 1; level <= LevelCount; ++level)
      records.push_back({kind, level, ReadRecord(*data_, kind, level)});
  return records;
}

int TWebStore::Slot() const {
  // The keeper's game file is "<folder>/Unfinished-N.gyrandel".
  const std::string stem = fs::path(folder_->Keeper().GameFile()).stem().string();
  // With the prefix "Unfinished-", the stem "Unfinished-3" gives 3. No game file, or a tail that
  // is not a number, gives 0.
  const std::string prefix = TGameKeeper::Prefix;
  if (stem.compare(0, prefix.size(), prefix) != 0) return 0;
  int slot = 0;
  return TryStrToInt(stem.substr(prefix.size()), slot) ? slot : 0;
}

void TWebStore::MarkSlotsHeldElsewhere() {
  const auto lockOf = [](int slot) {
    return Path(TGameKeeper::Prefix + std::to_string(slot) + ".lock");
  };
  std::error_code ec;
  // Directories left from the last call go first, so a place another tab has since released is
  // free again. Real lock files are not directories and stay.
  for (const auto& entry : fs::directory_iterator(Folder, ec))
    if (entry.is_directory() && !Mirrored(entry.path())) fs::remove(entry.path(), ec);
  if (storage_["heldElsewhere"].isUndefined()) return;
  const val held = storage_.call<val>("heldElsewhere");
  const int n = held["length"].as<int>();
  for (int i = 0; i < n; ++i) {
    const int slot = held[i].as<int>();
    if (slot <= 0) continue;
    // A file under that name would stop the directory from being made, so it is cleared away
    // first.
    fs::remove(lockOf(slot), ec);
    fs::create_directory(lockOf(slot), ec);
  }
}

TPlayerStore::TClaimed TWebStore::ClaimGame(bool adopt) {
  // The marks must stand before the folder picks a place, or it could claim one that another tab
  // holds.
  MarkSlotsHeldElsewhere();
  TClaimed claimed = folder_->ClaimGame(adopt);
  claimed.Failure = Joined(claimed.Failure, Push());
  return claimed;
}

std::string TWebStore::KeepGame(const TSavedGame& game) {
  const std::string failure = folder_->KeepGame(game);
  return Joined(failure, Push());
}

std::string TWebStore::KeepChange(const TKeptChange& change) {
  const std::string failure = folder_->KeepChange(change);
  return Joined(failure, Push());
}

std::string TWebStore::ForgetGame() {
  const std::string failure = folder_->ForgetGame();
  return Joined(failure, Push());
}
