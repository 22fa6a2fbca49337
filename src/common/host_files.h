// The host's file system behind one small interface: the disk in the
// program, names to bytes in tests. Names are DOS names as the command
// file gives them; the host resolves them.
#ifndef VEK_COMMON_HOST_FILES_H_
#define VEK_COMMON_HOST_FILES_H_

#include <string>

#include "common/bytes.h"

namespace vek {

enum class HostError {
  kNone,
  kNotFound,      // no such file
  kPathNotFound,  // a directory of the name does not exist
  kBadName,       // an empty name, or one the host cannot use
  kAccess,        // the host refuses the access
  kOther,         // any other failure of the device
};

class HostFiles {
 public:
  virtual ~HostFiles() = default;
  // The whole file. Never creates it.
  virtual HostError read_all(const std::string& name, Bytes& out) = 0;
  // Creates or replaces the file with `bytes`.
  virtual HostError write_all(const std::string& name, ByteView bytes) = 0;
  // Writes `bytes` at 0-based `offset`, creating the file empty when it is
  // missing and keeping whatever lies beyond the bytes written.
  virtual HostError write_at(const std::string& name, long offset, ByteView bytes) = 0;
  // Moves `from` onto `to`, replacing `to`.
  virtual HostError rename(const std::string& from, const std::string& to) = 0;
  virtual HostError remove(const std::string& name) = 0;
  // True when both names lead to one existing file.
  virtual bool same_file(const std::string& a, const std::string& b) = 0;
};

}  // namespace vek
#endif  // VEK_COMMON_HOST_FILES_H_
