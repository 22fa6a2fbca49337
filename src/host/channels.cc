/*
 * Turns host errors into fatal faults and buffers the report between its line writer and its file.
 * Lines gather in report_text_, and write_held moves them to the file, called through write_block
 * while the run goes on and by close_report for the rest. An error met in write_block waits in
 * held_error_ until write_report_lines raises it. Copies in kept_ serve repeated reads, and each
 * operation that opens a file for writing, replaces one or removes one drops them before it calls
 * the host.
 */
#include "host/channels.h"

#include <utility>

#include "common/fault.h"

namespace vek {
namespace {

// The report reaches its file in blocks of at least this size.
constexpr size_t kReportBlock = 1 << 15;
// Room past a block for the line that fills it.
constexpr size_t kReportLineRoom = 1 << 10;
// The most bytes of files read once and kept.
constexpr size_t kKeptLimit = 1 << 20;

}  // namespace

void raise_host_fault(HostError error, const std::string& file) {
  throw Fault{FaultKind::kFatal, fault_text(error), {}, file, error};
}

void check_host(HostError error, const std::string& file) {
  if (error != HostError::kNone) raise_host_fault(error, file);
}

const char* fault_text(HostError error) {
  switch (error) {
    case HostError::kNone: return "";
    case HostError::kNotFound: return kFileNotFoundText;
    case HostError::kPathNotFound: return kPathNotFoundText;
    case HostError::kBadName: return kBadFileNameText;
    case HostError::kAccess:
    case HostError::kNotAFile: return kPermissionDeniedText;
    case HostError::kDiskFull: return kDiskFullText;
    case HostError::kOther: break;
  }
  return kDeviceIoErrorText;
}

Channels::Channels(HostFiles& host)
    : host_(host),
      report_writer_(
          [this](std::string_view text) {
            if (!report_open_) raise_fatal(kBadFileNameOrNumber);
            report_text_.append(text);
          },
          0, "\r\n") {}

Bytes Channels::read_file(const std::string& name) {
  Bytes bytes;
  check_host(host_.read_all(name, bytes), name);
  return bytes;
}

bool Channels::read_if_present(const std::string& name, Bytes& out) {
  const HostError error = host_.read_all(name, out);
  if (error == HostError::kNotFound) return false;
  check_host(error, name);
  return true;
}

bool Channels::read_if_present(const std::string& name, Bytes& out, size_t limit) {
  const HostError error = host_.read_up_to(name, limit, out);
  if (error == HostError::kNotFound) return false;
  check_host(error, name);
  return true;
}

// The plain comparison spares a host call; same_file catches another spelling or a link. Names
// stay in held_open_ after their file closes, so such a file is read afresh for the rest of the
// run.
bool Channels::may_keep(const std::string& name) {
  for (const std::string& open : held_open_) {
    if (name == open || host_.same_file(name, open)) return false;
  }
  return true;
}

bool Channels::read_kept(const std::string& name, Bytes& out, size_t limit) {
  // The limit belongs to the key because it cuts the bytes: a copy read with limit 100 holds at
  // most 101 bytes and cannot answer a read with limit 200.
  const auto key = std::make_pair(name, limit);
  if (const auto found = kept_.find(key); found != kept_.end()) {
    out = found->second;
    return true;
  }
  if (!read_if_present(name, out, limit)) return false;
  // With 1,000,000 bytes kept, a file of 48,576 still fits; one byte more and it is returned but
  // not kept.
  if (kept_size_ + out.size() <= kKeptLimit && may_keep(name)) {
    kept_.emplace(key, out);
    kept_size_ += out.size();
  }
  return true;
}

Removal Channels::remove_if_present(const std::string& name) {
  if (name.empty()) return Removal::kNothing;
  forget_kept();
  switch (const HostError error = host_.remove(name)) {
    case HostError::kNone: return Removal::kRemoved;
    case HostError::kNotFound: return Removal::kNothing;
    case HostError::kNotAFile: return Removal::kNotAFile;
    default: raise_host_fault(error, name);
  }
}

void Channels::write_complete(const std::string& name, BytePieces pieces) {
  forget_kept();
  check_host(host_.replace(name, pieces), name);
}

std::unique_ptr<OpenFile> Channels::open_for_update(const std::string& name) {
  forget_kept();
  held_open_.push_back(name);
  std::unique_ptr<OpenFile> file;
  check_host(host_.open_for_update(name, file), name);
  return file;
}

void Channels::create_report(const std::string& name) {
  forget_kept();
  held_open_.push_back(name);
  std::unique_ptr<OpenFile> file;
  check_host(host_.open_for_writing(name, file), name);
  // Reached only once the open succeeded, so a failed one leaves the earlier report state as it
  // was.
  report_file_ = std::move(file);
  report_name_ = name;
  report_open_ = true;
  report_text_.clear();
  report_written_ = 0;
  held_error_ = HostError::kNone;
  report_text_.reserve(kReportBlock + kReportLineRoom);
  report_writer_.write_into(&report_text_);
}

void Channels::stream_report(bool on) {
  if (!report_open_) return;
  if (on) {
    report_writer_.write_into(&report_text_, kReportBlock, [this] { write_block(); });
  } else {
    report_writer_.write_into(&report_text_);
  }
}

HostError Channels::write_held() {
  // With 40,000 bytes written and 33,000 held, this writes at 40,000 and the next write starts at
  // 73,000. A failure moves neither value, so a retry repeats the same bytes at the same place.
  const HostError error = report_file_->write_at(static_cast<long>(report_written_), report_text_);
  if (error == HostError::kNone) {
    report_written_ += report_text_.size();
    report_text_.clear();
  }
  return error;
}

void Channels::write_block() {
  if (held_error_ == HostError::kNone) held_error_ = write_held();
}

void Channels::write_report_lines() {
  if (!report_open_) return;
  if (report_text_.size() >= kReportBlock) write_block();
  // Cleared before it is raised, so one failure is reported once and later blocks are tried again.
  check_host(std::exchange(held_error_, HostError::kNone), report_name_);
}

void Channels::close_report() {
  if (!report_open_) return;
  // Cleared first, so that a second call after a fault from below does nothing.
  report_open_ = false;
  report_writer_.write_into(nullptr);
  HostError error = report_text_.empty() ? HostError::kNone : write_held();
  std::unique_ptr<OpenFile> file = std::move(report_file_);
  // The whole report is on the device before the run goes on to its end.
  if (error == HostError::kNone) error = file->flush();
  // Closed even after a failed write or flush; the earlier error is the one raised.
  const HostError closed = file->close();
  check_host(error != HostError::kNone ? error : closed, report_name_);
}

}  // namespace vek
