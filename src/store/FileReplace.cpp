#include "store/FileReplace.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Flushes the file's content to the disk before the rename makes it the
// file: otherwise a power cut soon after may leave an empty file under
// the name.
bool SyncToDisk(const fs::path& file) {
  const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = fsync(fd) == 0;
  close(fd);
  return synced;
}

// Writes all of `content`, going on after a short write; false with errno
// set when the system refuses (the disk full, a size limit).
bool WriteAll(int fd, std::string_view content) {
  while (!content.empty()) {
    const ssize_t n = write(fd, content.data(), content.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    content.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

} // namespace

std::optional<std::string> ReadUpTo(const fs::path& file, std::size_t limit, bool& opened) {
  const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
  opened = fd >= 0;
  if (!opened) return std::nullopt;
  // Room for what the file holds now, and more as it comes: the size may
  // have changed since it was asked.
  struct stat st {};
  const std::size_t known = fstat(fd, &st) == 0 && st.st_size > 0 ? std::size_t(st.st_size) : 0;
  std::string content(std::min(limit, known + 4096), '\0');
  std::size_t got = 0;
  while (got < limit) {
    if (got == content.size()) content.resize(std::min(limit, content.size() * 2));
    const ssize_t n = read(fd, content.data() + got, content.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int error = errno;
      close(fd);
      errno = error;
      return std::nullopt;
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  close(fd);
  content.resize(got);
  return content;
}

std::string ReplaceFile(const fs::path& target, std::string_view content, fs::perms permissions) {
  const fs::path temp = target.string() + ".new";
  std::error_code ec;
  {
    const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return std::strerror(errno);
    const bool written = WriteAll(fd, content);
    if (close(fd) != 0 || !written) {
      fs::remove(temp, ec);
      return "the disk may be full";
    }
  }
  if (!SyncToDisk(temp)) {
    const std::string reason = std::strerror(errno);
    fs::remove(temp, ec);
    return reason;
  }
  fs::permissions(temp, permissions, ec);
  fs::rename(temp, target, ec);
  if (ec) {
    std::error_code ignored;
    fs::remove(temp, ignored);
    return ec.message();
  }
  return {};
}

bool ReadBoundedFile(const fs::path& file, std::size_t maxSize, std::string& content,
                     std::string& error, bool& tooLarge) {
  tooLarge = false;
  // A pipe or a device in the file's place would block or never end.
  std::error_code ec;
  const auto status = fs::status(file, ec);
  if (ec) return error = ec.message(), false;
  if (!fs::is_regular_file(status)) {
    error = fs::is_directory(status) ? "it is a folder, not a file" : "it is not a regular file";
    return false;
  }
  // Never more than one byte past the bound, whatever the size says: the
  // file may grow while it is read.
  bool opened = false;
  auto read = ReadUpTo(file, maxSize + 1, opened);
  if (!opened) return error = std::strerror(errno), false;
  if (!read) return error = "the system reported a read error", false;
  content = std::move(*read);
  if (content.size() > maxSize) {
    tooLarge = true;
    error = "it is too large";
    return false;
  }
  return true;
}
