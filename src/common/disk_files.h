// The disk, seen through DOS names: a backslash separates directories, a
// name that does not exist as spelled matches an entry that differs only
// in letter case, and a drive "X:" is the directory in VEK_DRIVE_X.
#ifndef VEK_COMMON_DISK_FILES_H_
#define VEK_COMMON_DISK_FILES_H_

#include <filesystem>
#include <string>

#include "common/host_files.h"

namespace vek {

// Resolves a DOS name to a host path. A directory that cannot be found is
// kPathNotFound; a final component that exists in no letter case keeps its
// spelling (a new file). `environment` reads a variable, empty when unset.
HostError resolve_dos_name(const std::string& name, std::filesystem::path& out,
                           std::string (*environment)(const char*));

class DiskFiles : public HostFiles {
 public:
  HostError read_all(const std::string& name, Bytes& out) override;
  HostError write_all(const std::string& name, ByteView bytes) override;
  HostError write_at(const std::string& name, long offset, ByteView bytes) override;
  HostError rename(const std::string& from, const std::string& to) override;
  HostError remove(const std::string& name) override;
  bool same_file(const std::string& a, const std::string& b) override;
};

}  // namespace vek
#endif  // VEK_COMMON_DISK_FILES_H_
