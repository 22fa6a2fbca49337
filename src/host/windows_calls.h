// The calls that both Windows files of the disk make (disk_calls_windows.cc,
// disk_entries_windows.cc): an error code as a HostError, and paths as the
// file calls take them.
#ifndef VEK_HOST_WINDOWS_CALLS_H_
#define VEK_HOST_WINDOWS_CALLS_H_
#ifdef _WIN32

#include <windows.h>

#include <filesystem>
#include <string>

#include "host/host_files.h"
#include "host/windows_paths.h"

namespace vek::disk {

// `finding`: the call looks for an existing file, so a name that no file
// can have is a file that is not there.
inline HostError error_of(DWORD error, bool finding = false) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND: return HostError::kNotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH: return HostError::kPathNotFound;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT: return HostError::kAccess;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return HostError::kDiskFull;
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_DIRECTORY: return finding ? HostError::kNotFound : HostError::kBadName;
    default: return HostError::kOther;
  }
}

inline HostError last_error(bool finding = false) { return error_of(GetLastError(), finding); }

inline constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// `path` as the file calls take it at any length (see windows_paths.h).
inline std::wstring os_path(const std::filesystem::path& path) {
  std::wstring here;
  if (!path.is_absolute()) {
    here.resize(MAX_PATH);
    DWORD n = GetCurrentDirectoryW(static_cast<DWORD>(here.size()), here.data());
    if (n > here.size()) {
      here.resize(n);
      n = GetCurrentDirectoryW(n, here.data());
    }
    here.resize(n < here.size() ? n : 0);
  }
  return windows_long_path(path.native(), here);
}

inline HANDLE open_path(const std::filesystem::path& path, DWORD access, DWORD share, DWORD disposition,
                 DWORD flags = FILE_ATTRIBUTE_NORMAL) {
  SECURITY_ATTRIBUTES no_inheritance{sizeof(SECURITY_ATTRIBUTES), nullptr, FALSE};
  return CreateFileW(os_path(path).c_str(), access, share, &no_inheritance, disposition, flags,
                     nullptr);
}

inline void close_quietly(HANDLE file) { static_cast<void>(CloseHandle(file)); }

// Writes all of `bytes` at the file position, or at `offset` when it is
// not negative.
HostError write_fully(HANDLE file, ByteView bytes, long long offset = -1);

// Closes a file the run wrote: a failure is the file's.
HostError close_written(HANDLE file);

// Eight letters or digits that another program cannot foresee.
std::string random_ending();

}  // namespace vek::disk

#endif  // _WIN32
#endif  // VEK_HOST_WINDOWS_CALLS_H_
