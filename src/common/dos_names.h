// DOS names on the host: a backslash separates directories, and a drive
// "X:" is the directory in VEK_DRIVE_X. On a host without drives (POSIX) a
// name that does not exist as spelled matches an entry that differs only in
// letter case, and a drive letter needs its variable. On a host with drives
// (Windows) a letter without its variable is the host's own drive, and
// letter case is left to the file system.
#ifndef VEK_COMMON_DOS_NAMES_H_
#define VEK_COMMON_DOS_NAMES_H_

#include <filesystem>
#include <string>

#include "common/host_files.h"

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

}  // namespace vek
#endif  // VEK_COMMON_DOS_NAMES_H_
