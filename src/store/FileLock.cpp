#include "store/FileLock.h"

#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

// The lock is taken on the file itself rather than on a lock file beside
// it: a lock file would stay in the folder for good (removing it again
// races with the next locker), could not be made in a read-only folder,
// and the program otherwise never adds a file to its folder. A flock dies
// with its process, so a save that was killed leaves no stale lock, and
// it is held per open file, so two stores in one process exclude each
// other as two processes do.
//
// A save replaces the file by renaming a new one over it, so the name then
// stands for another inode than the one a waiting process has locked. Once
// the lock is granted, the locker therefore checks that the name still
// leads to the inode it holds, and starts again on the new file if not.

namespace {

// Raises the error in errno, after closing `fd` when one is given.
[[noreturn]] void RaiseErrno(int fd = -1) {
  const int error = errno;
  if (fd >= 0) close(fd);
  throw std::system_error(error, std::generic_category());
}

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace

TFileLock::TFileLock(const std::string& fileName) {
  for (;;) {
    // Not blocking on open: a named pipe in the file's place would wait
    // for a writer for ever. Read access is enough for the lock, so a
    // read-only file can be locked and then refused with its own message.
    const int fd = open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
      if (errno == ENOENT) return;
      RaiseErrno();
    }
    int locked;
    do {
      locked = flock(fd, LOCK_EX);
    } while (locked != 0 && errno == EINTR);
    struct stat held {
    }, named{};
    if (locked != 0 || fstat(fd, &held) != 0) RaiseErrno(fd);
    if (stat(fileName.c_str(), &named) == 0) {
      if (SameFile(held, named)) {
        fd_ = fd;
        return;
      }
    } else if (errno != ENOENT) {
      RaiseErrno(fd);
    }
    // Replaced or removed while this process waited: look again.
    close(fd);
  }
}

TFileLock::~TFileLock() {
  if (fd_ >= 0) close(fd_); // closing the only descriptor releases the lock
}
