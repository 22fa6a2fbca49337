// The disk's calls on a POSIX host: open, read, write, pwrite,
// close, rename and unlink, each result checked and each errno turned into
// a HostError. Descriptors never leak into other programs (O_CLOEXEC).
#ifndef _WIN32

#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "common/disk_calls.h"

namespace vek::disk {
namespace {

// `creating`: the call makes a new entry, so a missing entry on the way
// is a missing directory.
HostError error_of(int error, bool creating = false) {
  switch (error) {
    case ENOENT: return creating ? HostError::kPathNotFound : HostError::kNotFound;
    case ENOTDIR: return HostError::kPathNotFound;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS: return HostError::kAccess;
    case ENAMETOOLONG: return HostError::kBadName;
    default: return HostError::kOther;
  }
}

// Opens, retrying a call that a signal interrupted.
int open_path(const std::filesystem::path& path, int flags, mode_t mode = 0) {
  int fd;
  do {
    fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NOCTTY, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

// Writes all of `bytes` at the file position, or at `offset` when it is
// not negative; 0 or the errno of the failure.
int write_fully(int fd, ByteView bytes, long offset = -1) {
  const char* at = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = offset < 0 ? ::write(fd, at, left)
                                 : ::pwrite(fd, at, left, static_cast<off_t>(offset));
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) return ENOSPC;
    at += n;
    left -= static_cast<size_t>(n);
    if (offset >= 0) offset += static_cast<long>(n);
  }
  return 0;
}

// Closes a file the run wrote: a failure is the file's (data may not
// have reached it).
int close_written(int fd) { return ::close(fd) == 0 ? 0 : errno; }

// Closes a file whose bytes the run already has, or one it gives up on:
// nothing depends on the close.
void close_quietly(int fd) { static_cast<void>(::close(fd)); }

// Eight letters or digits that another program cannot foresee.
std::string random_ending() {
  std::uint64_t value = 0;
  if (::getrandom(&value, sizeof value, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof value)) {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    value = fallback_bits(static_cast<std::uint64_t>(now.tv_nsec) ^
                          (static_cast<std::uint64_t>(now.tv_sec) << 30) ^
                          (static_cast<std::uint64_t>(::getpid()) << 48));
  }
  return name_ending(value);
}

class PosixOpenFile : public OpenFile {
 public:
  PosixOpenFile(int fd, std::filesystem::path path) : fd_(fd), path_(std::move(path)) {}
  ~PosixOpenFile() override {
    if (fd_ >= 0) close_quietly(fd_);
  }
  HostError write_at(long offset, ByteView bytes) override {
    if (fd_ < 0 || offset < 0) return HostError::kOther;
    const int error = write_fully(fd_, bytes, offset);
    return error ? error_of(error) : HostError::kNone;
  }
  HostError close() override {
    if (fd_ < 0) return HostError::kOther;
    const int error = close_written(fd_);
    fd_ = -1;
    return error ? error_of(error) : HostError::kNone;
  }
  // The name goes while the lock is still held, so that no other run can
  // take the file between the two.
  HostError remove_and_close() override {
    if (fd_ < 0) return HostError::kOther;
    const HostError removed = ::unlink(path_.c_str()) == 0 ? HostError::kNone : error_of(errno);
    close_quietly(fd_);
    fd_ = -1;
    return removed;
  }

 private:
  int fd_;
  std::filesystem::path path_;
};

// The lock of the patch file: 0 when held, or the errno of the failure.
// A file system that keeps no locks leaves the file unlocked.
int lock_exclusively(int fd, const std::function<void()>& waiting) {
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    if (errno == ENOLCK || errno == EOPNOTSUPP || errno == EINVAL) return 0;
    if (errno != EWOULDBLOCK) return errno;
    if (waiting) waiting();
    while (::flock(fd, LOCK_EX) != 0) {
      if (errno != EINTR) return errno;
    }
    return 0;
  }
  return 0;
}

bool same_inode(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

HostError read_file(const std::filesystem::path& path, Bytes& out) {
  if (holds_nul(path)) return HostError::kBadName;
  const int fd = open_path(path, O_RDONLY);
  if (fd < 0) return error_of(errno);
  struct stat status{};
  if (::fstat(fd, &status) != 0) {
    const int error = errno;
    close_quietly(fd);
    return error_of(error);
  }
  if (!S_ISREG(status.st_mode)) {
    close_quietly(fd);
    return HostError::kNotAFile;
  }
  Bytes bytes;
  if (status.st_size > 0) {
    bytes.reserve(static_cast<size_t>(status.st_size));
  }
  char buffer[1 << 16];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      close_quietly(fd);
      return error_of(error);
    }
    bytes.append(buffer, static_cast<size_t>(n));
  }
  close_quietly(fd);
  out = std::move(bytes);
  return HostError::kNone;
}

HostError write_file(const std::filesystem::path& path, ByteView bytes) {
  if (holds_nul(path)) return HostError::kBadName;
  const int fd = open_path(path, O_WRONLY | O_CREAT | O_TRUNC, 0666);
  if (fd < 0) return error_of(errno, true);
  if (const int error = write_fully(fd, bytes)) {
    close_quietly(fd);
    return error_of(error);
  }
  const int error = close_written(fd);
  return error ? error_of(error) : HostError::kNone;
}

HostError create_new_file(const std::filesystem::path& directory, const std::string& stem,
                          ByteView bytes, std::string& leaf) {
  if (holds_nul(directory) || holds_nul(stem)) return HostError::kBadName;
  const std::filesystem::path folder = directory.empty() ? std::filesystem::path(".") : directory;
  int fd = -1;
  std::string name;
  // O_EXCL fails on any entry already there, a link included: nothing
  // prepared under the name is ever written.
  for (int attempt = 0; fd < 0; ++attempt) {
    name = stem + ".vek-" + random_ending();
    fd = open_path(folder / name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0666);
    if (fd < 0 && (errno != EEXIST || attempt == 99)) return error_of(errno, true);
  }
  leaf = name;
  // No fsync: the run is as durable as a copy of the file, and the file
  // system orders a rename onto an existing name after the data.
  int error = write_fully(fd, bytes);
  if (error) {
    close_quietly(fd);
    return error_of(error);
  }
  error = close_written(fd);
  return error ? error_of(error) : HostError::kNone;
}

HostError open_locked_file(const std::filesystem::path& path,
                           const std::function<void()>& waiting, std::unique_ptr<OpenFile>& out) {
  if (holds_nul(path)) return HostError::kBadName;
  bool said = false;
  auto wait_once = [&] {
    if (!said && waiting) waiting();
    said = true;
  };
  // Each turn ends with the file locked and still named `path`, or starts
  // again: another run may have removed the file at its end, or something
  // not a regular file may lie at the name.
  for (int attempt = 0; attempt < 1000; ++attempt) {
    struct stat entry{};
    if (::lstat(path.c_str(), &entry) == 0) {
      if (S_ISDIR(entry.st_mode)) return HostError::kAccess;
      if (!S_ISREG(entry.st_mode)) {
        // A link, a device, a pipe: the name is the program's own, the
        // entry is removed (a link's target stays as it is).
        if (::unlink(path.c_str()) != 0 && errno != ENOENT) return error_of(errno);
        continue;
      }
    } else if (errno != ENOENT) {
      return error_of(errno);
    }
    int fd = open_path(path, O_RDWR | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0 && errno == ENOENT) {
      fd = open_path(path, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW, 0666);
      if (fd < 0 && errno == EEXIST) continue;  // another run made it first
      if (fd < 0) return error_of(errno, true);
    } else if (fd < 0) {
      if (errno == ELOOP || errno == ENXIO) continue;  // a link or a socket came since
      return error_of(errno);
    }
    struct stat opened{};
    if (::fstat(fd, &opened) != 0) {
      const int error = errno;
      close_quietly(fd);
      return error_of(error);
    }
    if (!S_ISREG(opened.st_mode)) {
      close_quietly(fd);
      continue;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
      const int error = errno;
      close_quietly(fd);
      return error_of(error);
    }
    if (const int error = lock_exclusively(fd, wait_once)) {
      close_quietly(fd);
      return error_of(error);
    }
    struct stat named{};
    const bool listed = ::lstat(path.c_str(), &named) == 0;
    if (listed && same_inode(named, opened)) {
      out = std::make_unique<PosixOpenFile>(fd, path);
      return HostError::kNone;
    }
    const int error = listed ? 0 : errno;
    close_quietly(fd);
    if (error != 0 && error != ENOENT) return error_of(error);
  }
  return HostError::kOther;
}

HostError rename_file(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (holds_nul(from) || holds_nul(to)) return HostError::kBadName;
  return ::rename(from.c_str(), to.c_str()) == 0 ? HostError::kNone : error_of(errno);
}

std::filesystem::file_status entry_status(const std::filesystem::path& path, bool follow_links,
                                          std::error_code& ec) {
  namespace fs = std::filesystem;
  if (holds_nul(path)) {
    ec = std::make_error_code(std::errc::no_such_file_or_directory);
    return fs::file_status(fs::file_type::not_found);
  }
  return follow_links ? fs::status(path, ec) : fs::symlink_status(path, ec);
}

bool same_entry(const std::filesystem::path& a, const std::filesystem::path& b,
                std::error_code& ec) {
  return std::filesystem::equivalent(a, b, ec);
}

HostError remove_file(const std::filesystem::path& path) {
  if (holds_nul(path)) return HostError::kBadName;
  // What the name leads to decides; a dangling link goes like a file.
  struct stat target{};
  if (::stat(path.c_str(), &target) == 0 && !S_ISREG(target.st_mode)) return HostError::kNotAFile;
  if (::unlink(path.c_str()) == 0) return HostError::kNone;
  return errno == ENAMETOOLONG ? HostError::kNotFound : error_of(errno);
}

}  // namespace vek::disk
#endif  // _WIN32
