// The C library of the WebAssembly build declares mount, umount2 and
// unshare but has none: a program there has no mount namespace. The disk
// fault tests ask for one to mount a tiny disk; here they are told no, as
// a process without the right to mount is, and take their other way.
#include <cerrno>

#include <sched.h>
#include <sys/mount.h>

extern "C" {

int mount(const char*, const char*, const char*, unsigned long, const void*) {
  errno = EPERM;
  return -1;
}

int umount2(const char*, int) {
  errno = EINVAL;
  return -1;
}

int unshare(int) {
  errno = EPERM;
  return -1;
}
}
