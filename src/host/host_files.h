// The host's file system behind one small interface: the disk in the
// program, names to bytes in tests. Names are DOS names as the command
// file gives them; the host resolves them.
#ifndef VEK_HOST_HOST_FILES_H_
#define VEK_HOST_HOST_FILES_H_

#include <memory>
#include <string>

#include "common/bytes.h"
#include "common/file_names.h"
#include "common/host_error.h"

namespace vek {

// A file the run holds open from its opening to its end. Destroying it
// without a close closes it and keeps what was written.
class OpenFile {
 public:
  virtual ~OpenFile() = default;
  // Writes `bytes` at 0-based `offset`, keeping whatever lies beyond them.
  virtual HostError write_at(long offset, ByteView bytes) = 0;
  // Everything written reaches the file, and the file is closed.
  virtual HostError close() = 0;
  // The file is removed and closed; nothing written needs to reach it.
  virtual HostError remove_and_close() = 0;
  // Everything written so far reaches the device, and the file's entry in
  // its folder with it. A host without a device has nothing to do.
  virtual HostError flush() { return HostError::kNone; }
};


// Where a name leads on the host, as a hint to the operator shows it.
struct HostPlace {
  std::string path;             // the host's path for the name; empty when it has none
  std::string missing_folder;   // the first folder of `path` that is missing, or no folder
  bool folder_is_file = false;  // `missing_folder` is there, but as something else
  bool exists = false;          // something stands at `path`
  long long size = -1;          // its length in bytes, when it is a file
  // What stands there when it is no file: "a folder", "a device", "a FIFO",
  // "a socket"; empty for a file, or nothing.
  std::string other;
  bool read_only = false;      // its file system takes no changes
  bool name_too_long = false;  // its last part is longer than its folder takes
  // `path` made absolute when its folder exists, else `missing_folder`
  // made absolute; empty when the host cannot tell.
  std::string absolute{};
};

// The calls with a body say what a host that does not override them does;
// a host that wraps another passes on the others (see forwarding_files.h).
class HostFiles {
 public:
  virtual ~HostFiles() = default;
  // The whole file; anything that is no file at the name is kNotAFile.
  // Never creates it.
  virtual HostError read_all(const std::string& name, Bytes& out) = 0;
  // The file's first bytes, at most `limit` + 1 of them, so that a file
  // longer than `limit` is seen as such without reading it all. A host
  // that does not override it reads the whole file and cuts it.
  virtual HostError read_up_to(const std::string& name, size_t limit, Bytes& out) {
    const HostError error = read_all(name, out);
    if (error == HostError::kNone && out.size() > limit) out.resize(limit + 1);
    return error;
  }
  // Creates or replaces the file with `bytes`.
  virtual HostError write_all(const std::string& name, ByteView bytes) = 0;
  // Creates or empties `name` and holds it open for writing at positions
  // until it is closed (a link there is followed: the name is the user's).
  // A host that does not override it writes the file empty at once and
  // whole at its close, through write_all.
  virtual HostError open_for_writing(const std::string& name, std::unique_ptr<OpenFile>& out);
  // Creates a new file beside `name`, under a name of the host's choosing
  // that named nothing before, and writes `bytes` to it. `temporary` gets
  // that name whenever a file was created, also on failure, so that the
  // caller can rename it onto `name` or remove it.
  virtual HostError write_beside(const std::string& name, ByteView bytes,
                                 std::string& temporary) = 0;
  // Opens `name` for writing at positions, held for this run alone until
  // it is closed: created empty when missing, its bytes kept when it is a
  // file of an earlier run.
  virtual HostError open_for_update(const std::string& name, std::unique_ptr<OpenFile>& out) = 0;
  // Moves `from` onto `to`, replacing `to`.
  virtual HostError rename(const std::string& from, const std::string& to) = 0;
  // Puts `bytes` in place as the file `name`, so that the name holds its
  // earlier file or the whole of the new one whatever befalls the run: a
  // new file is written beside it and moved onto it. Only a file is ever
  // replaced: anything else at the name (a folder, a device) is kNotAFile
  // and stays. A host that does not override it writes the pieces joined
  // through write_beside, rename and remove.
  virtual HostError replace(const std::string& name, BytePieces pieces);
  HostError replace(const std::string& name, ByteView bytes) {
    return replace(name, BytePieces(&bytes, 1));
  }
  // Removes the file. kNotFound when there is none; anything at the name
  // that is no file (a folder, a device) is kNotAFile and stays.
  virtual HostError remove(const std::string& name) = 0;
  // True when both names lead to one existing file.
  virtual bool same_file(const std::string& a, const std::string& b) = 0;
  // The error that creating or replacing `name` would most likely meet
  // now, found without changing anything (a directory of the name that
  // does not exist, a name the host cannot use, kNotAFile for a directory
  // in its place).
  // A host that cannot tell answers kNone.
  virtual HostError probe_write(const std::string& name) {
    (void)name;
    return HostError::kNone;
  }
  // Where `name` leads, found without changing anything: its path as the
  // host resolves it, as far as its folders exist. A host without paths of
  // its own answers the name itself, and nothing of what stands there.
  virtual HostPlace locate(const std::string& name) { return {name, "", false, false, -1, {}}; }
  // The last part of `name` as the entry it leads to spells it (its letter
  // case on the host); `name`'s own last part when it leads to no entry or
  // the host cannot tell.
  virtual std::string found_name(const std::string& name) {
    const size_t separator = name.find_last_of("\\/:");
    return separator == std::string::npos ? name : name.substr(separator + 1);
  }
};

}  // namespace vek
#endif  // VEK_HOST_HOST_FILES_H_
