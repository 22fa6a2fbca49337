// Where a name leads on the disk, as the hints for the operator show it.
#include <filesystem>
#include <string>
#include <system_error>

#include "host/disk_files.h"

namespace vek {
namespace fs = std::filesystem;
using disk::folder_of;
using disk::host_environment;

HostPlace DiskFiles::locate(const std::string& name) {
  HostPlace place;
  fs::path path, missing;
  const HostError e =
      resolve_dos_name(name, path, host_environment, kThisNameHost, nullptr, nullptr, &missing);
  std::error_code ec;
  // `entry` with its folder made absolute, when that folder exists.
  const auto absolute = [this](const fs::path& entry) {
    fs::path folder;
    if (!canonical(folder_of(entry), folder)) return std::string();
    return (folder / entry.filename()).make_preferred().string();
  };
  if (e == HostError::kPathNotFound && !missing.empty()) {
    place.path = path.make_preferred().string();
    place.missing_folder = fs::path(missing).make_preferred().string();
    place.folder_is_file = fs::exists(disk::entry_status(missing, false, ec));
    place.absolute = absolute(missing);
  } else if (e == HostError::kNone) {
    place.path = fs::path(path).make_preferred().string();
    place.absolute = absolute(path);
    place.read_only = disk::read_only_place(path);
    place.name_too_long = path.filename().string().size() > longest_name(folder_of(path));
    const fs::file_status status = disk::entry_status(path, true, ec);
    place.exists = fs::exists(disk::entry_status(path, false, ec));
    if (fs::is_regular_file(status)) {
      const auto size = fs::file_size(path, ec);
      if (!ec) place.size = static_cast<long long>(size);
    }
    place.other = fs::is_directory(status)                                   ? "a folder"
                  : fs::is_character_file(status) || fs::is_block_file(status) ? "a device"
                  : fs::is_fifo(status)                                       ? "a FIFO"
                  : fs::is_socket(status)                                     ? "a socket"
                                                                              : "";
  }
  return place;
}

// The entry of the folder that is the file, spelled as the folder lists it:
// a host whose names are in any letter case resolves a name as given.
std::string DiskFiles::found_name(const std::string& name) {
  fs::path path;
  std::error_code ec;
  if (resolve(name, path) == HostError::kNone && fs::exists(path, ec)) {
    const fs::path folder = disk::folder_or_current(folder_of(path));
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
      std::error_code same;
      if (fs::equivalent(it->path(), path, same)) return it->path().filename().string();
    }
  }
  return HostFiles::found_name(name);
}

}  // namespace vek
