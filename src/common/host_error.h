// What a host answered for a file: the one value a fault keeps of it, so
// that faults and the pure helpers need nothing of the host itself.
#ifndef VEK_COMMON_HOST_ERROR_H_
#define VEK_COMMON_HOST_ERROR_H_

namespace vek {

enum class HostError {
  kNone,
  kNotFound,      // no such file
  kPathNotFound,  // a directory of the name does not exist
  kBadName,       // an empty name, one holding a NUL byte, or one the host cannot use
  kAccess,        // the host refuses the access
  kDiskFull,      // no room left on the device (or in the user's quota)
  kNotAFile,      // a folder, or another entry that is no file, stands at the name
  kOther,         // any other failure of the device
};

}  // namespace vek
#endif  // VEK_COMMON_HOST_ERROR_H_
