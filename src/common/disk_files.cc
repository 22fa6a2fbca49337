#include "common/disk_files.h"

#include <cstdlib>
#include <fstream>
#include <system_error>

#include "common/dos_names.h"

namespace vek {
namespace fs = std::filesystem;
namespace {

std::string host_environment(const char* variable) {
  const char* value = std::getenv(variable);
  return value ? value : "";
}

HostError error_of(const std::error_code& ec) {
  if (ec == std::errc::no_such_file_or_directory) return HostError::kNotFound;
  if (ec == std::errc::permission_denied || ec == std::errc::operation_not_permitted)
    return HostError::kAccess;
  if (ec == std::errc::is_a_directory) return HostError::kAccess;
  return HostError::kOther;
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
  std::error_code ec;
  if (!fs::exists(path, ec)) return HostError::kNotFound;
  if (fs::is_directory(path, ec)) return HostError::kAccess;
  std::ifstream in(path, std::ios::binary);
  if (!in) return HostError::kAccess;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return in.bad() ? HostError::kOther : HostError::kNone;
}

HostError DiskFiles::write_all(const std::string& name, ByteView bytes) {
  fs::path path;
  if (HostError e = resolve(name, path); e != HostError::kNone) return e;
  std::error_code ec;
  if (fs::is_directory(path, ec)) return HostError::kAccess;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return fs::exists(path.parent_path().empty() ? "." : path.parent_path(), ec)
                       ? HostError::kAccess
                       : HostError::kPathNotFound;
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  return out ? HostError::kNone : HostError::kOther;
}

HostError DiskFiles::write_beside(const std::string& name, ByteView bytes,
                                  std::string& temporary) {
  temporary = name + ".vek-new";
  return write_all(temporary, bytes);
}

namespace {

class DiskOpenFile : public OpenFile {
 public:
  explicit DiskOpenFile(fs::path path) : path_(std::move(path)) {}
  HostError write_at(long offset, ByteView bytes) override {
    std::fstream out(path_, std::ios::binary | std::ios::in | std::ios::out);
    if (!out) return HostError::kAccess;
    out.seekp(offset);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    return out ? HostError::kNone : HostError::kOther;
  }
  HostError close() override { return HostError::kNone; }
  HostError remove_and_close() override {
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(path_, ec))) return HostError::kNotFound;
    fs::remove(path_, ec);
    return ec ? error_of(ec) : HostError::kNone;
  }

 private:
  fs::path path_;
};

}  // namespace

HostError DiskFiles::open_for_update(const std::string& name, std::unique_ptr<OpenFile>& out) {
  fs::path path;
  if (HostError e = resolve(name, path); e != HostError::kNone) return e;
  std::error_code ec;
  if (fs::is_directory(path, ec)) return HostError::kAccess;
  if (!fs::exists(path, ec)) {
    std::ofstream create(path, std::ios::binary);
    if (!create) return HostError::kPathNotFound;
  }
  out = std::make_unique<DiskOpenFile>(path);
  return HostError::kNone;
}

HostError DiskFiles::rename(const std::string& from, const std::string& to) {
  fs::path a, b;
  if (HostError e = resolve(from, a); e != HostError::kNone) return e;
  if (HostError e = resolve(to, b); e != HostError::kNone) return e;
  std::error_code ec;
  fs::rename(a, b, ec);
  return ec ? error_of(ec) : HostError::kNone;
}

HostError DiskFiles::remove(const std::string& name) {
  fs::path path;
  if (HostError e = resolve(name, path); e != HostError::kNone) return e;
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(path, ec))) return HostError::kNotFound;
  if (fs::is_directory(path, ec)) return HostError::kAccess;
  fs::remove(path, ec);
  return ec ? error_of(ec) : HostError::kNone;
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
  std::error_code ec;
  if (fs::exists(pa, ec) && fs::exists(pb, ec)) return fs::equivalent(pa, pb, ec);
  return fs::weakly_canonical(fs::absolute(pa, ec), ec) ==
         fs::weakly_canonical(fs::absolute(pb, ec), ec);
}

}  // namespace vek
