#include "support/failing_files.h"

namespace vek {

const char* call_kind_name(CallKind kind) {
  switch (kind) {
    case CallKind::kRead: return "read";
    case CallKind::kWrite: return "write";
    case CallKind::kWriteAt: return "write_at";
    case CallKind::kRename: return "rename";
    case CallKind::kRemove: return "remove";
    case CallKind::kAny: break;
  }
  return "any";
}

void FailingFiles::fail_at(CallKind kind, int n, HostError error) {
  counts_.fill(0);
  fail_kind_ = kind;
  fail_n_ = n;
  error_ = error;
  failed_ = false;
  failed_call_.clear();
}

bool FailingFiles::fails(CallKind kind, const std::string& call) {
  const int own = ++counts_[static_cast<size_t>(kind)];
  const int any = ++counts_[static_cast<size_t>(CallKind::kAny)];
  const int n = fail_kind_ == CallKind::kAny ? any : (fail_kind_ == kind ? own : 0);
  if (fail_n_ == 0 || n != fail_n_) return false;
  failed_ = true;
  failed_call_ = call;
  return true;
}

HostError FailingFiles::read_all(const std::string& name, Bytes& out) {
  if (fails(CallKind::kRead, "read " + name)) return error_;
  return inner_.read_all(name, out);
}

HostError FailingFiles::write_all(const std::string& name, ByteView bytes) {
  if (fails(CallKind::kWrite, "write " + name)) {
    inner_.write_all(name, bytes.substr(0, bytes.size() / 2));
    return error_;
  }
  return inner_.write_all(name, bytes);
}

HostError FailingFiles::write_at(const std::string& name, long offset, ByteView bytes) {
  if (fails(CallKind::kWriteAt, "write_at " + name)) {
    inner_.write_at(name, offset, bytes.substr(0, bytes.size() / 2));
    return error_;
  }
  return inner_.write_at(name, offset, bytes);
}

HostError FailingFiles::rename(const std::string& from, const std::string& to) {
  if (fails(CallKind::kRename, "rename " + from + " " + to)) return error_;
  return inner_.rename(from, to);
}

HostError FailingFiles::remove(const std::string& name) {
  if (fails(CallKind::kRemove, "remove " + name)) return error_;
  return inner_.remove(name);
}

bool FailingFiles::same_file(const std::string& a, const std::string& b) {
  return inner_.same_file(a, b);
}

}  // namespace vek
