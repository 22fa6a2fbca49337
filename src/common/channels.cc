/*
 * Passes whole-file calls to the host and raises a fatal fault for the errors a caller is not
 * meant to handle. The report is gathered in memory between create_report and close_report;
 * without the latter, the file stays as empty as it was created.
 */
#include "common/channels.h"

#include "common/fault.h"

namespace vek {

void check_host(HostError error, const std::string& name) {
  if (error != HostError::kNone) raise_fatal(fault_text(error), name);
}

const char* fault_text(HostError error) {
  switch (error) {
    case HostError::kNone: return "";
    case HostError::kNotFound: return "File not found";
    case HostError::kPathNotFound: return "Path not found";
    case HostError::kBadName: return "Bad file name";
    case HostError::kAccess:
    case HostError::kNotAFile: return "Permission denied";
    case HostError::kOther: break;
  }
  return "Device I/O error";
}

Channels::Channels(HostFiles& host)
    : host_(host),
      report_writer_(
          [this](std::string_view text) {
            // Checked on each piece of text, so writing after close_report fails as it does before
            // create_report. The lambda holds `this`, so the object must stay where it was built.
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
  // Only a missing file is an answer here; a missing directory is still fatal.
  if (error == HostError::kNotFound) return false;
  check_host(error, name);
  return true;
}

Removal Channels::remove_if_present(const std::string& name) {
  if (name.empty()) return Removal::kNothing;
  switch (const HostError error = host_.remove(name)) {
    case HostError::kNone: return Removal::kRemoved;
    case HostError::kNotFound: return Removal::kNothing;
    case HostError::kNotAFile: return Removal::kNotAFile;
    default: raise_fatal(fault_text(error), name);
  }
}

void Channels::write_complete(const std::string& name, ByteView bytes) {
  std::string temporary;
  HostError error = host_.write_beside(name, bytes, temporary);
  if (error == HostError::kNone) error = host_.rename(temporary, name);
  if (error != HostError::kNone) {
    // A temporary can exist even when writing it failed, so its name decides. The result of this
    // removal is ignored, and the operator sees the first error.
    if (!temporary.empty()) host_.remove(temporary);
    raise_fatal(fault_text(error), name);
  }
}

std::unique_ptr<OpenFile> Channels::open_for_update(const std::string& name) {
  std::unique_ptr<OpenFile> file;
  check_host(host_.open_for_update(name, file), name);
  return file;
}

void Channels::create_report(const std::string& name) {
  // Writing the empty file now makes an unusable name fail before any report text is gathered.
  check_host(host_.write_all(name, ""), name);
  report_name_ = name;
  report_open_ = true;
  report_text_.clear();
  report_text_.reserve(1 << 18);  // the largest reports, without a copy as they grow
}

void Channels::close_report() {
  if (!report_open_) return;
  // Cleared before the write, so a further call after a failed write does not try again.
  report_open_ = false;
  check_host(host_.write_all(report_name_, report_text_), report_name_);
}

}  // namespace vek
