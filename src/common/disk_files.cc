#include "common/disk_files.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <system_error>
#include <vector>

namespace vek {
namespace fs = std::filesystem;
namespace {

std::string host_environment(const char* variable) {
  const char* value = std::getenv(variable);
  return value ? value : "";
}

char to_lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool same_letters(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (to_lower(a[i]) != to_lower(b[i])) return false;
  }
  return true;
}

// The entry of `directory` named `component` as spelled, else the first in
// name order that differs only in letter case; empty when there is none.
fs::path find_entry(const fs::path& directory, const std::string& component) {
  std::error_code ec;
  const fs::path spelled = directory / component;
  if (fs::exists(fs::symlink_status(spelled, ec))) return spelled;
  std::vector<std::string> matches;
  for (fs::directory_iterator it(directory.empty() ? fs::path(".") : directory, ec), end;
       !ec && it != end; it.increment(ec)) {
    const std::string entry = it->path().filename().string();
    if (same_letters(entry, component)) matches.push_back(entry);
  }
  if (matches.empty()) return {};
  std::sort(matches.begin(), matches.end());
  return directory / matches.front();
}

HostError resolve(const std::string& name, fs::path& out) {
  return resolve_dos_name(name, out, host_environment);
}

HostError error_of(const std::error_code& ec) {
  if (ec == std::errc::no_such_file_or_directory) return HostError::kNotFound;
  if (ec == std::errc::permission_denied || ec == std::errc::operation_not_permitted)
    return HostError::kAccess;
  if (ec == std::errc::is_a_directory) return HostError::kAccess;
  return HostError::kOther;
}

}  // namespace

HostError resolve_dos_name(const std::string& name, fs::path& out,
                           std::string (*environment)(const char*)) {
  if (name.empty()) return HostError::kBadName;
  std::string rest = name;
  fs::path base;
  if (rest.size() >= 2 && rest[1] == ':' &&
      ((rest[0] >= 'A' && rest[0] <= 'Z') || (rest[0] >= 'a' && rest[0] <= 'z'))) {
    const char letter = static_cast<char>(rest[0] & ~0x20);
    const std::string variable = std::string("VEK_DRIVE_") + letter;
    const std::string drive = environment(variable.c_str());
    if (drive.empty()) return HostError::kPathNotFound;
    base = drive;
    rest.erase(0, 2);
  }
  std::replace(rest.begin(), rest.end(), '\\', '/');
  if (!rest.empty() && rest.front() == '/') {
    base = base.empty() ? fs::path("/") : base;
    while (!rest.empty() && rest.front() == '/') rest.erase(0, 1);
  }
  std::vector<std::string> components;
  for (size_t start = 0; start <= rest.size();) {
    const size_t slash = std::min(rest.find('/', start), rest.size());
    components.push_back(rest.substr(start, slash - start));
    start = slash + 1;
  }
  fs::path path = base;
  std::error_code ec;
  for (size_t i = 0; i < components.size(); ++i) {
    const std::string& component = components[i];
    const bool last = i + 1 == components.size();
    if (component.empty() || component == "." || component == "..") {
      if (!component.empty()) path /= component;
      continue;
    }
    fs::path found = find_entry(path, component);
    if (last) {
      path = found.empty() ? path / component : found;
    } else {
      if (found.empty() || !fs::is_directory(found, ec)) return HostError::kPathNotFound;
      path = found;
    }
  }
  if (path.empty()) return HostError::kBadName;
  out = path;
  return HostError::kNone;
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

HostError DiskFiles::write_at(const std::string& name, long offset, ByteView bytes) {
  fs::path path;
  if (HostError e = resolve(name, path); e != HostError::kNone) return e;
  std::error_code ec;
  if (fs::is_directory(path, ec)) return HostError::kAccess;
  if (!fs::exists(path, ec)) {
    std::ofstream create(path, std::ios::binary);
    if (!create) return HostError::kPathNotFound;
  }
  std::fstream out(path, std::ios::binary | std::ios::in | std::ios::out);
  if (!out) return HostError::kAccess;
  out.seekp(offset);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  return out ? HostError::kNone : HostError::kOther;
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

bool DiskFiles::same_file(const std::string& a, const std::string& b) {
  fs::path pa, pb;
  if (resolve(a, pa) != HostError::kNone || resolve(b, pb) != HostError::kNone) return false;
  std::error_code ec;
  if (fs::exists(pa, ec) && fs::exists(pb, ec)) return fs::equivalent(pa, pb, ec);
  return fs::weakly_canonical(fs::absolute(pa, ec), ec) ==
         fs::weakly_canonical(fs::absolute(pb, ec), ec);
}

}  // namespace vek
