// The disk's calls on a POSIX host for files: open, read, write, pwrite,
// close, rename and unlink, each result checked and each errno turned into
// a HostError. Descriptors never leak into other programs (O_CLOEXEC).
#ifndef _WIN32

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>

#include "host/disk_calls.h"
#include "host/host_process.h"
#include "host/posix_calls.h"

namespace vek::disk {

namespace {

int set_flags(int fd, int flags) {
  int r;
  do {
    r = ::fcntl(fd, F_SETFL, flags);
  } while (r != 0 && again());
  return r;
}

int unlink_path(const std::filesystem::path& path) {
  int r;
  do {
    r = ::unlink(path.c_str());
  } while (r != 0 && again());
  return r;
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
  HostError flush() override {
    if (fd_ < 0) return HostError::kOther;
    int error = flush_file(fd_);
    if (error == 0) error = flush_folder_of(path_);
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
    const HostError removed = unlink_path(path_) == 0 ? HostError::kNone : error_of(errno);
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
int lock_exclusively(int fd, const std::function<void()>& waiting,
                     const std::function<void()>& unlocked) {
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (again()) continue;
    if (errno == ENOLCK || errno == EOPNOTSUPP || errno == EINVAL || errno == ENOSYS) {
      if (unlocked) unlocked();
      return 0;
    }
    if (errno != EWOULDBLOCK) return errno;
    if (waiting) waiting();
    int r;
    do {
      r = interruption() == 0 ? ::flock(fd, LOCK_EX) : (errno = EINTR, -1);
    } while (r != 0 && again());
    return r == 0 ? 0 : errno;
  }
  return 0;
}

bool same_inode(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// A regular file that nobody else can have prepared for the run: one link
// (a second name would be written through) and the run's own user.
bool is_own_file(const struct stat& status) {
  return S_ISREG(status.st_mode) && status.st_nlink == 1 && status.st_uid == ::geteuid();
}

// A pipe at the name opens at once when something reads it (and is
// refused otherwise); the file is then written as any other.
int open_for_writing(const std::filesystem::path& path) {
  const int fd = open_path(path, O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK, 0666);
  if (fd < 0) return fd;
  if (set_flags(fd, 0) != 0) {
    const int error = errno;
    close_quietly(fd);
    errno = error;
    return -1;
  }
  return fd;
}

}  // namespace

HostError read_file(const std::filesystem::path& path, Bytes& out, size_t limit) {
  if (holds_nul(path)) return HostError::kBadName;
  // Without waiting: a pipe or a device opens at once and is refused.
  const int fd = open_path(path, O_RDONLY | O_NONBLOCK);
  if (fd < 0) return errno == ENXIO ? HostError::kNotAFile : error_of(errno);
  struct stat status{};
  if (status_of(fd, status) != 0) {
    const int error = errno;
    close_quietly(fd);
    return error_of(error);
  }
  if (!S_ISREG(status.st_mode)) {
    close_quietly(fd);
    return HostError::kNotAFile;
  }
  const size_t most = limit == kWholeFile ? limit : limit + 1;
  const size_t size = std::min(static_cast<size_t>(std::max<off_t>(status.st_size, 0)), most);
  Bytes bytes;
  // One byte more than the size finds the end, or a file that grew.
  bytes.resize(size < most ? size + 1 : size);
  size_t have = 0;
  // The size is what the file holds when it is opened; a file that grows
  // meanwhile is read as it was (one that shrinks, as far as it goes).
  while (have < most && (have < size || size == 0)) {
    if (have == bytes.size()) bytes.resize(std::min(most, std::max<size_t>(have * 2, 1 << 16)));
    const ssize_t n = ::read(fd, bytes.data() + have, bytes.size() - have);
    if (n == 0) break;
    if (n < 0) {
      if (again()) continue;
      const int error = errno;
      close_quietly(fd);
      return error_of(error);
    }
    have += static_cast<size_t>(n);
  }
  close_quietly(fd);
  bytes.resize(have);
  out = std::move(bytes);
  return HostError::kNone;
}

HostError write_file(const std::filesystem::path& path, ByteView bytes) {
  if (holds_nul(path)) return HostError::kBadName;
  const int fd = open_for_writing(path);
  if (fd < 0) return errno == ENXIO ? HostError::kNotAFile : error_of(errno, true);
  if (const int error = write_fully(fd, bytes)) {
    close_quietly(fd);
    return error_of(error);
  }
  const int error = close_written(fd);
  return error ? error_of(error) : HostError::kNone;
}

HostError open_written_file(const std::filesystem::path& path, std::unique_ptr<OpenFile>& out) {
  if (holds_nul(path)) return HostError::kBadName;
  const int fd = open_for_writing(path);
  if (fd < 0) return errno == ENXIO ? HostError::kBadName : error_of(errno, true);
  out = std::make_unique<PosixOpenFile>(fd, path);
  return HostError::kNone;
}

HostError create_new_file(const std::filesystem::path& directory, const std::string& stem,
                          ByteView bytes, std::string& leaf) {
  if (holds_nul(directory) || holds_nul(stem)) return HostError::kBadName;
  const std::filesystem::path folder = folder_or_current(directory);
  int fd = -1;
  std::string name;
  // O_EXCL fails on any entry already there, a link included: nothing
  // prepared under the name is ever written.
  for (int attempt = 0; fd < 0; ++attempt) {
    name = temporary_name(stem, random_ending());
    fd = open_path(folder / name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0666);
    if (fd < 0 && (errno != EEXIST || attempt == 99)) return error_of(errno, true);
  }
  leaf = name;
  guard_temporary((folder / name).lexically_normal().string());
  // The bytes reach the device before the file can be renamed onto a name.
  int error = write_fully(fd, bytes);
  if (error == 0) error = flush_file(fd);
  if (error) {
    close_quietly(fd);
    return error_of(error);
  }
  error = close_written(fd);
  return error ? error_of(error) : HostError::kNone;
}

namespace {

// How one turn of opening the patch file went.
enum class Turn { kDone, kAgain };

// Clears the name for a turn: something that is not the run's own file is
// removed (what a link or another name leads to stays as it is); a folder
// is no file to open. `missing` tells that nothing was there.
HostError clear_name(const std::filesystem::path& path, Turn& turn, bool& missing) {
  struct stat entry{};
  turn = Turn::kDone;
  missing = false;
  if (status_at(path, false, entry) == 0) {
    if (S_ISDIR(entry.st_mode)) return HostError::kAccess;
    if (!is_own_file(entry)) {
      // A link, a device, a pipe, a file with a second name or of
      // another user: the name is the program's own.
      if (unlink_path(path) != 0 && errno != ENOENT) return error_of(errno);
      turn = Turn::kAgain;
    }
  } else if (errno == ENOENT) {
    missing = true;
  } else {
    return error_of(errno);
  }
  return HostError::kNone;
}

// Opens the file at `path`, or creates it when it is missing (at once when
// the name was `missing`), as the run's own regular file in blocking mode.
HostError open_own(const std::filesystem::path& path, bool missing, int& fd, struct stat& opened,
                   Turn& turn) {
  turn = Turn::kAgain;
  fd = missing ? -1 : open_path(path, O_RDWR | O_NOFOLLOW | O_NONBLOCK);
  // A file made here is new and regular: no open of it waits.
  const bool made = fd < 0 && (missing || errno == ENOENT);
  if (made) {
    fd = open_path(path, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW, 0666);
    if (fd < 0 && errno == EEXIST) return HostError::kNone;  // another run made it first
    if (fd < 0) return error_of(errno, true);
  } else if (fd < 0) {
    if (errno == ELOOP || errno == ENXIO) return HostError::kNone;  // a link or a socket came since
    return error_of(errno);
  }
  if (status_of(fd, opened) != 0) {
    const int error = errno;
    close_quietly(fd);
    return error_of(error);
  }
  if (!is_own_file(opened)) {
    close_quietly(fd);
    return HostError::kNone;
  }
  if (!made && set_flags(fd, 0) != 0) {
    const int error = errno;
    close_quietly(fd);
    return error_of(error);
  }
  turn = Turn::kDone;
  return HostError::kNone;
}

}  // namespace

HostError open_locked_file(const std::filesystem::path& path,
                           const std::function<void()>& waiting, std::unique_ptr<OpenFile>& out,
                           const std::function<void()>& unlocked) {
  if (holds_nul(path)) return HostError::kBadName;
  bool said = false;
  auto wait_once = [&] {
    if (!said && waiting) waiting();
    said = true;
  };
  // Each turn ends with the file locked and still named `path`, or starts
  // again: another run may have removed the file at its end, or something
  // that is not the run's own file may lie at the name.
  for (int attempt = 0; attempt < 1000; ++attempt) {
    Turn turn = Turn::kDone;
    bool missing = false;
    if (const HostError e = clear_name(path, turn, missing); e != HostError::kNone) return e;
    if (turn == Turn::kAgain) continue;
    int fd = -1;
    struct stat opened{};
    if (const HostError e = open_own(path, missing, fd, opened, turn); e != HostError::kNone) {
      return e;
    }
    if (turn == Turn::kAgain) continue;
    if (const int error = lock_exclusively(fd, wait_once, unlocked)) {
      close_quietly(fd);
      return error_of(error);
    }
    struct stat named{};
    const bool listed = status_at(path, false, named) == 0;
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
  int r;
  do {
    r = ::rename(from.c_str(), to.c_str());
  } while (r != 0 && again());
  if (r != 0) return error_of(errno);
  release_temporary(from.lexically_normal().string());
  return HostError::kNone;
}

HostError remove_file(const std::filesystem::path& path) {
  if (holds_nul(path)) return HostError::kBadName;
  // What the name leads to decides; a dangling link goes like a file.
  struct stat target{};
  if (status_at(path, true, target) == 0 && !S_ISREG(target.st_mode)) return HostError::kNotAFile;
  if (unlink_path(path) != 0) return errno == ENAMETOOLONG ? HostError::kNotFound : error_of(errno);
  release_temporary(path.lexically_normal().string());
  return HostError::kNone;
}

}  // namespace vek::disk
#endif  // _WIN32
