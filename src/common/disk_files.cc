#include "common/disk_files.h"

#include <cstdlib>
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

// The directory part of a DOS name, as written: up to its last separator,
// or its drive.
std::string directory_part(const std::string& name) {
  const size_t slash = name.find_last_of("\\/");
  if (slash != std::string::npos) return name.substr(0, slash + 1);
  if (name.size() >= 2 && name[1] == ':') return name.substr(0, 2);
  return "";
}

}  // namespace

HostError DiskFiles::resolve(const std::string& name, fs::path& out) {
  std::string unset;
  const HostError e = resolve_dos_name(name, out, host_environment, kThisNameHost, &unset);
  if (!unset.empty() && hinted_drives_.insert(unset).second) {
    say("drive " + unset.substr(unset.size() - 1) + ": is not mapped: set " + unset +
        " to the directory that stands for it");
  }
  return e;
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
  return disk::rename_file(a, b);
}

HostError DiskFiles::remove(const std::string& name) {
  fs::path path;
  if (HostError e = resolve(name, path); e != HostError::kNone) return e;
  return disk::remove_file(path);
}

HostError DiskFiles::probe_write(const std::string& name) {
  fs::path path;
  if (HostError e = resolve(name, path); e != HostError::kNone) return e;
  std::error_code ec;
  if (fs::is_directory(path, ec)) return HostError::kAccess;
  const fs::path parent = path.parent_path().empty() ? fs::path(".") : path.parent_path();
  return fs::is_directory(parent, ec) ? HostError::kNone : HostError::kPathNotFound;
}

bool DiskFiles::same_file(const std::string& a, const std::string& b) {
  fs::path pa, pb;
  if (resolve(a, pa) != HostError::kNone || resolve(b, pb) != HostError::kNone) return false;
  std::error_code ec, ec_b;
  if (fs::exists(pa, ec) && fs::exists(pb, ec_b)) {
    const bool same = fs::equivalent(pa, pb, ec);
    return !ec && same;
  }
  const fs::path ca = fs::weakly_canonical(fs::absolute(pa, ec), ec);
  if (ec) return false;
  const fs::path cb = fs::weakly_canonical(fs::absolute(pb, ec), ec);
  return !ec && ca == cb;
}

}  // namespace vek
