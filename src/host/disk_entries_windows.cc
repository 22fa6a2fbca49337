// The disk's calls on Windows for the name layer: what stands at a path,
// where it leads, the names in a folder and a folder's canonical form.
#ifdef _WIN32

#include <windows.h>

#include <cstdint>
#include <string>
#include <system_error>

#include "host/disk_calls.h"
#include "host/windows_calls.h"

namespace vek::disk {

// One attribute query decides the type: what is neither a directory nor an unfollowed link counts
// as regular. As on POSIX, a missing entry gives not_found and also sets `ec`.
std::filesystem::file_status entry_status(const std::filesystem::path& path, bool follow_links,
                                          std::error_code& ec) {
  namespace fs = std::filesystem;
  ec.clear();
  if (holds_nul(path)) {
    ec = std::make_error_code(std::errc::no_such_file_or_directory);
    return fs::file_status(fs::file_type::not_found);
  }
  const DWORD attributes = GetFileAttributesW(os_path(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = GetLastError();
    if (error_of(error, true) == HostError::kNotFound ||
        error_of(error) == HostError::kPathNotFound) {
      ec = std::make_error_code(std::errc::no_such_file_or_directory);
      return fs::file_status(fs::file_type::not_found);
    }
    // Denied access becomes the portable code because entry_kind compares `ec` with it to answer
    // kAccess; other errors keep their Windows number.
    ec = error == ERROR_ACCESS_DENIED
             ? std::make_error_code(std::errc::permission_denied)
             : std::error_code(static_cast<int>(error), std::system_category());
    return fs::file_status(fs::file_type::none);
  }
  // Tested before the directory bit, because a link to a folder carries both bits and would
  // otherwise pass for a plain directory.
  if (!follow_links && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
    return fs::file_status(fs::file_type::symlink);
  }
  return fs::file_status((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? fs::file_type::directory
                                                                      : fs::file_type::regular);
}

// The status here tells no identity: `identity` is left as it is.
HostError entry_kind(const std::filesystem::path& path, bool follow, EntryKind& out,
                     std::optional<FileIdentity>*) {
  std::error_code ec;
  const std::filesystem::file_status status = entry_status(path, follow, ec);
  // Set before the switch, so that the cases that return early leave kMissing behind.
  out = EntryKind::kMissing;
  switch (status.type()) {
    // Missing is a valid answer here, so the code that entry_status put in `ec` is dropped.
    case std::filesystem::file_type::not_found: return HostError::kNone;
    case std::filesystem::file_type::none:
      return ec == std::errc::permission_denied ? HostError::kAccess : HostError::kOther;
    case std::filesystem::file_type::regular: out = EntryKind::kFile; break;
    case std::filesystem::file_type::directory: out = EntryKind::kDirectory; break;
    // An unfollowed link ends up here, as kOther.
    default: out = EntryKind::kOther; break;
  }
  return HostError::kNone;
}

// Opens what the path leads to: unlike still_named, it does not ask for the link itself. A missing
// entry gives kNone with `out` at its default.
HostError file_identity(const std::filesystem::path& path, FileIdentity& out) {
  out = FileIdentity{};
  if (holds_nul(path)) return HostError::kBadName;
  // Folders open only with backup semantics.
  HANDLE file = open_path(path, FILE_READ_ATTRIBUTES, kShareAll, OPEN_EXISTING,
                          FILE_FLAG_BACKUP_SEMANTICS);
  if (file == INVALID_HANDLE_VALUE) {
    const HostError error = last_error(true);
    return error == HostError::kNotFound || error == HostError::kPathNotFound ? HostError::kNone
                                                                              : error;
  }
  BY_HANDLE_FILE_INFORMATION info{};
  const bool known = GetFileInformationByHandle(file, &info);
  // The error is read before close_quietly, whose own calls could replace it.
  const HostError error = known ? HostError::kNone : last_error();
  close_quietly(file);
  if (known) {
    // The index comes in two halves: high 1 and low 5 make 4294967301. It is unique only within a
    // volume, hence the serial number beside it.
    out = {true, info.dwVolumeSerialNumber,
           (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
  }
  return error;
}

HostError list_folder(const std::filesystem::path& folder, std::vector<std::string>& names) {
  names.clear();
  if (holds_nul(folder)) return HostError::kBadName;
  const std::wstring pattern =
      os_path(folder_or_current(folder)) + L"\\*";
  WIN32_FIND_DATAW entry{};
  // The basic level leaves out the short 8.3 names, which the loop never reads.
  HANDLE find = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &entry, FindExSearchNameMatch,
                                 nullptr, FIND_FIRST_EX_LARGE_FETCH);
  if (find == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    // No match at all means an empty folder, not a failure: a drive's root has no `.` or `..`
    // entries to find.
    return error == ERROR_FILE_NOT_FOUND ? HostError::kNone : error_of(error, true);
  }
  // The first call has already filled `entry`, so it is used before FindNextFileW overwrites it.
  do {
    const std::wstring name = entry.cFileName;
    if (name != L"." && name != L"..") names.push_back(std::filesystem::path(name).string());
  } while (FindNextFileW(find, &entry));
  // Taken before FindClose can change it. The loop ends the same way at the last name and on a
  // failure; only ERROR_NO_MORE_FILES marks a complete list, and after another error `names` is
  // partial.
  const DWORD error = GetLastError();
  FindClose(find);
  return error == ERROR_NO_MORE_FILES ? HostError::kNone : error_of(error);
}

// The folder must exist, as canonical resolves each part on disk. Whatever the cause, a failure is
// reported as kPathNotFound, and `out` is overwritten even then, so it counts only with kNone.
HostError canonical_folder(const std::filesystem::path& folder, std::filesystem::path& out) {
  if (holds_nul(folder)) return HostError::kBadName;
  std::error_code ec;
  out = std::filesystem::canonical(
      std::filesystem::absolute(folder_or_current(folder), ec), ec);
  return ec ? HostError::kPathNotFound : HostError::kNone;
}

// Answers without asking the host, so false here does not show that the place can be written.
bool read_only_place(const std::filesystem::path&) { return false; }

}  // namespace vek::disk
#endif  // _WIN32
