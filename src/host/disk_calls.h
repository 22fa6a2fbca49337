// The disk's own calls on host paths, one implementation per host
// (disk_calls_posix.cc, disk_calls_windows.cc). Every failure of the host
// comes back as a HostError; nothing throws. A call that a signal
// interrupts is made again, unless the signal asks the run to end (see
// host_process.h): then it fails.
#ifndef VEK_HOST_DISK_CALLS_H_
#define VEK_HOST_DISK_CALLS_H_

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include <system_error>

#include "common/bytes.h"
#include "host/host_files.h"

namespace vek::disk {

// The folder of `path`: its parent, or empty for a name without one.
inline std::filesystem::path folder_of(const std::filesystem::path& path) {
  return path.has_parent_path() ? path.parent_path() : std::filesystem::path();
}

// `folder` as the host opens it: the current folder when it is empty.
inline std::filesystem::path folder_or_current(const std::filesystem::path& folder) {
  return folder.empty() ? std::filesystem::path(".") : folder;
}

// The value of an environment variable of the host; empty when unset.
inline std::string host_environment(const char* variable) {
  const char* value = std::getenv(variable);
  return value ? value : "";
}

// True when the path holds a NUL byte: no file can have such a name, and
// a system call would take it cut short. Every call below refuses it as
// kBadName before it reaches the host.
inline bool holds_nul(const std::filesystem::path& path) {
  return path.native().find(std::filesystem::path::value_type{}) != std::filesystem::path::string_type::npos;
}

// True when the last name `leaf` of a path names an entry in its folder:
// it is neither none, "." nor "..".
inline bool names_an_entry(const std::filesystem::path& leaf) {
  const std::filesystem::path::string_type& name = leaf.native();
  const auto dot = std::filesystem::path::value_type('.');
  return name.size() > 2 || name.find_first_not_of(dot) != name.npos;
}

// No limit on what read_file reads.
inline constexpr size_t kWholeFile = static_cast<size_t>(-1);

// The file's bytes, at most `limit` + 1 of them (a file longer than
// `limit` reads as `limit` + 1 bytes). It is opened without waiting (a
// pipe with nobody writing to it does not hold the run) and must be a
// regular file: a directory, a pipe, a device, a socket are kNotAFile.
HostError read_file(const std::filesystem::path& path, Bytes& out, size_t limit = kWholeFile);


// Creates or empties the file (following a link: the name is the user's)
// and writes `bytes`; a failed write or close is the file's error.
HostError write_file(const std::filesystem::path& path, ByteView bytes);

// Creates or empties the file like write_file and holds it open for
// writing at positions until it is closed.
HostError open_written_file(const std::filesystem::path& path, std::unique_ptr<OpenFile>& out);

// Creates a file in `directory` that no entry named before, under
// `temporary_name` of `stem` and an unguessable ending of letters and
// digits, with the permissions of any new file, and writes `bytes`.
// `leaf` gets the new file's name whenever one was created. Until the
// file is renamed or removed through rename_file or remove_file, a
// request to end the program removes it (see host_process.h).
HostError create_new_file(const std::filesystem::path& directory, const std::string& stem,
                          ByteView bytes, std::string& leaf);

// The longest name a folder takes where the host does not say.
inline constexpr size_t kLongestName = 255;

// True when `leaf` is a name that create_new_file or replace_file makes
// for a file named `stem` in a folder whose names are at most `name_max`
// bytes long.
bool is_new_file_name(std::string_view leaf, std::string_view stem,
                      size_t name_max = kLongestName);

// The longest name `folder` takes (kLongestName where the host does not say).
size_t longest_name(const std::filesystem::path& folder);

// Writes `pieces` to a new temporary in the folder of `path`, under the
// stem that fits `path`'s name, and moves it onto `path`; the folder is
// opened once and the temporary made, renamed and on failure removed in
// it, so that a folder moved meanwhile takes nothing wrong with it. The
// temporary's bytes reach the device before the rename, and the folder's
// entries after it. Only a file, or nothing, at `path` (or where a link
// there leads) is replaced: anything else is kNotAFile and stays. No
// temporary stays after a failure; a request to end the program while it
// exists removes it (see host_process.h). `name_max` is longest_name of
// the folder.
HostError replace_file(const std::filesystem::path& path, BytePieces pieces, size_t name_max);

// Whether files are flushed to the device before they are put in place
// (on unless turned off, for a measure of what the flushes cost).
void set_flushing(bool on);
bool flushing();

// Opens the patch file for this run alone: a regular file with one link,
// owned by the user who runs the program, never reached through a link.
// Anything else at `path` (a link, a device, a pipe, a file with a second
// name or another owner) is removed and a new file made in its place; a
// directory is kAccess. Created empty when missing, held under an
// exclusive lock until it is closed. While another run holds the lock,
// `waiting` is called once and the call waits its turn. On a file system
// that keeps no locks the file is opened unlocked, and `unlocked` is
// called.
HostError open_locked_file(const std::filesystem::path& path,
                           const std::function<void()>& waiting, std::unique_ptr<OpenFile>& out,
                           const std::function<void()>& unlocked = {});

// Moves `from` onto `to`, replacing `to`.
HostError rename_file(const std::filesystem::path& from, const std::filesystem::path& to);

// Removes the entry when it is a file or a link (the link, not its
// target); a directory or another entry that is no file, or a link to
// one, is kNotAFile and stays. A name too long for the host names no file.
HostError remove_file(const std::filesystem::path& path);

// What lies at a path.
enum class EntryKind { kMissing, kFile, kDirectory, kOther };

// Where a path leads: the device and the file's number there.
struct FileIdentity {
  bool exists = false;
  std::uint64_t device = 0, number = 0;
  bool operator==(const FileIdentity&) const = default;
};

// The kind of the entry at `path`: the link itself, or with `follow` what
// it leads to. Nothing there (or a file where a directory of the path
// should be) is kMissing, not an error. A host whose status of an entry
// tells its identity too puts that into `identity` when the entry is no
// link (so that it is where the path leads), or is missing.
HostError entry_kind(const std::filesystem::path& path, bool follow, EntryKind& out,
                     std::optional<FileIdentity>* identity = nullptr);

// The identity of the file `path` leads to; `exists` false when there is
// none.
HostError file_identity(const std::filesystem::path& path, FileIdentity& out);

// The names in `folder`, "." and ".." left out, in the order the host
// gives them.
HostError list_folder(const std::filesystem::path& folder, std::vector<std::string>& names);

// The absolute path of the existing directory `folder`, with every link,
// "." and ".." resolved.
HostError canonical_folder(const std::filesystem::path& folder, std::filesystem::path& out);
// What stands at `path`, as std::filesystem::status (`follow_links`) or
// symlink_status would tell, at any length of path the host takes.
std::filesystem::file_status entry_status(const std::filesystem::path& path, bool follow_links,
                                          std::error_code& ec);


// True when the file system that holds `path`, or the nearest folder of
// it that exists, takes no changes (mounted read-only).
bool read_only_place(const std::filesystem::path& path);

// The ending of a temporary's name: eight letters or digits of `bits`.
std::string name_ending(std::uint64_t bits);
// When the host has no randomness at hand: `seed` (the clock and the
// process), a count and a mixing step. The name is still made exclusively;
// only its guessing is easier.
std::uint64_t fallback_bits(std::uint64_t seed);

}  // namespace vek::disk
#endif  // VEK_HOST_DISK_CALLS_H_
