#pragma once
// An exclusive lock on an existing file, held for the life of the object,
// so that two processes (or two stores in one process) that replace the
// file never do so at the same time.
#include <string>

class TFileLock {
public:
  // Waits until this process holds the lock on the file now at `fileName`.
  // A file that does not exist is not created: the lock then holds nothing
  // and Exists() answers false. Other failures raise std::system_error.
  explicit TFileLock(const std::string& fileName);
  ~TFileLock();
  TFileLock(const TFileLock&) = delete;
  TFileLock& operator=(const TFileLock&) = delete;

  bool Exists() const { return fd_ >= 0; }

private:
  int fd_ = -1;
};
