// The process's umask set for a test's length, and put back after it.
#ifndef VEK_TESTS_SUPPORT_UMASK_H_
#define VEK_TESTS_SUPPORT_UMASK_H_

#include <sys/stat.h>
#include <sys/types.h>

namespace vek {

class Umask {
 public:
  explicit Umask(mode_t mask) : previous_(umask(mask)) {}
  ~Umask() { umask(previous_); }
  Umask(const Umask&) = delete;
  Umask& operator=(const Umask&) = delete;

 private:
  mode_t previous_;
};

}  // namespace vek
#endif  // VEK_TESTS_SUPPORT_UMASK_H_
