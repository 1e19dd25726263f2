#include "store/GameKeeper.h"

#include "store/FileReplace.h"
#include "store/GameFile.h"
#include "store/GameJournal.h"
#include "text/WholeNumber.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <string_view>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view LockExtension = ".lock";
constexpr std::string_view GameExtension = ".gyrandel";
constexpr std::string_view JournalExtension = ".journal";

constexpr fs::perms PrivatePermissions = fs::perms::owner_read | fs::perms::owner_write;

// The journal grows to the size of the game file (and at least this) before
// the game is written whole again: writing it whole then costs no more than
// the appends since, so a change costs the same, on average, at any length
// of the game.
constexpr std::size_t SmallestJournal = 8192;
// The largest journal read: one that had grown as far as it may, and a
// line more.
constexpr std::size_t LargestJournal = MaxSavedGameSize + SmallestJournal + 256;

// The slot numbers that have a lock or a game file in the folder.
std::set<int> SlotsInFolder(const std::string& folder) {
  std::set<int> slots;
  std::error_code ec;
  for (fs::directory_iterator entry(folder, ec); !ec && entry != fs::directory_iterator();
       entry.increment(ec)) {
    const std::string name = entry->path().filename().string();
    const std::string_view prefix = TGameKeeper::Prefix;
    if (name.compare(0, prefix.size(), prefix) != 0) continue;
    // "Unfinished-" digits, then ".lock" or ".gyrandel".
    const std::string_view tail = std::string_view(name).substr(prefix.size());
    const std::size_t end = tail.find_first_not_of("0123456789");
    if (end == 0 || end == std::string_view::npos) continue;
    const std::string_view rest = tail.substr(end);
    const auto number = ParseWhole<int>(tail.substr(0, end));
    if (number && *number > 0 && *number < 100000 &&
        (rest == LockExtension || rest == GameExtension))
      slots.insert(*number);
  }
  return slots;
}

std::string SlotFile(const std::string& folder, int slot, std::string_view extension) {
  return (fs::path(folder) / (TGameKeeper::Prefix + std::to_string(slot) + std::string(extension)))
      .string();
}

// The slot's lock, taken without waiting; -1 when another copy holds it,
// or when it cannot be made (the reason then in `error`).
int TryLock(const std::string& folder, int slot, std::string& error) {
  const int fd = open(SlotFile(folder, slot, LockExtension).c_str(),
                      O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    error = std::strerror(errno);
    return -1;
  }
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno != EWOULDBLOCK) error = std::strerror(errno);
    close(fd);
    return -1;
  }
  return fd;
}

// When the slot's game was last written, in its game file or its journal;
// nothing when it has no game file.
std::optional<fs::file_time_type> LastWritten(const std::string& folder, int slot) {
  std::error_code ec;
  const auto game = fs::last_write_time(SlotFile(folder, slot, GameExtension), ec);
  if (ec) return std::nullopt;
  const auto journal = fs::last_write_time(SlotFile(folder, slot, JournalExtension), ec);
  return ec ? game : std::max(game, journal);
}

// Renames without replacing what is there; false with errno set when it
// could not (EEXIST: the name is taken).
bool RenameNew(const std::string& from, const std::string& to) {
#ifdef __EMSCRIPTEN__
  // The web build's file systems can neither rename without replacing nor
  // link. Nothing but this program writes in its folder there, so a name
  // found free stays free until the rename.
  if (access(to.c_str(), F_OK) == 0) {
    errno = EEXIST;
    return false;
  }
  return std::rename(from.c_str(), to.c_str()) == 0;
#else
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A file system that cannot rename so: a link refuses a taken name too.
  if (link(from.c_str(), to.c_str()) != 0) return false;
  unlink(from.c_str());
  return true;
#endif
}

// Writes the whole text, on and on through short writes, and on to the disk.
std::string AppendSynced(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = write(fd, text.data(), text.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return written < 0 ? std::strerror(errno) : "the disk may be full";
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  if (fdatasync(fd) != 0) return std::strerror(errno);
  return {};
}

} // namespace

TGameKeeper::TGameKeeper(std::string folder) : folder_(std::move(folder)) {}

TGameKeeper::~TGameKeeper() { Release(); }

void TGameKeeper::Release() {
  CloseJournal();
  kept_.reset();
  if (lockFd_ >= 0) close(lockFd_);
  lockFd_ = -1;
  slot_ = 0;
  claimFailure_.clear();
}

void TGameKeeper::CloseJournal() {
  if (journalFd_ >= 0) close(journalFd_);
  journalFd_ = -1;
}

std::string TGameKeeper::GameFile() const {
  return Claimed() ? SlotFile(folder_, slot_, GameExtension) : std::string();
}

std::string TGameKeeper::JournalFile() const {
  return Claimed() ? SlotFile(folder_, slot_, JournalExtension) : std::string();
}

std::string TGameKeeper::Unavailable() const { return claimFailure_; }

TPlayerStore::TClaimed TGameKeeper::ClaimGame(bool adopt) {
  Release();
  TPlayerStore::TClaimed claimed;
  const std::set<int> slots = SlotsInFolder(folder_);
  std::string error;
  // The free slots holding games, newest first, for adopting; or the first
  // free slot without a game.
  struct Found {
    int slot;
    int fd;
    fs::file_time_type written;
  };
  std::optional<Found> best;
  int freeSlot = 0, freeFd = -1;
  for (int slot : slots) {
    const int fd = TryLock(folder_, slot, error);
    if (fd < 0) continue;
    const auto written = LastWritten(folder_, slot);
    if (adopt && written && (!best || *written > best->written)) {
      if (best) close(best->fd);
      best = Found{slot, fd, *written};
    } else if (!written && freeFd < 0) {
      freeSlot = slot;
      freeFd = fd;
    } else {
      close(fd);
    }
  }
  if (best) {
    slot_ = best->slot;
    lockFd_ = best->fd;
    if (BringBack(claimed)) {
      if (freeFd >= 0) close(freeFd);
      return claimed;
    }
    // Neither read nor put aside: it stays for a later start, and this
    // copy keeps its game elsewhere.
    close(lockFd_);
    lockFd_ = -1;
    slot_ = 0;
  }
  if (freeFd < 0) {
    // Every slot is held or has a game waiting: a new one, after the others.
    const int first = slots.empty() ? 1 : *slots.rbegin() + 1;
    for (int slot = first; slot < first + 64 && freeFd < 0; ++slot) {
      freeFd = TryLock(folder_, slot, error);
      freeSlot = slot;
    }
  }
  if (freeFd >= 0) {
    slot_ = freeSlot;
    lockFd_ = freeFd;
  } else {
    claimFailure_ = error.empty() ? "every place for a game is taken" : error;
    claimed.Failure = claimFailure_;
  }
  return claimed;
}

bool TGameKeeper::BringBack(TPlayerStore::TClaimed& claimed) {
  std::string gameText;
  auto read = ReadSavedGameFile(GameFile(), &gameText);
  auto* game = std::get_if<TSavedGame>(&read);
  if (!game) return PutAside(ReadFailureText(read), claimed);

  std::string journal, error;
  bool tooLarge = false;
  std::error_code ec;
  const bool hasJournal = fs::exists(JournalFile(), ec);
  if (hasJournal && !ReadBoundedFile(JournalFile(), LargestJournal, journal, error, tooLarge))
    return PutAside(tooLarge ? SavedGameFaultText({TSavedGameFault::TooLarge, 0, {}})
                             : ReadFailureText(TFileReadError{error}),
                    claimed);
  const TJournalRead changes = ReadJournal(journal, gameText);
  kept_.emplace(*game);
  if (!changes.Changes.empty()) {
    for (const TKeptChange& change : changes.Changes)
      if (!kept_->Apply(change)) break;
    // The game the changes made is checked whole, as a file opened is.
    auto replayed = ReadSavedGame(WriteSavedGame(kept_->Game()));
    if (const auto* fault = std::get_if<TSavedGameError>(&replayed)) {
      kept_.reset();
      return PutAside(SavedGameFaultText(*fault), claimed);
    }
    *game = std::get<TSavedGame>(std::move(replayed));
  }
  claimed.Game = std::move(*game);
  // A journal that follows this game and ends whole takes the next change;
  // any other is begun anew when the next change comes.
  if (hasJournal && changes.Follows && !changes.Damaged) {
    journalFd_ = open(JournalFile().c_str(), O_WRONLY | O_APPEND | O_CLOEXEC | O_NOFOLLOW);
    gameSize_ = gameText.size();
    journalSize_ = journal.size();
  }
  return true;
}

bool TGameKeeper::PutAside(const std::string& reason, TPlayerStore::TClaimed& claimed) {
  const std::string stem = (fs::path(folder_) / (Prefix + std::to_string(slot_))).string();
  // The first number whose names are free: an earlier game put aside is
  // never overwritten.
  for (int n = 1; n < 10000; ++n) {
    const std::string aside = stem + "-unread-" + std::to_string(n);
    std::error_code ec;
    if (fs::exists(aside + std::string(JournalExtension), ec)) continue;
    if (!RenameNew(GameFile(), aside + std::string(GameExtension))) {
      if (errno == EEXIST) continue;
      return false;
    }
    // The journal goes with its game; without one, nothing is moved.
    RenameNew(JournalFile(), aside + std::string(JournalExtension));
    claimed.PutAside = aside + std::string(GameExtension);
    claimed.PutAsideReason = reason;
    return true;
  }
  return false;
}

std::string TGameKeeper::KeepGame(const TSavedGame& game) {
  if (const std::string failure = Unavailable(); !failure.empty()) return failure;
  // Nothing is kept before a place was asked for (a window of a test).
  if (!Claimed()) return {};
  kept_.emplace(game);
  return WriteWhole(WriteSavedGame(game));
}

std::string TGameKeeper::KeepChange(const TKeptChange& change) {
  if (const std::string failure = Unavailable(); !failure.empty()) return failure;
  // Nothing is kept before a place was asked for (a window of a test).
  if (!Claimed()) return {};
  if (!kept_) return "no game is kept to change";
  if (!kept_->Apply(change)) return "the change does not follow the game kept";
  const std::string line = JournalLine(change);
  if (journalFd_ < 0 || journalSize_ + line.size() > std::max(gameSize_, SmallestJournal))
    return WriteWhole(WriteSavedGame(kept_->Game()));
  const std::string failure = AppendSynced(journalFd_, line);
  // The line may be on the disk in part: the next change writes all whole
  // rather than append after it.
  if (!failure.empty()) CloseJournal();
  journalSize_ += line.size();
  return failure;
}

std::string TGameKeeper::WriteWhole(const std::string& text) {
  CloseJournal();
  // The game first, then the journal that names it: a journal left from
  // before, should the second write not happen, names another game and is
  // not applied to this one.
  std::string failure = WriteSavedGameText(GameFile(), text, PrivatePermissions);
  if (!failure.empty()) return failure;
  const std::string header = JournalHeader(text);
  failure = ReplaceFile(JournalFile(), header, PrivatePermissions);
  if (!failure.empty()) return failure;
  journalFd_ = open(JournalFile().c_str(), O_WRONLY | O_APPEND | O_CLOEXEC | O_NOFOLLOW);
  if (journalFd_ < 0) return std::strerror(errno);
  gameSize_ = text.size();
  journalSize_ = header.size();
  return {};
}

std::string TGameKeeper::ForgetGame() {
  if (const std::string failure = Unavailable(); !failure.empty()) return failure;
  // Nothing is kept before a place was asked for (a window of a test).
  if (!Claimed()) return {};
  kept_.reset();
  CloseJournal();
  // The game file first: without it the slot holds no game, whatever is
  // left of the journal.
  std::error_code ec;
  fs::remove(GameFile(), ec);
  if (ec) return ec.message();
  fs::remove(JournalFile(), ec);
  return ec ? ec.message() : std::string();
}
