// The disk's calls on a POSIX host for the name layer: what lies at a
// path, where it leads, the names in a folder and a folder's canonical
// form, each made again when a signal interrupts it.
#ifndef _WIN32

#include <dirent.h>
#include <sys/stat.h>
#include <sys/statvfs.h>

#include <cstdlib>
#include <system_error>

#include "host/disk_calls.h"
#include "host/posix_calls.h"

namespace vek::disk {

// A missing entry sets `ec` as well as the type not_found, so the returned type, not `ec` alone,
// tells missing from unreadable: the latter gives none.
std::filesystem::file_status entry_status(const std::filesystem::path& path, bool follow_links,
                                          std::error_code& ec) {
  namespace fs = std::filesystem;
  ec.clear();
  struct stat status{};
  if (holds_nul(path) || status_at(path, follow_links, status) != 0) {
    // A path with a NUL never reaches status_at, so errno would be left from some earlier call;
    // ENOENT stands in for it.
    const int error = holds_nul(path) ? ENOENT : errno;
    ec = std::error_code(error, std::generic_category());
    // ELOOP means missing only when links are followed: a link that leads round to itself leads
    // nowhere. ENOTDIR covers `a/b` where `a` is a plain file.
    const bool missing = error == ENOENT || error == ENOTDIR || (follow_links && error == ELOOP);
    return fs::file_status(missing ? fs::file_type::not_found : fs::file_type::none);
  }
  fs::file_type type = fs::file_type::unknown;
  if (S_ISREG(status.st_mode)) type = fs::file_type::regular;
  if (S_ISDIR(status.st_mode)) type = fs::file_type::directory;
  if (S_ISLNK(status.st_mode)) type = fs::file_type::symlink;
  if (S_ISFIFO(status.st_mode)) type = fs::file_type::fifo;
  if (S_ISCHR(status.st_mode)) type = fs::file_type::character;
  if (S_ISBLK(status.st_mode)) type = fs::file_type::block;
  if (S_ISSOCK(status.st_mode)) type = fs::file_type::socket;
  return fs::file_status(type);
}

namespace {

// Where a status says its entry lies.
FileIdentity identity_of(const struct stat& status) {
  return {true, static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
}

}  // namespace

// A missing entry is an answer, not a failure: kNone with kMissing. `identity` may be null, and is
// written only when this status settles where the path leads.
HostError entry_kind(const std::filesystem::path& path, bool follow, EntryKind& out,
                     std::optional<FileIdentity>* identity) {
  if (holds_nul(path)) {
    out = EntryKind::kMissing;
    return HostError::kBadName;
  }
  struct stat status{};
  if (status_at(path, follow, status) != 0) {
    out = EntryKind::kMissing;
    // An empty identity records that nothing is there, which DiskFiles::kind keeps, so a later
    // identity question needs no new status.
    if (identity != nullptr && (errno == ENOENT || errno == ENOTDIR)) *identity = FileIdentity{};
    if (errno == ENOENT || errno == ENOTDIR || (follow && errno == ELOOP)) return HostError::kNone;
    return error_of(errno);
  }
  out = S_ISREG(status.st_mode)   ? EntryKind::kFile
        : S_ISDIR(status.st_mode) ? EntryKind::kDirectory
                                  : EntryKind::kOther;
  // A link seen unfollowed shows its own inode, not its target's, so `identity` stays unset and
  // DiskFiles::identity asks again with links followed.
  if (identity != nullptr && !S_ISLNK(status.st_mode)) {
    *identity = identity_of(status);
  }
  return HostError::kNone;
}

// Links are followed. When nothing is there the result is kNone with `out` left at its default, so
// callers must test `exists` before they compare.
HostError file_identity(const std::filesystem::path& path, FileIdentity& out) {
  struct stat status{};
  out = FileIdentity{};
  if (holds_nul(path)) return HostError::kBadName;
  if (status_at(path, true, status) != 0) {
    if (errno == ENOENT || errno == ENOTDIR || errno == ELOOP) return HostError::kNone;
    return error_of(errno);
  }
  out = identity_of(status);
  return HostError::kNone;
}

HostError list_folder(const std::filesystem::path& folder, std::vector<std::string>& names) {
  names.clear();
  if (holds_nul(folder)) return HostError::kBadName;
  const std::filesystem::path path = folder_or_current(folder);
  DIR* dir;
  do {
    dir = ::opendir(path.c_str());
  } while (dir == nullptr && again());
  if (dir == nullptr) return error_of(errno);
  for (;;) {
    // readdir returns null both at the end and on failure, and leaves errno alone at the end; only
    // zeroing it before each call tells the two apart.
    errno = 0;
    const dirent* entry = ::readdir(dir);
    if (entry == nullptr) {
      if (errno == 0) break;
      if (again()) continue;  // nothing was taken: the same entries come again
      // Kept first because closedir may overwrite errno. `names` then still holds the entries read
      // so far.
      const int error = errno;
      ::closedir(dir);
      return error_of(error);
    }
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  ::closedir(dir);
  return HostError::kNone;
}

HostError canonical_folder(const std::filesystem::path& folder, std::filesystem::path& out) {
  if (holds_nul(folder)) return HostError::kBadName;
  char* resolved;
  do {
    // Given a null buffer, realpath allocates the result, which is copied into `out` before it is
    // freed.
    resolved = ::realpath(folder_or_current(folder).c_str(), nullptr);
  } while (resolved == nullptr && again());
  if (resolved == nullptr) return error_of(errno);
  out = resolved;
  std::free(resolved);
  return HostError::kNone;
}

// Asks the nearest ancestor that exists, since statvfs fails on a path not made yet. For
// `/mnt/new/file` with only `/mnt` present, two tries fail and the third answers. False also
// covers a place that could not be asked.
bool read_only_place(const std::filesystem::path& path) {
  std::filesystem::path at = folder_or_current(path);
  for (int up = 0; up < 64; ++up) {
    struct statvfs place{};
    if (::statvfs(at.c_str(), &place) == 0) return (place.f_flag & ST_RDONLY) != 0;
    if (errno != ENOENT && errno != ENOTDIR && errno != ENAMETOOLONG) return false;
    // The root is its own parent, so without this test the climb would repeat there until the
    // count runs out.
    if (!at.has_parent_path() || at.parent_path() == at) break;
    at = at.parent_path();
  }
  return false;
}

}  // namespace vek::disk
#endif  // _WIN32
