#include "common/dos_names.h"

#include <algorithm>
#include <system_error>
#include <vector>

#include "common/disk_calls.h"
#include "common/letter_case.h"

namespace vek {
namespace fs = std::filesystem;
namespace {

HostError scan_error(const std::error_code& ec) {
  if (ec == std::errc::permission_denied) return HostError::kNone;
  if (ec == std::errc::no_such_file_or_directory || ec == std::errc::not_a_directory) {
    return HostError::kPathNotFound;
  }
  return HostError::kOther;
}

// The entry of `directory` named `component` as spelled, else (where names
// are case-sensitive) the first in name order that differs only in letter
// case; empty when there is none. A directory that cannot be read is a
// host error; one the run may not list leaves the name as spelled.
HostError find_entry(const fs::path& directory, const std::string& component, NameHost host,
                     fs::path& found) {
  found.clear();
  std::error_code ec;
  const fs::path spelled = directory / component;
  const fs::file_status status = disk::entry_status(spelled, false, ec);
  if (fs::exists(status)) {
    found = spelled;
    return HostError::kNone;
  }
  if (status.type() != fs::file_type::not_found) return scan_error(ec);
  if (host == NameHost::kWindows) return HostError::kNone;
  std::vector<std::string> matches;
  fs::directory_iterator it(directory.empty() ? fs::path(".") : directory, ec);
  for (const fs::directory_iterator end; !ec && it != end; it.increment(ec)) {
    const std::string entry = it->path().filename().string();
    if (same_letters(entry, component)) matches.push_back(entry);
  }
  if (ec) return scan_error(ec);
  if (matches.empty()) return HostError::kNone;
  std::sort(matches.begin(), matches.end());
  found = directory / matches.front();
  return HostError::kNone;
}

}  // namespace

HostError resolve_dos_name(const std::string& name, fs::path& out,
                           std::string (*environment)(const char*), NameHost host,
                           std::string* unset_drive, bool* exists_as_spelled,
                           fs::path* missing_folder) {
  if (exists_as_spelled) *exists_as_spelled = false;
  // A NUL byte would cut the name short in every call of the host.
  if (name.empty() || name.find('\0') != std::string::npos) return HostError::kBadName;
  std::string rest = name;
  fs::path base;
  std::string host_drive;  // "X:" of a drive the host has and no variable maps
  if (rest.size() >= 2 && rest[1] == ':' &&
      ((rest[0] >= 'A' && rest[0] <= 'Z') || (rest[0] >= 'a' && rest[0] <= 'z'))) {
    const char letter = static_cast<char>(rest[0] & ~0x20);
    const std::string variable = std::string("VEK_DRIVE_") + letter;
    const std::string drive = environment(variable.c_str());
    if (!drive.empty()) {
      base = drive;
    } else if (host == NameHost::kWindows) {
      host_drive = rest.substr(0, 2);
      base = host_drive;  // "X:NAME" is relative to the drive's current directory
    } else {
      if (unset_drive) *unset_drive = variable;
      return HostError::kPathNotFound;
    }
    rest.erase(0, 2);
  }
  std::replace(rest.begin(), rest.end(), '\\', '/');
  if (!rest.empty() && rest.front() == '/') {
    if (base.empty()) {
      base = "/";
    } else if (!host_drive.empty()) {
      base = host_drive + "/";
    }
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
    fs::path found;
    if (HostError e = find_entry(path, component, host, found); e != HostError::kNone) return e;
    if (last) {
      if (exists_as_spelled) *exists_as_spelled = !found.empty() && found == path / component;
      path = found.empty() ? path / component : found;
    } else if (found.empty() || !fs::is_directory(disk::entry_status(found, true, ec))) {
      if (missing_folder) {
        *missing_folder = found.empty() ? path / component : found;
        out = *missing_folder;
        for (size_t j = i + 1; j < components.size(); ++j) out /= components[j];
      }
      return HostError::kPathNotFound;
    } else {
      path = found;
    }
  }
  if (path.empty()) return HostError::kBadName;
  out = path;
  return HostError::kNone;
}

}  // namespace vek
