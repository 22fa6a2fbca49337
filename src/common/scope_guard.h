// Work that must happen when a scope is left by a fault: a guard in place
// of a catch that only undoes something and throws the fault on.
#ifndef VEK_COMMON_SCOPE_GUARD_H_
#define VEK_COMMON_SCOPE_GUARD_H_

#include <exception>
#include <utility>

namespace vek {

// Calls `undo` when the scope it lives in is left by an exception, and not
// when it is left normally. `undo` must not throw.
template <typename F>
class OnFault {
 public:
  explicit OnFault(F undo) : undo_(std::move(undo)), faults_(std::uncaught_exceptions()) {}
  OnFault(const OnFault&) = delete;
  OnFault& operator=(const OnFault&) = delete;
  ~OnFault() {
    if (std::uncaught_exceptions() > faults_) undo_();
  }

 private:
  F undo_;
  int faults_;
};

}  // namespace vek
#endif  // VEK_COMMON_SCOPE_GUARD_H_
