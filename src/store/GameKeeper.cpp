#include "store/GameKeeper.h"

#include "store/FileReplace.h"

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

// The slot numbers that have a lock or a game file in the folder.
std::set<int> SlotsInFolder(const std::string& folder) {
  std::set<int> slots;
  std::error_code ec;
  for (fs::directory_iterator entry(folder, ec); !ec && entry != fs::directory_iterator();
       entry.increment(ec)) {
    const std::string name = entry->path().filename().string();
    const std::string_view prefix = TGameKeeper::Prefix;
    if (name.compare(0, prefix.size(), prefix) != 0) continue;
    std::size_t end = prefix.size();
    int number = 0;
    while (end < name.size() && name[end] >= '0' && name[end] <= '9' && number < 100000)
      number = number * 10 + (name[end++] - '0');
    const std::string_view rest = std::string_view(name).substr(end);
    if (end > prefix.size() && number > 0 && (rest == LockExtension || rest == GameExtension))
      slots.insert(number);
  }
  return slots;
}

std::string SlotFile(const std::string& folder, int slot, std::string_view extension) {
  return (fs::path(folder) / (TGameKeeper::Prefix + std::to_string(slot) + std::string(extension)))
      .string();
}

// The slot's lock, taken without waiting; -1 when another copy holds it or
// it cannot be made.
int TryLock(const std::string& folder, int slot) {
  const int fd = open(SlotFile(folder, slot, LockExtension).c_str(),
                      O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return -1;
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

bool ReadGame(const std::string& file, std::string& text) {
  std::string error;
  bool tooLarge = false;
  // A game file far larger than any game is no game; it is left alone.
  return ReadBoundedFile(file, 4u << 20, text, error, tooLarge);
}

} // namespace

TGameKeeper::TGameKeeper(std::string folder) : folder_(std::move(folder)) {}

TGameKeeper::~TGameKeeper() { Release(); }

void TGameKeeper::Release() {
  if (lockFd_ >= 0) close(lockFd_);
  lockFd_ = -1;
  slot_ = 0;
}

std::optional<std::string> TGameKeeper::Claim(bool adopt) {
  Release();
  const std::set<int> slots = SlotsInFolder(folder_);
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
    const int fd = TryLock(folder_, slot);
    if (fd < 0) continue;
    std::error_code ec;
    const auto written = fs::last_write_time(SlotFile(folder_, slot, GameExtension), ec);
    const bool hasGame = !ec;
    if (adopt && hasGame && (!best || written > best->written)) {
      if (best) close(best->fd);
      best = Found{slot, fd, written};
    } else if (!hasGame && freeFd < 0) {
      freeSlot = slot;
      freeFd = fd;
    } else {
      close(fd);
    }
  }
  if (best) {
    if (freeFd >= 0) close(freeFd);
    std::string text;
    slot_ = best->slot;
    lockFd_ = best->fd;
    if (ReadGame(GameFile(), text)) return text;
    return std::nullopt;
  }
  if (freeFd < 0) {
    // Every slot is held or has a game waiting: a new one, after the others.
    const int first = slots.empty() ? 1 : *slots.rbegin() + 1;
    for (int slot = first; slot < first + 64 && freeFd < 0; ++slot) {
      freeFd = TryLock(folder_, slot);
      freeSlot = slot;
    }
  }
  if (freeFd >= 0) {
    slot_ = freeSlot;
    lockFd_ = freeFd;
  }
  return std::nullopt;
}

std::string TGameKeeper::GameFile() const {
  return Claimed() ? SlotFile(folder_, slot_, GameExtension) : std::string();
}

std::string TGameKeeper::Keep(const std::string& text) {
  if (!Claimed()) return {};
  return ReplaceFile(GameFile(), text, fs::perms::owner_read | fs::perms::owner_write);
}

void TGameKeeper::Forget() {
  if (!Claimed()) return;
  std::error_code ec;
  fs::remove(GameFile(), ec);
}

void TGameKeeper::PutAside() {
  if (!Claimed()) return;
  std::error_code ec;
  fs::rename(GameFile(), GameFile() + ".unread", ec);
}
