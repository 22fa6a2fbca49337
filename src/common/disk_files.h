// The disk, seen through DOS names (see dos_names.h).
#ifndef VEK_COMMON_DISK_FILES_H_
#define VEK_COMMON_DISK_FILES_H_

#include <string>

#include "common/host_files.h"

namespace vek {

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
