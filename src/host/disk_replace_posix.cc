// A file put in place on a POSIX host: written beside its name in a new
// temporary, flushed, renamed onto the name and the folder flushed, every
// step relative to the folder's descriptor.
#ifndef _WIN32

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "common/file_names.h"
#include "host/disk_calls.h"
#include "host/host_process.h"
#include "host/posix_calls.h"

namespace vek::disk {
namespace {

// The folder, open for the names in it.
class Folder {
 public:
  explicit Folder(const std::filesystem::path& path) {
    fd_ = open_path(folder_or_current(path), O_RDONLY | O_DIRECTORY);
  }
  ~Folder() {
    if (fd_ >= 0) close_quietly(fd_);
  }
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_ = -1;
};

int status_in(int folder, const std::string& leaf, bool follow, struct stat& status) {
  int r;
  do {
    r = ::fstatat(folder, leaf.c_str(), &status, follow ? 0 : AT_SYMLINK_NOFOLLOW);
  } while (r != 0 && again());
  return r;
}

// What stands at `leaf` may be replaced: nothing, a file, or a link that
// leads to a file or nowhere.
HostError replaceable(int folder, const std::string& leaf) {
  struct stat entry{};
  if (status_in(folder, leaf, false, entry) != 0) {
    return errno == ENOENT ? HostError::kNone : error_of(errno);
  }
  if (S_ISLNK(entry.st_mode) && status_in(folder, leaf, true, entry) != 0) {
    return errno == ENOENT ? HostError::kNone : error_of(errno);
  }
  return S_ISREG(entry.st_mode) ? HostError::kNone : HostError::kNotAFile;
}

void unlink_in(int folder, const std::string& leaf) {
  int r;
  do {
    r = ::unlinkat(folder, leaf.c_str(), 0);
  } while (r != 0 && again());
}

// A new temporary in `folder`, registered for removal before it is made;
// its descriptor, or -1 with errno set.
int create_temporary(int folder, const std::string& stem, std::string& leaf) {
  for (int attempt = 0;; ++attempt) {
    leaf = temporary_name(stem, random_ending());
    guard_temporary(leaf, folder);
    int fd;
    do {
      fd = ::openat(folder, leaf.c_str(),
                    O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0666);
    } while (fd < 0 && again());
    if (fd >= 0) return fd;
    // Not the run's: a name already there, or none made.
    const int error = errno;
    release_temporary(leaf);
    if (error != EEXIST || attempt == 99) {
      errno = error;
      return -1;
    }
  }
}

// Writes, flushes and closes the temporary: 0 or the errno of the failure.
int fill(int fd, BytePieces pieces) {
  int error = write_fully(fd, pieces);
  if (error == 0) error = flush_file(fd);
  if (error != 0) {
    close_quietly(fd);
    return error;
  }
  return close_written(fd);
}

int rename_in(int folder, const std::string& from, const std::string& to) {
  int r;
  do {
    r = ::renameat(folder, from.c_str(), folder, to.c_str());
  } while (r != 0 && again());
  return r == 0 ? 0 : errno;
}

}  // namespace

size_t longest_name(const std::filesystem::path& folder) {
  const long most = ::pathconf(folder_or_current(folder).c_str(), _PC_NAME_MAX);
  return most > 0 ? static_cast<size_t>(most) : kLongestName;
}

HostError replace_file(const std::filesystem::path& path, BytePieces pieces, size_t name_max) {
  if (holds_nul(path)) return HostError::kBadName;
  const std::string leaf = path.filename().string();
  if (leaf.empty() || leaf == "." || leaf == "..") return HostError::kNotAFile;
  const Folder folder(path.parent_path());
  if (folder.fd() < 0) return error_of(errno, true);
  if (const HostError e = replaceable(folder.fd(), leaf); e != HostError::kNone) return e;
  const std::string stem = temporary_stem(leaf, name_max);
  std::string temporary;
  const int fd = create_temporary(folder.fd(), stem, temporary);
  if (fd < 0) return error_of(errno, true);
  int error = fill(fd, pieces);
  if (error == 0) error = rename_in(folder.fd(), temporary, leaf);
  if (error != 0) {
    unlink_in(folder.fd(), temporary);
    release_temporary(temporary);
    return error_of(error);
  }
  release_temporary(temporary);
  error = flush_file(folder.fd());
  return error ? error_of(error) : HostError::kNone;
}

}  // namespace vek::disk
#endif  // _WIN32
