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
  const HostError e = disk::list_folder(disk::folder_or_current(folder), names);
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

namespace {

// Where a name starts: the folder of its drive and its root, if it names
// them, with `rest` left as the name after them, its separators "/".
struct NameStart {
  fs::path base;
  std::string host_drive;  // "X:" of a drive the host has and no variable maps
};

// Takes the drive "X:" off the front of `rest` into `start`: the folder of
// VEK_DRIVE_X, or on Windows the drive itself; without either, the path
// is not found and `unset_drive` names the variable.
HostError take_drive(std::string& rest, std::string (*environment)(const char*), NameHost host,
                     NameStart& start, std::string* unset_drive) {
  if (rest.size() < 2 || rest[1] != ':' ||
      !((rest[0] >= 'A' && rest[0] <= 'Z') || (rest[0] >= 'a' && rest[0] <= 'z'))) {
    return HostError::kNone;
  }
  const char letter = static_cast<char>(rest[0] & ~0x20);
  const std::string variable = std::string("VEK_DRIVE_") + letter;
  const std::string drive = environment(variable.c_str());
  if (!drive.empty()) {
    start.base = drive;
  } else if (host == NameHost::kWindows) {
    start.host_drive = rest.substr(0, 2);
    start.base = start.host_drive;  // "X:NAME" is relative to the drive's current directory
  } else {
    if (unset_drive) *unset_drive = variable;
    return HostError::kPathNotFound;
  }
  rest.erase(0, 2);
  return HostError::kNone;
}

// Takes the root "/" off the front of `rest` into `start`.
void take_root(std::string& rest, NameStart& start) {
  if (rest.empty() || rest.front() != '/') return;
  if (start.base.empty()) {
    start.base = "/";
  } else if (!start.host_drive.empty()) {
    start.base = start.host_drive + "/";
  }
  while (!rest.empty() && rest.front() == '/') rest.erase(0, 1);
}

std::vector<std::string> components_of(const std::string& rest) {
  std::vector<std::string> components;
  for (size_t start = 0; start <= rest.size();) {
    const size_t slash = std::min(rest.find('/', start), rest.size());
    components.push_back(rest.substr(start, slash - start));
    start = slash + 1;
  }
  return components;
}

// Follows `components` from `path`, each as the host spells it.
HostError walk_components(fs::path& path, const std::vector<std::string>& components,
                          NameHost host, FolderLookup& lookup, fs::path& out,
                          bool* exists_as_spelled, fs::path* missing_folder) {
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
  return HostError::kNone;
}

}  // namespace

HostError resolve_dos_name(const std::string& name, fs::path& out,
                           std::string (*environment)(const char*), NameHost host,
                           FolderLookup& lookup, std::string* unset_drive,
                           bool* exists_as_spelled, fs::path* missing_folder) {
  if (exists_as_spelled) *exists_as_spelled = false;
  // A NUL byte would cut the name short in every call of the host.
  if (name.empty() || name.find('\0') != std::string::npos) return HostError::kBadName;
  std::string rest = name;
  NameStart start;
  if (HostError e = take_drive(rest, environment, host, start, unset_drive);
      e != HostError::kNone) {
    return e;
  }
  std::replace(rest.begin(), rest.end(), '\\', '/');
  take_root(rest, start);
  fs::path path = start.base;
  if (HostError e = walk_components(path, components_of(rest), host, lookup, out,
                                    exists_as_spelled, missing_folder);
      e != HostError::kNone) {
    return e;
  }
  if (path.empty()) return HostError::kBadName;
  out = path;
  return HostError::kNone;
}

std::string directory_part(const std::string& name) {
  const size_t last = name.find_last_not_of("\\/");
  if (last == std::string::npos) return name;
  const size_t slash = name.find_last_of("\\/", last);
  if (slash != std::string::npos) return name.substr(0, slash + 1);
  if (name.size() >= 2 && name[1] == ':') return name.substr(0, 2);
  return "";
}

}  // namespace vek
