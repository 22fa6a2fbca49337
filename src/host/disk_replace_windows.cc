// A file put in place on Windows: written beside its name in a new
// temporary, flushed (FlushFileBuffers) and moved onto the name with
// MOVEFILE_WRITE_THROUGH. The folder is held open meanwhile without
// letting it be deleted, so that it cannot be moved or renamed under the
// save.
#ifdef _WIN32

#include <windows.h>

#include <string>

#include "common/file_names.h"
#include "host/disk_calls.h"
#include "host/host_process.h"
#include "host/windows_calls.h"

namespace vek::disk {
namespace {

// The folder, held open for the save.
class HeldFolder {
 public:
  explicit HeldFolder(const std::filesystem::path& path) {
    // Windows opens a directory only with FILE_FLAG_BACKUP_SEMANTICS. FILE_SHARE_DELETE is left
    // out of the sharing, which is what keeps the folder in place while the handle lives.
    handle_ = open_path(folder_or_current(path), FILE_LIST_DIRECTORY,
                        FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING,
                        FILE_FLAG_BACKUP_SEMANTICS);
  }
  ~HeldFolder() {
    if (handle_ != INVALID_HANDLE_VALUE) close_quietly(handle_);
  }
  // A copy would close the same handle a second time.
  HeldFolder(const HeldFolder&) = delete;
  HeldFolder& operator=(const HeldFolder&) = delete;
  bool held() const { return handle_ != INVALID_HANDLE_VALUE; }

 private:
  HANDLE handle_ = INVALID_HANDLE_VALUE;
};

// Nothing, or a file on the disk, stands at `path`.
HostError replaceable(const std::filesystem::path& path) {
  const DWORD attributes = GetFileAttributesW(os_path(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = GetLastError();
    // Only a missing last component counts as a new file; a missing folder on the way is reported
    // as an error.
    return error == ERROR_FILE_NOT_FOUND ? HostError::kNone : error_of(error);
  }
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return HostError::kNotAFile;
  // The attributes above are those of a link itself, while this open follows it. A link that leads
  // nowhere therefore fails to open and counts as replaceable.
  HANDLE file = open_path(path, FILE_READ_ATTRIBUTES, kShareAll, OPEN_EXISTING);
  if (file == INVALID_HANDLE_VALUE) return HostError::kNone;
  const bool on_disk = GetFileType(file) == FILE_TYPE_DISK;
  close_quietly(file);
  return on_disk ? HostError::kNone : HostError::kNotAFile;
}

// Stops at the first piece that fails. The handle stays open either way, so the caller closes it.
HostError fill(HANDLE file, BytePieces pieces) {
  for (const ByteView piece : pieces) {
    if (const HostError error = write_fully(file, piece); error != HostError::kNone) return error;
  }
  return !flushing() || FlushFileBuffers(file) ? HostError::kNone : last_error();
}

}  // namespace

size_t longest_name(const std::filesystem::path&) { return kLongestName; }

HostError replace_file(const std::filesystem::path& path, BytePieces pieces, size_t name_max) {
  if (holds_nul(path)) return HostError::kBadName;
  const std::string leaf = path.filename().string();
  if (leaf.empty() || leaf == "." || leaf == "..") return HostError::kNotAFile;
  const std::filesystem::path parent = path.parent_path();
  const HeldFolder folder(parent);
  if (!folder.held()) return last_error();
  if (const HostError e = replaceable(path); e != HostError::kNone) return e;
  const std::string stem = temporary_stem(leaf, name_max);
  std::filesystem::path temporary;
  HANDLE file = INVALID_HANDLE_VALUE;
  // Only a name already taken leads to another try, with a new random ending: attempts 0 to 99, so
  // at most 100 names.
  for (int attempt = 0; file == INVALID_HANDLE_VALUE; ++attempt) {
    temporary = folder_or_current(parent) / temporary_name(stem, random_ending());
    // Registered before the file exists, so that no moment passes with a temporary on the disk
    // that is not registered. The release calls must pass the same normalized spelling.
    guard_temporary(temporary.lexically_normal().string());
    file = open_path(temporary, GENERIC_WRITE, 0, CREATE_NEW);
    if (file == INVALID_HANDLE_VALUE) {
      // Read before release_temporary, whose own calls could overwrite the error.
      const DWORD error = GetLastError();
      release_temporary(temporary.lexically_normal().string());
      if ((error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) || attempt == 99) {
        return error_of(error);
      }
    }
  }
  HostError error = fill(file, pieces);
  // Closed even after a failed write, and before the move: the handle shares nothing, so the move
  // would fail while it is open. An earlier error is kept over one from closing.
  if (!CloseHandle(file) && error == HostError::kNone) error = last_error();
  const DWORD how = MOVEFILE_REPLACE_EXISTING | (flushing() ? MOVEFILE_WRITE_THROUGH : 0);
  if (error == HostError::kNone &&
      !MoveFileExW(os_path(temporary).c_str(), os_path(path).c_str(), how)) {
    error = last_error();
  }
  // The result is dropped so that the caller gets the error that stopped the save.
  if (error != HostError::kNone) static_cast<void>(DeleteFileW(os_path(temporary).c_str()));
  release_temporary(temporary.lexically_normal().string());
  return error;
}

}  // namespace vek::disk
#endif  // _WIN32
