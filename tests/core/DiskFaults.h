#pragma once
// Disks that fail for the tests: a full disk and a read-only folder, each
// on a small disk of its own where the process may mount one (a mount
// namespace of its own, so nothing outlives the test), or the nearest
// stand-in where it may not.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <string>

namespace testdata {

namespace fs = std::filesystem;

// Mounts a tiny tmpfs over the folder, in a mount namespace of this process
// only, so that nothing outlives the test even if it dies. Answers false
// without the right to mount.
inline bool MountSmallDisk(const fs::path& folder) {
  fs::create_directories(folder);
  return unshare(CLONE_NEWNS) == 0 &&
         mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
         mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k") == 0;
}

// A disk that fills up: a small disk of its own. Without the right to
// mount, the file size limit stands in for the full disk: writing past it
// fails just the same.
class FullDisk {
public:
  explicit FullDisk(const fs::path& folder) : folder_(folder) { mounted_ = MountSmallDisk(folder); }
  ~FullDisk() {
    Free();
    if (mounted_) umount2(folder_.c_str(), MNT_DETACH);
  }
  bool Mounted() const { return mounted_; }

  // Takes every free byte (or sets the limit below the next write).
  void Fill() {
    if (!mounted_) {
      getrlimit(RLIMIT_FSIZE, &saved_);
      oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
      rlimit small = saved_;
      small.rlim_cur = 1024;
      limited_ = setrlimit(RLIMIT_FSIZE, &small) == 0;
      return;
    }
    const std::string chunk(1024, 'x');
    const int fd = open((folder_ / "filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    while (write(fd, chunk.data(), chunk.size()) > 0) {
    }
    EXPECT_EQ(errno, ENOSPC);
    close(fd);
  }
  void Free() {
    if (limited_) {
      setrlimit(RLIMIT_FSIZE, &saved_);
      std::signal(SIGXFSZ, oldHandler_);
      limited_ = false;
    }
    std::error_code ignored;
    fs::remove(folder_ / "filler", ignored);
  }

private:
  fs::path folder_;
  bool mounted_ = false;
  bool limited_ = false;
  rlimit saved_{};
  void (*oldHandler_)(int) = SIG_DFL;
};

// A folder the program may not write in, though the data file in it is
// writable: a small disk of its own, made read-only once the file is on
// it. Without the right to mount, taking the folder's write permission
// does the same for a user other than root.
class ReadOnlyFolder {
public:
  explicit ReadOnlyFolder(const fs::path& folder) : folder_(folder) {
    mounted_ = MountSmallDisk(folder);
  }
  ~ReadOnlyFolder() {
    if (mounted_) umount2(folder_.c_str(), MNT_DETACH);
  }
  // Root writes in a folder whatever its permissions say.
  bool Possible() const { return mounted_ || geteuid() != 0; }
  void Seal() {
    if (mounted_)
      ASSERT_EQ(mount(nullptr, folder_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0);
    else
      fs::permissions(folder_, fs::perms::owner_write, fs::perm_options::remove);
  }
  // The system's reason, as the message gives it.
  std::string Reason() const { return mounted_ ? "read-only file system" : "permission denied"; }

private:
  fs::path folder_;
  bool mounted_ = false;
};

} // namespace testdata
