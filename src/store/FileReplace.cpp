#include "store/FileReplace.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

#include <fcntl.h>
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

} // namespace

std::string ReplaceFile(const fs::path& target, std::string_view content, fs::perms permissions) {
  const fs::path temp = target.string() + ".new";
  std::error_code ec;
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return std::strerror(errno);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    out.flush();
    if (!out) {
      out.close();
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
  std::ifstream in(file, std::ios::binary);
  if (!in) return error = std::strerror(errno), false;
  // Never more than one byte past the bound, whatever the size says: the
  // file may grow while it is read.
  content.assign(maxSize + 1, '\0');
  in.read(content.data(), static_cast<std::streamsize>(content.size()));
  if (in.bad()) return error = "the system reported a read error", false;
  content.resize(static_cast<std::size_t>(in.gcount()));
  if (content.size() > maxSize) {
    tooLarge = true;
    error = "it is too large";
    return false;
  }
  return true;
}
