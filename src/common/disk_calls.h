// The disk's own calls on host paths, one implementation per host
// (disk_calls_posix.cc, disk_calls_windows.cc). Every failure of the host
// comes back as a HostError; nothing throws.
#ifndef VEK_COMMON_DISK_CALLS_H_
#define VEK_COMMON_DISK_CALLS_H_

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

#include "common/bytes.h"
#include "common/host_files.h"

namespace vek::disk {

// True when the path holds a NUL byte: no file can have such a name, and
// a system call would take it cut short. Every call below refuses it as
// kBadName before it reaches the host.
inline bool holds_nul(const std::filesystem::path& path) {
  return path.native().find(std::filesystem::path::value_type{}) != std::filesystem::path::string_type::npos;
}

// The whole file; a directory, or anything else that is no file, is
// kNotAFile.
HostError read_file(const std::filesystem::path& path, Bytes& out);

// Creates or empties the file (following a link: the name is the user's)
// and writes `bytes`; a failed write or close is the file's error.
HostError write_file(const std::filesystem::path& path, ByteView bytes);

// Creates a file in `directory` that no entry named before, under
// `stem` followed by an unguessable ending, with the permissions of any
// new file, and writes `bytes`.
// `leaf` gets the new file's name whenever one was created.
HostError create_new_file(const std::filesystem::path& directory, const std::string& stem,
                          ByteView bytes, std::string& leaf);

// Opens the patch file for this run alone: a regular file, never through
// a link (a link or any other non-regular entry at `path` is replaced by
// a new file; a directory is kAccess), created empty when missing, held
// under an exclusive lock until it is closed. While another run holds the
// lock, `waiting` is called once and the call waits its turn.
HostError open_locked_file(const std::filesystem::path& path,
                           const std::function<void()>& waiting, std::unique_ptr<OpenFile>& out);

// Moves `from` onto `to`, replacing `to`.
HostError rename_file(const std::filesystem::path& from, const std::filesystem::path& to);

// Removes the entry when it is a file or a link (the link, not its
// target); a directory or another entry that is no file, or a link to
// one, is kNotAFile and stays. A name too long for the host names no file.
HostError remove_file(const std::filesystem::path& path);

// What stands at `path`, as std::filesystem::status (`follow_links`) or
// symlink_status would tell, at any length of path the host takes.
std::filesystem::file_status entry_status(const std::filesystem::path& path, bool follow_links,
                                          std::error_code& ec);

// Whether both paths lead to one existing entry, as
// std::filesystem::equivalent would tell, at any length of path the host
// takes; `ec` is set when either cannot be found.
bool same_entry(const std::filesystem::path& a, const std::filesystem::path& b,
                std::error_code& ec);

// The ending of a temporary's name: eight letters or digits of `bits`.
std::string name_ending(std::uint64_t bits);
// When the host has no randomness at hand: `seed` (the clock and the
// process), a count and a mixing step. The name is still made exclusively;
// only its guessing is easier.
std::uint64_t fallback_bits(std::uint64_t seed);

}  // namespace vek::disk
#endif  // VEK_COMMON_DISK_CALLS_H_
