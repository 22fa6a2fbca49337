// The calls that the POSIX files of the disk share: writing all of some
// bytes, closing, flushing, and the unguessable endings of new names.
#ifndef _WIN32

#include <fcntl.h>
#include <sys/random.h>
#include <sys/uio.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <vector>

#include "host/disk_calls.h"
#include "host/posix_calls.h"

namespace vek::disk {

int write_fully(int fd, ByteView bytes, long offset) {
  const char* at = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = offset < 0 ? ::write(fd, at, left)
                                 : ::pwrite(fd, at, left, static_cast<off_t>(offset));
    if (n < 0) {
      if (again()) continue;
      return errno;
    }
    if (n == 0) return ENOSPC;
    at += n;
    left -= static_cast<size_t>(n);
    if (offset >= 0) offset += static_cast<long>(n);
  }
  return 0;
}

#ifndef IOV_MAX
#define IOV_MAX 16  // the fewest pieces a POSIX host takes in one call
#endif

int write_fully(int fd, BytePieces pieces) {
  std::vector<iovec> left;
  left.reserve(pieces.size());
  for (const ByteView piece : pieces) {
    if (!piece.empty()) left.push_back({const_cast<char*>(piece.data()), piece.size()});
  }
  for (size_t at = 0; at < left.size();) {
    const int count = static_cast<int>(std::min<size_t>(left.size() - at, IOV_MAX));
    const ssize_t n = ::writev(fd, left.data() + at, count);
    if (n < 0) {
      if (again()) continue;
      return errno;
    }
    if (n == 0) return ENOSPC;
    // Past the pieces written whole, into the one written in part.
    size_t done = static_cast<size_t>(n);
    while (at < left.size() && done >= left[at].iov_len) done -= left[at++].iov_len;
    if (done > 0) {
      left[at].iov_base = static_cast<char*>(left[at].iov_base) + done;
      left[at].iov_len -= done;
    }
  }
  return 0;
}

// Closes a file the run wrote: a failure is the file's (data may not
// have reached it). A signal during the close leaves the descriptor
// closed on the hosts this runs on; it is never closed twice.
int close_written(int fd) { return ::close(fd) == 0 || errno == EINTR ? 0 : errno; }

// Closes a file whose bytes the run already has, or one it gives up on:
// nothing depends on the close.
void close_quietly(int fd) { static_cast<void>(::close(fd)); }

std::string random_ending() {
  std::uint64_t value = 0;
  ssize_t n;
  do {
    n = ::getrandom(&value, sizeof value, GRND_NONBLOCK);
  } while (n < 0 && again());
  if (n != static_cast<ssize_t>(sizeof value)) {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    value = fallback_bits(static_cast<std::uint64_t>(now.tv_nsec) ^
                          (static_cast<std::uint64_t>(now.tv_sec) << 30) ^
                          (static_cast<std::uint64_t>(::getpid()) << 48));
  }
  return name_ending(value);
}

int flush_file(int fd) {
  if (!flushing()) return 0;
  int r;
  do {
    r = ::fsync(fd);
  } while (r != 0 && again());
  // A file system that keeps nothing to flush (EINVAL, EROFS) has it
  // where it is.
  return r == 0 || errno == EINVAL || errno == EROFS ? 0 : errno;
}

int flush_folder_of(const std::filesystem::path& path) {
  if (!flushing()) return 0;
  const int fd = open_path(folder_or_current(folder_of(path)), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return errno;
  const int error = flush_file(fd);
  close_quietly(fd);
  return error;
}

}  // namespace vek::disk
#endif  // _WIN32
