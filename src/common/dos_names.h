// DOS names on the host: a backslash separates directories, a name that
// does not exist as spelled matches an entry that differs only in letter
// case, and a drive "X:" is the directory in VEK_DRIVE_X.
#ifndef VEK_COMMON_DOS_NAMES_H_
#define VEK_COMMON_DOS_NAMES_H_

#include <filesystem>
#include <string>

#include "common/host_files.h"

namespace vek {

// Resolves a DOS name to a host path. A directory that cannot be found is
// kPathNotFound; a final component that exists in no letter case keeps its
// spelling (a new file). `environment` reads a variable, empty when unset.
HostError resolve_dos_name(const std::string& name, std::filesystem::path& out,
                           std::string (*environment)(const char*));

}  // namespace vek
#endif  // VEK_COMMON_DOS_NAMES_H_
