// The disk, seen through DOS names (see dos_names.h).
#ifndef VEK_COMMON_DISK_FILES_H_
#define VEK_COMMON_DISK_FILES_H_

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "common/host_files.h"

namespace vek {

class DiskFiles : public HostFiles {
 public:
  // `hint` takes a line for the operator that is not a console line of the
  // run (the program gives standard error): a drive letter without its
  // variable, a wait for another run. Empty: no hints.
  explicit DiskFiles(std::function<void(std::string_view)> hint = {}) : hint_(std::move(hint)) {}

  HostError read_all(const std::string& name, Bytes& out) override;
  HostError write_all(const std::string& name, ByteView bytes) override;
  HostError write_beside(const std::string& name, ByteView bytes, std::string& temporary) override;
  HostError open_for_update(const std::string& name, std::unique_ptr<OpenFile>& out) override;
  HostError rename(const std::string& from, const std::string& to) override;
  HostError remove(const std::string& name) override;
  bool same_file(const std::string& a, const std::string& b) override;
  HostError probe_write(const std::string& name) override;
  HostPlace locate(const std::string& name) override;

 private:
  // The host path of a DOS name; a drive letter without its variable is
  // hinted once per variable.
  HostError resolve(const std::string& name, std::filesystem::path& out);
  // Forgets the names that lead to `path`, which the run removed or moved.
  void forget(const std::filesystem::path& path);
  // Where `path` leads, as a canonical path, whether it exists or not.
  bool where(const std::filesystem::path& path, std::filesystem::path& out);
  void say(std::string_view line) {
    if (hint_) hint_(line);
  }
  std::function<void(std::string_view)> hint_;
  std::set<std::string> hinted_drives_;
  // The DOS names found as spelled, and where they lead.
  std::map<std::string, std::filesystem::path> known_;
  // The canonical form of each folder that a name not yet there lies in.
  std::map<std::filesystem::path, std::filesystem::path> canonical_folders_;
};

}  // namespace vek
#endif  // VEK_COMMON_DISK_FILES_H_
