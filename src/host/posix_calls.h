// The calls that the POSIX files of the disk make (disk_calls_posix.cc,
// disk_entries_posix.cc, disk_replace_posix.cc; the longer ones in
// posix_calls.cc): an errno as a HostError, and the calls made again when a
// signal interrupts them.
#ifndef VEK_HOST_POSIX_CALLS_H_
#define VEK_HOST_POSIX_CALLS_H_
#ifndef _WIN32

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "common/bytes.h"

#include "host/host_files.h"
#include "host/host_process.h"

namespace vek::disk {

// `creating`: the call makes a new entry, so a missing entry on the way
// is a missing directory.
inline HostError error_of(int error, bool creating = false) {
  switch (error) {
    case ENOENT: return creating ? HostError::kPathNotFound : HostError::kNotFound;
    case ENOTDIR: return HostError::kPathNotFound;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS: return HostError::kAccess;
    case ENAMETOOLONG: return HostError::kBadName;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return HostError::kDiskFull;
    default: return HostError::kOther;
  }
}

// A call that a signal interrupted is made again, unless the signal asks
// the program to end.
inline bool again() { return errno == EINTR && interruption() == 0; }

inline int open_path(const std::filesystem::path& path, int flags, mode_t mode = 0) {
  int fd;
  do {
    fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NOCTTY, mode);
  } while (fd < 0 && again());
  return fd;
}

inline int status_of(int fd, struct stat& status) {
  int r;
  do {
    r = ::fstat(fd, &status);
  } while (r != 0 && again());
  return r;
}

inline int status_at(const std::filesystem::path& path, bool follow, struct stat& status) {
  int r;
  do {
    r = follow ? ::stat(path.c_str(), &status) : ::lstat(path.c_str(), &status);
  } while (r != 0 && again());
  return r;
}

// Writes all of `bytes` at the file position, or at `offset` when it is
// not negative; 0 or the errno of the failure.
int write_fully(int fd, ByteView bytes, long offset = -1);
// Writes all of the pieces, one after the other, at the file position.
int write_fully(int fd, BytePieces pieces);

// Closes a file the run wrote: 0 or the errno of the failure (data may not
// have reached it).
int close_written(int fd);

// Closes a file whose bytes the run already has, or one it gives up on.
void close_quietly(int fd);

// Eight letters or digits that another program cannot foresee.
std::string random_ending();

// The file's bytes reach the device (unless flushing is off): 0 or the
// errno of the failure.
int flush_file(int fd);
// The folder of `path` is flushed, so that an entry made, renamed or
// removed there stays so.
int flush_folder_of(const std::filesystem::path& path);

}  // namespace vek::disk

#endif  // _WIN32
#endif  // VEK_HOST_POSIX_CALLS_H_
