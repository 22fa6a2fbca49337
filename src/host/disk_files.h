// The disk, seen through DOS names (see dos_names.h).
//
// What the name layer learns of a folder is kept for the run: a name is
// resolved once, a folder is listed at most once (for a name that exists in
// another letter case only), and where a path leads is asked once. The
// run's own creations, renames and removals keep that knowledge up to
// date; what other programs change meanwhile is not seen, except that
// everything is learnt anew after the run waited for another run's patch
// file (that run may have changed the folders).
#ifndef VEK_HOST_DISK_FILES_H_
#define VEK_HOST_DISK_FILES_H_

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "host/disk_calls.h"
#include "host/dos_names.h"
#include "host/host_files.h"

namespace vek {

class DiskFiles : public HostFiles, private FolderLookup {
 public:
  // `hint` takes a line for the operator that is not a console line of the
  // run (the program gives standard error): a drive letter without its
  // variable, a wait for another run. Empty: no hints.
  explicit DiskFiles(std::function<void(std::string_view)> hint = {});

  HostError read_all(const std::string& name, Bytes& out) override;
  HostError read_up_to(const std::string& name, size_t limit, Bytes& out) override;
  HostError write_all(const std::string& name, ByteView bytes) override;
  HostError open_for_writing(const std::string& name, std::unique_ptr<OpenFile>& out) override;
  // While the run holds the patch file of the folder of `name` (no other
  // run can be saving there then), temporaries of `name` that a run which
  // was killed outright left behind are removed first.
  HostError write_beside(const std::string& name, ByteView bytes, std::string& temporary) override;
  HostError open_for_update(const std::string& name, std::unique_ptr<OpenFile>& out) override;
  HostError rename(const std::string& from, const std::string& to) override;
  // Temporaries that a run killed outright left behind are removed first,
  // as at write_beside.
  using HostFiles::replace;
  HostError replace(const std::string& name, BytePieces pieces) override;
  HostError remove(const std::string& name) override;
  bool same_file(const std::string& a, const std::string& b) override;
  HostError probe_write(const std::string& name) override;
  HostPlace locate(const std::string& name) override;
  std::string found_name(const std::string& name) override;

 private:
  class LockedFile;

  // The host path of a DOS name; a drive letter without its variable is
  // hinted once per variable.
  HostError resolve(const std::string& name, std::filesystem::path& out);
  // FolderLookup, for the name layer.
  HostError kind(const std::filesystem::path& path, bool follow, disk::EntryKind& out) override;
  HostError case_match(const std::filesystem::path& folder, const std::string& component,
                       std::string& found) override;
  // The names in `folder`, listed the first time they are asked for.
  HostError listing(const std::filesystem::path& folder, std::vector<std::string>*& out);
  // The entry `path` was made (`exists`) or removed by the run.
  void changed(const std::filesystem::path& path, bool exists);
  // Everything learnt of the folders is learnt anew.
  void forget_everything();
  // Where `path` leads, as a canonical path, whether it exists or not.
  bool where(const std::filesystem::path& path, std::filesystem::path& out);
  // The canonical form of an existing folder (empty: the current one).
  bool canonical(const std::filesystem::path& folder, std::filesystem::path& out);
  HostError identity(const std::filesystem::path& path, disk::FileIdentity& out);
  // The longest name `folder` takes, asked once.
  size_t longest_name(const std::filesystem::path& folder);
  void remove_left_temporaries(const std::filesystem::path& path);
  void say(std::string_view line) {
    if (hint_) hint_(line);
  }

  std::function<void(std::string_view)> hint_;
  std::set<std::string> hinted_drives_;
  // The DOS names resolved: where they lead, and whether they name the
  // entry there as spelled.
  struct Known {
    std::filesystem::path path;
    bool as_spelled = false;
  };
  std::map<std::string, Known> known_;
  // The names in each folder listed, by the folder's canonical form.
  std::map<std::filesystem::path, std::vector<std::string>> listings_;
  std::map<std::filesystem::path, disk::FileIdentity> identities_;
  std::map<std::filesystem::path, std::filesystem::path> canonical_folders_;
  std::map<std::filesystem::path, size_t> longest_names_;
  // The canonical folders whose patch file the run holds now.
  std::shared_ptr<std::multiset<std::filesystem::path>> locked_folders_;
};

}  // namespace vek
#endif  // VEK_HOST_DISK_FILES_H_
