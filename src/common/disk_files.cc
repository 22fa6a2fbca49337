#include "common/disk_files.h"

#include <cstdlib>
#include <iterator>
#include <system_error>

#include "common/disk_calls.h"
#include "common/dos_names.h"

namespace vek {
namespace fs = std::filesystem;
namespace {

std::string host_environment(const char* variable) {
  const char* value = std::getenv(variable);
  return value ? value : "";
}

// The directory part of a DOS name, as written: up to the separator
// before its last component (separators at its end, which name no further
// component, aside), or its drive.
std::string directory_part(const std::string& name) {
  const size_t last = name.find_last_not_of("\\/");
  if (last == std::string::npos) return name;
  const size_t slash = name.find_last_of("\\/", last);
  if (slash != std::string::npos) return name.substr(0, slash + 1);
  if (name.size() >= 2 && name[1] == ':') return name.substr(0, 2);
  return "";
}

}  // namespace

HostError DiskFiles::resolve(const std::string& name, fs::path& out) {
  if (const auto known = known_.find(name); known != known_.end()) {
    out = known->second;
    return HostError::kNone;
  }
  std::string unset;
  bool as_spelled = false;
  const HostError e =
      resolve_dos_name(name, out, host_environment, kThisNameHost, &unset, &as_spelled);
  if (!unset.empty() && hinted_drives_.insert(unset).second) {
    say("drive " + unset.substr(unset.size() - 1) + ": is not mapped: set " + unset +
        " to the directory that stands for it");
  }
  // A name that leads to an entry as spelled leads there until the run
  // itself removes or renames that entry; any other name is looked up
  // again, since a file of another letter case may have appeared.
  if (e == HostError::kNone && as_spelled) known_.emplace(name, out);
  return e;
}

void DiskFiles::forget(const fs::path& path) {
  for (auto it = known_.begin(); it != known_.end();) {
    it = it->second == path ? known_.erase(it) : std::next(it);
  }
}

HostError DiskFiles::read_all(const std::string& name, Bytes& out) {
  fs::path path;
  if (HostError e = resolve(name, path); e != HostError::kNone) return e;
  return disk::read_file(path, out);
}

HostError DiskFiles::write_all(const std::string& name, ByteView bytes) {
  fs::path path;
  if (HostError e = resolve(name, path); e != HostError::kNone) return e;
  return disk::write_file(path, bytes);
}

// The temporary is named in the same directory as `name`, so that the
// rename onto it stays on one file system; its DOS name is `name`'s
// directory part followed by the new file's name, which resolves to it as
// spelled.
HostError DiskFiles::write_beside(const std::string& name, ByteView bytes,
                                  std::string& temporary) {
  temporary.clear();
  fs::path path;
  if (HostError e = resolve(name, path); e != HostError::kNone) return e;
  std::string leaf;
  const HostError error =
      disk::create_new_file(path.parent_path(), path.filename().string(), bytes, leaf);
  if (!leaf.empty()) temporary = directory_part(name) + leaf;
  return error;
}

HostError DiskFiles::open_for_update(const std::string& name, std::unique_ptr<OpenFile>& out) {
  fs::path path;
  if (HostError e = resolve(name, path); e != HostError::kNone) return e;
  return disk::open_locked_file(
      path, [&] { say("waiting for another run using " + path.string()); }, out);
}

HostError DiskFiles::rename(const std::string& from, const std::string& to) {
  fs::path a, b;
  if (HostError e = resolve(from, a); e != HostError::kNone) return e;
  if (HostError e = resolve(to, b); e != HostError::kNone) return e;
  const HostError error = disk::rename_file(a, b);
  forget(a);
  return error;
}

HostError DiskFiles::remove(const std::string& name) {
  fs::path path;
  if (HostError e = resolve(name, path); e != HostError::kNone) return e;
  const HostError error = disk::remove_file(path);
  forget(path);
  return error;
}

HostError DiskFiles::probe_write(const std::string& name) {
  fs::path path;
  if (HostError e = resolve(name, path); e != HostError::kNone) return e;
  std::error_code ec;
  if (fs::is_directory(disk::entry_status(path, true, ec))) return HostError::kAccess;
  const fs::path parent = path.parent_path().empty() ? fs::path(".") : path.parent_path();
  return fs::is_directory(disk::entry_status(parent, true, ec)) ? HostError::kNone
                                                                : HostError::kPathNotFound;
}

HostPlace DiskFiles::locate(const std::string& name) {
  HostPlace place;
  fs::path path, missing;
  const HostError e =
      resolve_dos_name(name, path, host_environment, kThisNameHost, nullptr, nullptr, &missing);
  std::error_code ec;
  if (e == HostError::kPathNotFound && !missing.empty()) {
    place.path = path.make_preferred().string();
    place.missing_folder = fs::path(missing).make_preferred().string();
    place.folder_is_file = fs::exists(disk::entry_status(missing, false, ec));
  } else if (e == HostError::kNone) {
    place.path = fs::path(path).make_preferred().string();
    const fs::file_status status = disk::entry_status(path, true, ec);
    place.exists = fs::exists(disk::entry_status(path, false, ec));
    if (fs::is_regular_file(status)) {
      const auto size = fs::file_size(path, ec);
      if (!ec) place.size = static_cast<long long>(size);
    }
  }
  return place;
}

bool DiskFiles::same_file(const std::string& a, const std::string& b) {
  fs::path pa, pb;
  if (resolve(a, pa) != HostError::kNone || resolve(b, pb) != HostError::kNone) return false;
  std::error_code ec;
  const bool same = disk::same_entry(pa, pb, ec);
  if (!ec) return same;
  // One of them does not exist: the same place when both names lead there.
  fs::path ca, cb;
  return where(pa, ca) && where(pb, cb) && ca == cb;
}

bool DiskFiles::where(const fs::path& path, fs::path& out) {
  std::error_code ec;
  const fs::path leaf = path.filename();
  if (!leaf.empty() && leaf != "." && leaf != "..") {
    // The folder exists: its canonical form, found once, and the name in it.
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    auto known = canonical_folders_.find(folder);
    if (known == canonical_folders_.end()) {
      fs::path canonical = fs::canonical(fs::absolute(folder, ec), ec);
      if (ec) canonical.clear();
      known = canonical_folders_.emplace(folder, canonical).first;
    }
    if (!known->second.empty()) {
      out = known->second / leaf;
      return true;
    }
  }
  out = fs::weakly_canonical(fs::absolute(path, ec), ec);
  return !ec;
}

}  // namespace vek
