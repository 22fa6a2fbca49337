/*
 * Forwards file calls to a wrapped host, counts them and turns one chosen call into an error.
 * fail_at picks the call, and fails does the counting and says when it is reached. Opened files
 * are handed out inside a FailingOpenFile, which reports its writes and closes to the same
 * FailingFiles, so that one count covers them all. That object must outlive the files it opened,
 * as they hold a reference to it.
 */
#include "support/failing_files.h"

namespace vek {
namespace {

class FailingOpenFile : public OpenFile {
 public:
  FailingOpenFile(FailingFiles& host, std::unique_ptr<OpenFile> inner, std::string name)
      : host_(host), inner_(std::move(inner)), name_(std::move(name)) {}

  HostError write_at(long offset, ByteView bytes) override {
    if (host_.fails(CallKind::kWriteAt, "write_at " + name_)) {
      // Half is rounded down, so 5 bytes leave 2 written. The result of this write is dropped in
      // favour of the chosen error.
      inner_->write_at(offset, bytes.substr(0, bytes.size() / 2));
      return host_.error();
    }
    return inner_->write_at(offset, bytes);
  }
  HostError close() override {
    // Closed before the count is asked, so the file does not stay open when the close is made to
    // fail; the chosen error then replaces the real one.
    const HostError error = inner_->close();
    return host_.fails(CallKind::kClose, "close " + name_) ? host_.error() : error;
  }
  HostError remove_and_close() override {
    if (host_.fails(CallKind::kClose, "remove_and_close " + name_)) {
      // A plain close, so that a failed removal leaves the file in place.
      inner_->close();
      return host_.error();
    }
    return inner_->remove_and_close();
  }

 private:
  FailingFiles& host_;
  std::unique_ptr<OpenFile> inner_;
  std::string name_;
};

}  // namespace

const char* call_kind_name(CallKind kind) {
  switch (kind) {
    case CallKind::kRead: return "read";
    case CallKind::kWrite: return "write";
    case CallKind::kOpen: return "open";
    case CallKind::kWriteAt: return "write_at";
    case CallKind::kClose: return "close";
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
  // Both counters move on each call, whatever is set to fail. After read, write, read the third
  // call is number 2 of kRead and number 3 of kAny.
  const int own = ++counts_[static_cast<size_t>(kind)];
  const int any = ++counts_[static_cast<size_t>(CallKind::kAny)];
  const int n = fail_kind_ == CallKind::kAny ? any : (fail_kind_ == kind ? own : 0);
  // A call of another kind has n = 0, which cannot match because a zero fail_n_ has already
  // returned. The counters only grow, so one call fails and later ones go through until fail_at is
  // called again.
  if (fail_n_ == 0 || n != fail_n_) return false;
  failed_ = true;
  failed_call_ = call;
  return true;
}

HostError FailingFiles::read_all(const std::string& name, Bytes& out) {
  if (fails(CallKind::kRead, "read " + name)) return error_;
  return inner().read_all(name, out);
}

HostError FailingFiles::write_all(const std::string& name, ByteView bytes) {
  if (fails(CallKind::kWrite, "write " + name)) {
    inner().write_all(name, bytes.substr(0, bytes.size() / 2));
    return error_;
  }
  return inner().write_all(name, bytes);
}

HostError FailingFiles::write_beside(const std::string& name, ByteView bytes,
                                     std::string& temporary) {
  if (fails(CallKind::kWrite, "write_beside " + name)) {
    // The temporary name is passed on here too, so the caller receives what the host reports for
    // the half-written file.
    inner().write_beside(name, bytes.substr(0, bytes.size() / 2), temporary);
    return error_;
  }
  return inner().write_beside(name, bytes, temporary);
}

HostError FailingFiles::open_for_update(const std::string& name, std::unique_ptr<OpenFile>& out) {
  if (fails(CallKind::kOpen, "open " + name)) return error_;
  std::unique_ptr<OpenFile> opened;
  const HostError error = inner().open_for_update(name, opened);
  // On an error the caller's pointer is left as it was.
  if (error == HostError::kNone)
    out = std::make_unique<FailingOpenFile>(*this, std::move(opened), name);
  return error;
}

HostError FailingFiles::open_for_writing(const std::string& name, std::unique_ptr<OpenFile>& out) {
  std::unique_ptr<OpenFile> opened;
  // Nothing is counted for the opening at this level; the wrapper counts the writes and the close
  // that follow.
  const HostError error = ForwardingFiles::open_for_writing(name, opened);
  if (error == HostError::kNone)
    out = std::make_unique<FailingOpenFile>(*this, std::move(opened), name);
  return error;
}

HostError FailingFiles::rename(const std::string& from, const std::string& to) {
  if (fails(CallKind::kRename, "rename " + from + " " + to)) return error_;
  return inner().rename(from, to);
}

HostError FailingFiles::remove(const std::string& name) {
  if (fails(CallKind::kRemove, "remove " + name)) return error_;
  return inner().remove(name);
}

}  // namespace vek
