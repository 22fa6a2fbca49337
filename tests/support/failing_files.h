// Files that fail on demand: wraps MemoryFiles and makes the Nth call of
// one kind (or the Nth call of any kind) return a host error, so that a
// test can break a run at every file operation it makes.
#ifndef VEK_TESTS_SUPPORT_FAILING_FILES_H_
#define VEK_TESTS_SUPPORT_FAILING_FILES_H_

#include <array>
#include <string>

#include "support/memory_files.h"

namespace vek {

enum class CallKind { kRead, kWrite, kWriteAt, kRename, kRemove, kAny };
inline constexpr int kCallKinds = 6;

const char* call_kind_name(CallKind kind);

class FailingFiles : public HostFiles {
 public:
  explicit FailingFiles(MemoryFiles& inner) : inner_(inner) {}

  // Call `n` (1-based) of `kind` returns `error`; n = 0 fails none.
  // Counting starts again. A failing write leaves what a full device
  // leaves: the first half of its bytes written; other failing calls do
  // nothing.
  void fail_at(CallKind kind, int n, HostError error = HostError::kOther);

  // Calls made so far of `kind`; kAny counts every call but same_file.
  int calls(CallKind kind) const { return counts_[static_cast<size_t>(kind)]; }
  bool failed() const { return failed_; }
  // "write NAME", ... of the call that failed.
  const std::string& failed_call() const { return failed_call_; }

  HostError read_all(const std::string& name, Bytes& out) override;
  HostError write_all(const std::string& name, ByteView bytes) override;
  HostError write_at(const std::string& name, long offset, ByteView bytes) override;
  HostError rename(const std::string& from, const std::string& to) override;
  HostError remove(const std::string& name) override;
  bool same_file(const std::string& a, const std::string& b) override;

 private:
  // Counts the call; true when it is the one to fail.
  bool fails(CallKind kind, const std::string& call);

  MemoryFiles& inner_;
  std::array<int, kCallKinds> counts_{};
  CallKind fail_kind_ = CallKind::kAny;
  int fail_n_ = 0;
  HostError error_ = HostError::kOther;
  bool failed_ = false;
  std::string failed_call_;
};

}  // namespace vek
#endif  // VEK_TESTS_SUPPORT_FAILING_FILES_H_
