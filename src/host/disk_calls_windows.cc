// The disk's calls on Windows for files: CreateFileW, ReadFile,
// WriteFile, CloseHandle, MoveFileExW and DeleteFileW, each result checked
// and each error code turned into a HostError. Handles are never
// inherited by other programs.
#ifdef _WIN32

#define _CRT_RAND_S
#include <stdlib.h>
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <system_error>

#include "host/disk_calls.h"
#include "host/host_process.h"
#include "host/windows_calls.h"

namespace vek::disk {

HostError write_fully(HANDLE file, ByteView bytes, long long offset) {
  const char* at = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    const DWORD part = left > (1u << 30) ? (1u << 30) : static_cast<DWORD>(left);
    DWORD written = 0;
    OVERLAPPED place{};
    if (offset >= 0) {
      place.Offset = static_cast<DWORD>(offset & 0xffffffff);
      place.OffsetHigh = static_cast<DWORD>(offset >> 32);
    }
    if (!WriteFile(file, at, part, &written, offset >= 0 ? &place : nullptr)) return last_error();
    if (written == 0) return HostError::kOther;
    at += written;
    left -= written;
    if (offset >= 0) offset += written;
  }
  return HostError::kNone;
}

// Closes a file the run wrote: a failure is the file's.
HostError close_written(HANDLE file) { return CloseHandle(file) ? HostError::kNone : last_error(); }

std::string random_ending() {
  unsigned int low = 0, high = 0;
  if (rand_s(&low) == 0 && rand_s(&high) == 0) {
    return name_ending((static_cast<std::uint64_t>(high) << 32) | low);
  }
  LARGE_INTEGER now{};
  QueryPerformanceCounter(&now);
  return name_ending(fallback_bits(static_cast<std::uint64_t>(now.QuadPart) ^
                                   (static_cast<std::uint64_t>(GetCurrentProcessId()) << 40)));
}

namespace {

// The lock is one byte far beyond any data, so that it never stands in
// the way of reading or writing the file.
constexpr DWORD kLockOffsetHigh = 0x40000000;

class WindowsOpenFile : public OpenFile {
 public:
  WindowsOpenFile(HANDLE file, std::filesystem::path path) : file_(file), path_(std::move(path)) {}
  ~WindowsOpenFile() override {
    if (file_ != INVALID_HANDLE_VALUE) close_quietly(file_);
  }
  HostError write_at(long offset, ByteView bytes) override {
    if (file_ == INVALID_HANDLE_VALUE || offset < 0) return HostError::kOther;
    return write_fully(file_, bytes, offset);
  }
  HostError flush() override {
    if (file_ == INVALID_HANDLE_VALUE) return HostError::kOther;
    return !flushing() || FlushFileBuffers(file_) ? HostError::kNone : last_error();
  }
  HostError close() override {
    if (file_ == INVALID_HANDLE_VALUE) return HostError::kOther;
    const HostError error = close_written(file_);
    file_ = INVALID_HANDLE_VALUE;
    return error;
  }
  // The name goes while the lock is still held; a run waiting for the file
  // sees it pending deletion and starts anew.
  HostError remove_and_close() override {
    if (file_ == INVALID_HANDLE_VALUE) return HostError::kOther;
    const HostError removed = DeleteFileW(os_path(path_).c_str()) ? HostError::kNone : last_error();
    close_quietly(file_);
    file_ = INVALID_HANDLE_VALUE;
    return removed;
  }

 private:
  HANDLE file_;
  std::filesystem::path path_;
};

bool same_file(const BY_HANDLE_FILE_INFORMATION& a, const BY_HANDLE_FILE_INFORMATION& b) {
  return a.dwVolumeSerialNumber == b.dwVolumeSerialNumber && a.nFileIndexHigh == b.nFileIndexHigh &&
         a.nFileIndexLow == b.nFileIndexLow;
}

// True when `path` still names the file `info` describes.
bool still_named(const std::filesystem::path& path, const BY_HANDLE_FILE_INFORMATION& info) {
  HANDLE named = open_path(path, FILE_READ_ATTRIBUTES, kShareAll, OPEN_EXISTING,
                           FILE_FLAG_OPEN_REPARSE_POINT);
  if (named == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION named_info{};
  const bool same = GetFileInformationByHandle(named, &named_info) && same_file(named_info, info);
  close_quietly(named);
  return same;
}

// True when `path` names a directory.
bool names_directory(const std::filesystem::path& path) {
  const DWORD attributes = GetFileAttributesW(os_path(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

}  // namespace

HostError read_file(const std::filesystem::path& path, Bytes& out, size_t limit) {
  if (holds_nul(path)) return HostError::kBadName;
  HANDLE file = open_path(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING);
  if (file == INVALID_HANDLE_VALUE) {
    return names_directory(path) ? HostError::kNotAFile : last_error(true);
  }
  // A pipe, the console or another device is refused before it is read.
  if (GetFileType(file) != FILE_TYPE_DISK) {
    close_quietly(file);
    return HostError::kNotAFile;
  }
  const size_t most = limit == kWholeFile ? limit : limit + 1;
  Bytes bytes;
  LARGE_INTEGER size{};
  if (GetFileSizeEx(file, &size) && size.QuadPart > 0) {
    bytes.reserve(std::min(static_cast<size_t>(size.QuadPart), most));
  }
  char buffer[1 << 16];
  while (bytes.size() < most) {
    DWORD n = 0;
    const size_t want = std::min(sizeof buffer, most - bytes.size());
    if (!ReadFile(file, buffer, static_cast<DWORD>(want), &n, nullptr)) {
      const HostError error = last_error();
      close_quietly(file);
      return error;
    }
    if (n == 0) break;
    bytes.append(buffer, n);
  }
  close_quietly(file);  // the bytes are in hand
  out = std::move(bytes);
  return HostError::kNone;
}

HostError write_file(const std::filesystem::path& path, ByteView bytes) {
  if (holds_nul(path)) return HostError::kBadName;
  HANDLE file = open_path(path, GENERIC_WRITE, FILE_SHARE_READ, CREATE_ALWAYS);
  if (file == INVALID_HANDLE_VALUE) return last_error();
  if (const HostError error = write_fully(file, bytes); error != HostError::kNone) {
    close_quietly(file);
    return error;
  }
  return close_written(file);
}

HostError open_written_file(const std::filesystem::path& path, std::unique_ptr<OpenFile>& out) {
  if (holds_nul(path)) return HostError::kBadName;
  HANDLE file = open_path(path, GENERIC_WRITE, FILE_SHARE_READ, CREATE_ALWAYS);
  if (file == INVALID_HANDLE_VALUE) return last_error();
  out = std::make_unique<WindowsOpenFile>(file, path);
  return HostError::kNone;
}

HostError create_new_file(const std::filesystem::path& directory, const std::string& stem,
                          ByteView bytes, std::string& leaf) {
  if (holds_nul(directory) || holds_nul(stem)) return HostError::kBadName;
  const std::filesystem::path folder = folder_or_current(directory);
  HANDLE file = INVALID_HANDLE_VALUE;
  std::string name;
  // CREATE_NEW fails on any entry already there, a link included.
  for (int attempt = 0; file == INVALID_HANDLE_VALUE; ++attempt) {
    name = temporary_name(stem, random_ending());
    file = open_path(folder / name, GENERIC_WRITE, 0, CREATE_NEW);
    if (file == INVALID_HANDLE_VALUE) {
      const DWORD error = GetLastError();
      if ((error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) || attempt == 99) {
        return error_of(error);
      }
    }
  }
  leaf = name;
  guard_temporary((folder / name).lexically_normal().string());
  HostError error = write_fully(file, bytes);
  if (error == HostError::kNone && flushing() && !FlushFileBuffers(file)) error = last_error();
  if (error != HostError::kNone) {
    close_quietly(file);
    return error;
  }
  return close_written(file);
}

namespace {

// Takes `file`, opened at `path`, as the run's own patch file: a folder is
// no file to open; a link, a device or a file with a second name is closed
// and removed (the name is the program's own; what a link or another name
// leads to stays as it is), and `again` says to start anew.
HostError take_own_file(HANDLE file, const std::filesystem::path& path,
                        BY_HANDLE_FILE_INFORMATION& info, bool& again) {
  again = false;
  if (!GetFileInformationByHandle(file, &info)) {
    const HostError error = last_error();
    close_quietly(file);
    return error;
  }
  if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    close_quietly(file);
    return HostError::kAccess;
  }
  if ((info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 ||
      GetFileType(file) != FILE_TYPE_DISK || info.nNumberOfLinks != 1) {
    close_quietly(file);
    if (!DeleteFileW(os_path(path).c_str()) && GetLastError() != ERROR_FILE_NOT_FOUND) {
      return last_error();
    }
    again = true;
  }
  return HostError::kNone;
}

// Locks `file` for this run alone, waiting for another run that holds it
// (`wait_once` says so first); a host without locks goes on unlocked
// (`unlocked` says so). On
// failure the file is closed.
HostError lock_file(HANDLE file, const std::function<void()>& wait_once,
                    const std::function<void()>& unlocked) {
  OVERLAPPED place{};
  place.OffsetHigh = kLockOffsetHigh;
  if (LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &place)) {
    return HostError::kNone;
  }
  const DWORD error = GetLastError();
  if (error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING) {
    wait_once();
    OVERLAPPED again{};
    again.OffsetHigh = kLockOffsetHigh;
    if (!LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &again)) {
      const HostError failed = last_error();
      close_quietly(file);
      return failed;
    }
  } else if (error != ERROR_NOT_SUPPORTED && error != ERROR_INVALID_FUNCTION) {
    close_quietly(file);
    return error_of(error);
  } else if (unlocked) {
    unlocked();
  }
  return HostError::kNone;
}

}  // namespace

HostError open_locked_file(const std::filesystem::path& path,
                           const std::function<void()>& waiting, std::unique_ptr<OpenFile>& out,
                           const std::function<void()>& unlocked) {
  if (holds_nul(path)) return HostError::kBadName;
  bool said = false;
  const std::function<void()> wait_once = [&] {
    if (!said && waiting) waiting();
    said = true;
  };
  bool pending_seen = false;  // a run's file pending deletion refuses new opens for a while
  for (int attempt = 0; attempt < 2000; ++attempt) {
    HANDLE file = open_path(path, GENERIC_READ | GENERIC_WRITE, kShareAll, OPEN_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT);
    if (file == INVALID_HANDLE_VALUE) {
      const DWORD error = GetLastError();
      if (error == ERROR_ACCESS_DENIED && pending_seen) {
        Sleep(5);
        continue;
      }
      return error_of(error);
    }
    BY_HANDLE_FILE_INFORMATION info{};
    bool again = false;
    if (const HostError e = take_own_file(file, path, info, again); e != HostError::kNone) return e;
    if (again) continue;
    if (const HostError e = lock_file(file, wait_once, unlocked); e != HostError::kNone) return e;
    FILE_STANDARD_INFO standard{};
    const bool pending =
        GetFileInformationByHandleEx(file, FileStandardInfo, &standard, sizeof standard) &&
        standard.DeletePending;
    if (!pending && still_named(path, info)) {
      out = std::make_unique<WindowsOpenFile>(file, path);
      return HostError::kNone;
    }
    // Another run removed the file at its end: start anew.
    close_quietly(file);
    pending_seen = true;
  }
  return HostError::kOther;
}

HostError rename_file(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (holds_nul(from) || holds_nul(to)) return HostError::kBadName;
  if (!MoveFileExW(os_path(from).c_str(), os_path(to).c_str(), MOVEFILE_REPLACE_EXISTING)) {
    return last_error();
  }
  release_temporary(from.lexically_normal().string());
  return HostError::kNone;
}

HostError remove_file(const std::filesystem::path& path) {
  if (holds_nul(path)) return HostError::kBadName;
  if (names_directory(path)) return HostError::kNotAFile;
  if (!DeleteFileW(os_path(path).c_str())) return last_error(true);
  release_temporary(path.lexically_normal().string());
  return HostError::kNone;
}

}  // namespace vek::disk
#endif  // _WIN32
