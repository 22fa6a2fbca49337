// Files that fail on demand: wraps a host and makes the Nth call of one
// kind (or the Nth call of any kind) return a host error, so that a test
// can break a run at every file operation it makes.
#ifndef VEK_TESTS_SUPPORT_FAILING_FILES_H_
#define VEK_TESTS_SUPPORT_FAILING_FILES_H_

#include <array>
#include <string>

#include "support/memory_files.h"

namespace vek {

// kWrite counts write_all and write_beside; kClose counts both ends of an
// open file.
enum class CallKind { kRead, kWrite, kOpen, kWriteAt, kClose, kRename, kRemove, kAny };
inline constexpr int kCallKinds = 8;

const char* call_kind_name(CallKind kind);

class FailingFiles : public ForwardingFiles {
 public:
  using ForwardingFiles::ForwardingFiles;

  // Call `n` (1-based) of `kind` returns `error`; n = 0 fails none.
  // Counting starts again. A failing write leaves what a full device
  // leaves: the first half of its bytes written; a failing close has
  // closed the file (and a failing removal left it); other failing calls
  // do nothing.
  void fail_at(CallKind kind, int n, HostError error = HostError::kOther);

  // Calls made so far of `kind`; kAny counts every call but same_file.
  int calls(CallKind kind) const { return counts_[static_cast<size_t>(kind)]; }
  bool failed() const { return failed_; }
  // "write NAME", ... of the call that failed.
  const std::string& failed_call() const { return failed_call_; }

  // Counts the call; true when it is the one to fail.
  bool fails(CallKind kind, const std::string& call);
  HostError error() const { return error_; }

  HostError read_all(const std::string& name, Bytes& out) override;
  HostError write_all(const std::string& name, ByteView bytes) override;
  HostError write_beside(const std::string& name, ByteView bytes, std::string& temporary) override;
  HostError open_for_update(const std::string& name, std::unique_ptr<OpenFile>& out) override;
  // The report: its writes at positions and its close fail on demand too.
  HostError open_for_writing(const std::string& name, std::unique_ptr<OpenFile>& out) override;
  HostError rename(const std::string& from, const std::string& to) override;
  HostError remove(const std::string& name) override;

 private:
  std::array<int, kCallKinds> counts_{};
  CallKind fail_kind_ = CallKind::kAny;
  int fail_n_ = 0;
  HostError error_ = HostError::kOther;
  bool failed_ = false;
  std::string failed_call_;
};

}  // namespace vek
#endif  // VEK_TESTS_SUPPORT_FAILING_FILES_H_
