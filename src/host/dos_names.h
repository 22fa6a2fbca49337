// DOS names on the host: a backslash separates directories, and a drive
// "X:" is the directory in VEK_DRIVE_X. On a host without drives (POSIX) a
// name that does not exist as spelled matches an entry that differs only in
// letter case, and a drive letter needs its variable. On a host with drives
// (Windows) a letter without its variable is the host's own drive, and
// letter case is left to the file system.
#ifndef VEK_HOST_DOS_NAMES_H_
#define VEK_HOST_DOS_NAMES_H_

#include <filesystem>
#include <string>

#include "host/disk_calls.h"
#include "host/host_files.h"

namespace vek {

enum class NameHost {
  kPosix,    // no drives; case-sensitive names
  kWindows,  // drives of its own; names in any letter case
};

#ifdef _WIN32
inline constexpr NameHost kThisNameHost = NameHost::kWindows;
#else
inline constexpr NameHost kThisNameHost = NameHost::kPosix;
#endif

// What the name layer asks of the disk about the entries of folders.
class FolderLookup {
 public:
  virtual ~FolderLookup() = default;
  // The kind of the entry at `path` (see disk::entry_kind).
  virtual HostError kind(const std::filesystem::path& path, bool follow, disk::EntryKind& out) = 0;
  // The first entry of `folder` in name order whose name differs from
  // `component` only in letter case; empty when there is none. A folder
  // the run may not list has none.
  virtual HostError case_match(const std::filesystem::path& folder, const std::string& component,
                               std::string& found) = 0;
};

// The disk as it is at each call: every question asked of it anew.
class DirectLookup : public FolderLookup {
 public:
  HostError kind(const std::filesystem::path& path, bool follow, disk::EntryKind& out) override;
  HostError case_match(const std::filesystem::path& folder, const std::string& component,
                       std::string& found) override;
};

// The directory part of a DOS name, as written: up to the separator
// before its last component (separators at its end, which name no further
// component, aside), or its drive.
std::string directory_part(const std::string& name);

// The first of `names` in name order that differs from `component` only
// in letter case (and not at all, where names are case-sensitive); empty
// when there is none.
std::string first_case_match(const std::vector<std::string>& names, const std::string& component);

// Resolves a DOS name to a host path. A directory that cannot be found is
// kPathNotFound; a final component that exists in no letter case keeps its
// spelling (a new file). `environment` reads a variable, empty when unset.
// When the name is kPathNotFound because its drive letter needs a variable
// that is unset, the variable's name ("VEK_DRIVE_C") goes to
// `unset_drive`, if given. `exists_as_spelled`, if given, tells whether
// the final component names an existing entry exactly as spelled. When a
// folder of the name is missing or no folder, `missing_folder`, if given,
// gets its path (found as far as the folders before it exist), and `out`
// the whole name's path, spelled as given from that folder on.
HostError resolve_dos_name(const std::string& name, std::filesystem::path& out,
                           std::string (*environment)(const char*), NameHost host = kThisNameHost,
                           std::string* unset_drive = nullptr, bool* exists_as_spelled = nullptr,
                           std::filesystem::path* missing_folder = nullptr);
// The same, asking `lookup` about the folders on the way.
HostError resolve_dos_name(const std::string& name, std::filesystem::path& out,
                           std::string (*environment)(const char*), NameHost host,
                           FolderLookup& lookup, std::string* unset_drive = nullptr,
                           bool* exists_as_spelled = nullptr,
                           std::filesystem::path* missing_folder = nullptr);

}  // namespace vek
#endif  // VEK_HOST_DOS_NAMES_H_
