#include "host/disk_files.h"

#include <algorithm>
#include <iterator>

#include "common/letter_case.h"

namespace vek {
namespace fs = std::filesystem;
using disk::folder_of;
using disk::host_environment;
namespace {

bool beyond_ascii(std::string_view name) {
  return std::any_of(name.begin(), name.end(), [](char c) { return (c & 0x80) != 0; });
}

// Whether a file system may take `a` and `b` for one name.
bool may_fold_to(std::string_view a, std::string_view b) {
  return same_letters(a, b) || beyond_ascii(a) || beyond_ascii(b);
}

}  // namespace

// The patch file, held: while it is open, its folder counts as one whose
// patch file the run holds.
class DiskFiles::LockedFile : public OpenFile {
 public:
  // `locked` false: the file system keeps no locks, and the folder does
  // not count (another run may be saving there).
  LockedFile(std::unique_ptr<OpenFile> file, std::shared_ptr<std::multiset<fs::path>> folders,
             fs::path folder, bool locked)
      : file_(std::move(file)),
        folders_(std::move(folders)),
        folder_(std::move(folder)),
        held_(locked),
        locked_(locked) {
    if (held_) folders_->insert(folder_);
  }
  ~LockedFile() override { release(); }
  HostError write_at(long offset, ByteView bytes) override {
    return file_->write_at(offset, bytes);
  }
  HostError close() override {
    release();
    return file_->close();
  }
  // Unlocked, another run that shares the file may have removed it first.
  HostError remove_and_close() override {
    release();
    const HostError error = file_->remove_and_close();
    return !locked_ && error == HostError::kNotFound ? HostError::kNone : error;
  }
  HostError flush() override { return file_->flush(); }

 private:
  void release() {
    if (held_) {
      if (const auto it = folders_->find(folder_); it != folders_->end()) folders_->erase(it);
    }
    held_ = false;
  }
  std::unique_ptr<OpenFile> file_;
  std::shared_ptr<std::multiset<fs::path>> folders_;
  fs::path folder_;
  bool held_;
  bool locked_;
};

DiskFiles::DiskFiles(std::function<void(std::string_view)> hint)
    : hint_(std::move(hint)), locked_folders_(std::make_shared<std::multiset<fs::path>>()) {}

HostError DiskFiles::resolve(const std::string& name, fs::path& out) {
  if (const auto known = known_.find(name); known != known_.end()) {
    out = known->second.path;
    return HostError::kNone;
  }
  std::string unset;
  bool as_spelled = false;
  const HostError e =
      resolve_dos_name(name, out, host_environment, kThisNameHost, *this, &unset, &as_spelled);
  if (!unset.empty() && hinted_drives_.insert(unset).second) {
    say("drive " + unset.substr(unset.size() - 1) + ": is not mapped: set " + unset +
        " to the directory that stands for it");
  }
  if (e == HostError::kNone) known_.emplace(name, Known{out, as_spelled});
  return e;
}

HostError DiskFiles::kind(const fs::path& path, bool follow, disk::EntryKind& out) {
  // The status that finds the kind of an entry which is no link finds where
  // it leads too: a later question of its identity takes no status again.
  std::optional<disk::FileIdentity> seen;
  const HostError error = disk::entry_kind(path, follow, out, &seen);
  if (error == HostError::kNone && seen) identities_.insert_or_assign(path, *seen);
  return error;
}

HostError DiskFiles::listing(const fs::path& folder, std::vector<std::string>*& out) {
  fs::path key;
  if (!canonical(folder, key)) key = folder.lexically_normal();
  auto it = listings_.find(key);
  if (it == listings_.end()) {
    std::vector<std::string> names;
    if (const HostError e = disk::list_folder(folder, names); e != HostError::kNone) return e;
    it = listings_.emplace(key, std::move(names)).first;
  }
  out = &it->second;
  return HostError::kNone;
}

HostError DiskFiles::case_match(const fs::path& folder, const std::string& component,
                                std::string& found) {
  found.clear();
  std::vector<std::string>* names = nullptr;
  const HostError e = listing(folder, names);
  if (e == HostError::kAccess) return HostError::kNone;
  if (e == HostError::kNotFound) return HostError::kPathNotFound;
  if (e != HostError::kNone) return e;
  found = first_case_match(*names, component);
  return HostError::kNone;
}

void DiskFiles::changed(const fs::path& path, bool exists) {
  const fs::path folder = folder_of(path);
  const std::string leaf = path.filename().string();
  fs::path key;
  if (!canonical(folder, key)) key = folder.lexically_normal();
  if (auto it = listings_.find(key); it != listings_.end()) {
    std::vector<std::string>& names = it->second;
    const auto at = std::find(names.begin(), names.end(), leaf);
    if (exists && at == names.end()) names.push_back(leaf);
    if (!exists && at != names.end()) names.erase(at);
  }
  // A name that led to a removed entry may lead elsewhere now; one that
  // leads to a made entry still leads there. A name in that folder that
  // named no entry as spelled may lead to this one, if the two differ at
  // most in letter case (or a file system may fold them, beyond A-Z).
  for (auto it = known_.begin(); it != known_.end();) {
    const Known& k = it->second;
    const bool stale = k.path == path ? !exists
                                      : !k.as_spelled && folder_of(k.path) == folder &&
                                            may_fold_to(k.path.filename().string(), leaf);
    it = stale ? known_.erase(it) : std::next(it);
  }
  identities_.erase(path);
}

void DiskFiles::forget_everything() {
  known_.clear();
  longest_names_.clear();
  listings_.clear();
  identities_.clear();
}

HostError DiskFiles::read_all(const std::string& name, Bytes& out) {
  return read_up_to(name, disk::kWholeFile, out);
}

HostError DiskFiles::read_up_to(const std::string& name, size_t limit, Bytes& out) {
  fs::path path;
  if (HostError e = resolve(name, path); e != HostError::kNone) return e;
  return disk::read_file(path, out, limit);
}

HostError DiskFiles::write_all(const std::string& name, ByteView bytes) {
  fs::path path;
  if (HostError e = resolve(name, path); e != HostError::kNone) return e;
  const HostError error = disk::write_file(path, bytes);
  changed(path, true);
  return error;
}

HostError DiskFiles::open_for_writing(const std::string& name, std::unique_ptr<OpenFile>& out) {
  fs::path path;
  if (HostError e = resolve(name, path); e != HostError::kNone) return e;
  const HostError error = disk::open_written_file(path, out);
  changed(path, true);
  return error;
}

// The temporary is named in the same directory as `name`, so that the
// rename onto it stays on one file system; its DOS name is `name`'s
// directory part followed by the new file's name, which resolves to it as
// spelled.
HostError DiskFiles::write_beside(const std::string& name, ByteView bytes, std::string& temporary) {
  temporary.clear();
  fs::path path;
  if (HostError e = resolve(name, path); e != HostError::kNone) return e;
  remove_left_temporaries(path);
  std::string leaf;
  const HostError error =
      disk::create_new_file(folder_of(path), path.filename().string(), bytes, leaf);
  if (!leaf.empty()) {
    temporary = directory_part(name) + leaf;
    changed(folder_of(path) / leaf, true);
  }
  return error;
}

// Only runs that hold the patch file of a folder save into it (the output
// lies in the folder of "outdir", where "report" opened the patch file),
// so a temporary of this output found while the run holds it is no other
// run's work in progress: it was left by a run killed before it could
// remove it.
void DiskFiles::remove_left_temporaries(const fs::path& path) {
  fs::path folder;
  if (locked_folders_->empty() || !canonical(folder_of(path), folder) ||
      locked_folders_->count(folder) == 0) {
    return;
  }
  std::vector<std::string>* names = nullptr;
  if (listing(folder_of(path), names) != HostError::kNone) return;
  const std::string stem = path.filename().string();
  const size_t name_max = longest_name(folder_of(path));
  std::vector<std::string> left;
  for (const std::string& entry : *names) {
    if (disk::is_new_file_name(entry, stem, name_max)) left.push_back(entry);
  }
  for (const std::string& entry : left) {
    const fs::path temporary = folder_of(path) / entry;
    disk::EntryKind kind = disk::EntryKind::kMissing;
    if (disk::entry_kind(temporary, false, kind) != HostError::kNone ||
        kind != disk::EntryKind::kFile) {
      continue;
    }
    if (disk::remove_file(temporary) == HostError::kNone) changed(temporary, false);
  }
}

HostError DiskFiles::open_for_update(const std::string& name, std::unique_ptr<OpenFile>& out) {
  fs::path path;
  if (HostError e = resolve(name, path); e != HostError::kNone) return e;
  bool waited = false, unlocked = false;
  std::unique_ptr<OpenFile> file;
  const HostError error = disk::open_locked_file(
      path,
      [&] {
        waited = true;
        say("waiting for another run using " + path.string());
      },
      file,
      [&] {
        unlocked = true;
        say("the file system of " + path.string() +
            " keeps no locks: this run goes on without one, so another run in that folder "
            "at the same time is not kept out");
      });
  if (waited) forget_everything();
  if (error != HostError::kNone) return error;
  changed(path, true);
  fs::path folder;
  if (!canonical(folder_of(path), folder)) folder = folder_of(path).lexically_normal();
  out = std::make_unique<LockedFile>(std::move(file), locked_folders_, folder, !unlocked);
  return HostError::kNone;
}

HostError DiskFiles::rename(const std::string& from, const std::string& to) {
  fs::path a, b;
  if (HostError e = resolve(from, a); e != HostError::kNone) return e;
  if (HostError e = resolve(to, b); e != HostError::kNone) return e;
  const HostError error = disk::rename_file(a, b);
  if (error == HostError::kNone) {
    changed(a, false);
    changed(b, true);
  } else {
    forget_everything();
  }
  return error;
}

HostError DiskFiles::replace(const std::string& name, BytePieces pieces) {
  fs::path path;
  if (HostError e = resolve(name, path); e != HostError::kNone) return e;
  remove_left_temporaries(path);
  const HostError error = disk::replace_file(path, pieces, longest_name(folder_of(path)));
  if (error == HostError::kNone) changed(path, true);
  return error;
}

HostError DiskFiles::remove(const std::string& name) {
  fs::path path;
  if (HostError e = resolve(name, path); e != HostError::kNone) return e;
  const HostError error = disk::remove_file(path);
  // Only a removal changes the folder: a folder or device at the name
  // stays, and so does what another letter case of it finds.
  if (error == HostError::kNone) changed(path, false);
  return error;
}

HostError DiskFiles::probe_write(const std::string& name) {
  fs::path path;
  if (HostError e = resolve(name, path); e != HostError::kNone) return e;
  disk::EntryKind kind = disk::EntryKind::kMissing;
  if (disk::entry_kind(path, true, kind) == HostError::kNone &&
      (kind == disk::EntryKind::kDirectory || kind == disk::EntryKind::kOther)) {
    return HostError::kNotAFile;
  }
  const fs::path parent = disk::folder_or_current(folder_of(path));
  const HostError e = disk::entry_kind(parent, true, kind);
  return e == HostError::kNone && kind == disk::EntryKind::kDirectory ? HostError::kNone
                                                                      : HostError::kPathNotFound;
}

HostError DiskFiles::identity(const fs::path& path, disk::FileIdentity& out) {
  if (const auto it = identities_.find(path); it != identities_.end()) {
    out = it->second;
    return HostError::kNone;
  }
  const HostError error = disk::file_identity(path, out);
  if (error == HostError::kNone) identities_.emplace(path, out);
  return error;
}

bool DiskFiles::same_file(const std::string& a, const std::string& b) {
  fs::path pa, pb;
  if (resolve(a, pa) != HostError::kNone || resolve(b, pb) != HostError::kNone) return false;
  disk::FileIdentity ia, ib;
  if (identity(pa, ia) == HostError::kNone && identity(pb, ib) == HostError::kNone && ia.exists &&
      ib.exists) {
    return ia == ib;
  }
  // One of them does not exist: the same place when both names lead there,
  // which takes the same last name (the folders need finding only then).
  const fs::path la = pa.filename(), lb = pb.filename();
  if (disk::names_an_entry(la) && disk::names_an_entry(lb) && la != lb) return false;
  fs::path ca, cb;
  return where(pa, ca) && where(pb, cb) && ca == cb;
}

bool DiskFiles::canonical(const fs::path& folder, fs::path& out) {
  auto known = canonical_folders_.find(folder);
  if (known == canonical_folders_.end()) {
    fs::path found;
    if (disk::canonical_folder(folder, found) != HostError::kNone) found.clear();
    known = canonical_folders_.emplace(folder, found).first;
  }
  out = known->second;
  return !out.empty();
}

size_t DiskFiles::longest_name(const fs::path& folder) {
  auto known = longest_names_.find(folder);
  if (known == longest_names_.end()) {
    known = longest_names_.emplace(folder, disk::longest_name(folder)).first;
  }
  return known->second;
}

bool DiskFiles::where(const fs::path& path, fs::path& out) {
  const fs::path leaf = path.filename();
  if (!disk::names_an_entry(leaf)) return canonical(path, out);
  // The folder exists: its canonical form, found once, and the name in it.
  fs::path folder;
  if (!canonical(folder_of(path), folder)) return false;
  out = folder / leaf;
  return true;
}

}  // namespace vek
