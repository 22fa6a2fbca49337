#include "host/dos_names.h"

#include <algorithm>
#include <vector>

#include "host/disk_calls.h"
#include "common/letter_case.h"

namespace vek {
namespace fs = std::filesystem;
namespace {

// The entry of `directory` named `component` as spelled, else (where names
// are case-sensitive) the first in name order that differs only in letter
// case; empty when there is none. A directory that cannot be read is a
// host error; one the run may not list leaves the name as spelled.
HostError find_entry(const fs::path& directory, const std::string& component, NameHost host,
                     FolderLookup& lookup, fs::path& found) {
  found.clear();
  const fs::path spelled = directory / component;
  disk::EntryKind kind = disk::EntryKind::kMissing;
  if (const HostError e = lookup.kind(spelled, false, kind); e != HostError::kNone) {
    // A folder the run may not search leaves the name as spelled; a name
    // too long for the host names no entry.
    return e == HostError::kAccess || e == HostError::kBadName ? HostError::kNone : e;
  }
  if (kind != disk::EntryKind::kMissing) {
    found = spelled;
    return HostError::kNone;
  }
  if (host == NameHost::kWindows) return HostError::kNone;
  std::string match;
  if (const HostError e = lookup.case_match(directory, component, match); e != HostError::kNone) {
    return e;
  }
  if (!match.empty()) found = directory / match;
  return HostError::kNone;
}

}  // namespace

HostError DirectLookup::kind(const fs::path& path, bool follow, disk::EntryKind& out) {
  return disk::entry_kind(path, follow, out);
}

HostError DirectLookup::case_match(const fs::path& folder, const std::string& component,
                                   std::string& found) {
  found.clear();
  std::vector<std::string> names;
  const HostError e = disk::list_folder(folder.empty() ? fs::path(".") : folder, names);
  if (e == HostError::kAccess) return HostError::kNone;
  if (e == HostError::kNotFound) return HostError::kPathNotFound;
  if (e != HostError::kNone) return e;
  found = first_case_match(names, component);
  return HostError::kNone;
}

std::string first_case_match(const std::vector<std::string>& names, const std::string& component) {
  const std::string* first = nullptr;
  for (const std::string& name : names) {
    if (same_letters(name, component) && (first == nullptr || name < *first)) first = &name;
  }
  return first ? *first : std::string();
}

HostError resolve_dos_name(const std::string& name, fs::path& out,
                           std::string (*environment)(const char*), NameHost host,
                           std::string* unset_drive, bool* exists_as_spelled,
                           fs::path* missing_folder) {
  DirectLookup lookup;
  return resolve_dos_name(name, out, environment, host, lookup, unset_drive, exists_as_spelled,
                          missing_folder);
}

HostError resolve_dos_name(const std::string& name, fs::path& out,
                           std::string (*environment)(const char*), NameHost host,
                           FolderLookup& lookup, std::string* unset_drive,
                           bool* exists_as_spelled, fs::path* missing_folder) {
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
  for (size_t i = 0; i < components.size(); ++i) {
    const std::string& component = components[i];
    const bool last = i + 1 == components.size();
    if (component.empty() || component == "." || component == "..") {
      if (!component.empty()) path /= component;
      continue;
    }
    fs::path found;
    if (HostError e = find_entry(path, component, host, lookup, found); e != HostError::kNone) {
      return e;
    }
    if (last) {
      if (exists_as_spelled) *exists_as_spelled = !found.empty() && found == path / component;
      path = found.empty() ? path / component : found;
    } else if (disk::EntryKind kind = disk::EntryKind::kMissing;
               found.empty() || lookup.kind(found, true, kind) != HostError::kNone ||
               kind != disk::EntryKind::kDirectory) {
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
