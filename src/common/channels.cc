#include "common/channels.h"

#include "common/fault.h"

namespace vek {
namespace {

void check(HostError error) {
  if (error != HostError::kNone) raise_fatal(fault_text(error));
}

}  // namespace

const char* fault_text(HostError error) {
  switch (error) {
    case HostError::kNone: return "";
    case HostError::kNotFound: return "File not found";
    case HostError::kPathNotFound: return "Path not found";
    case HostError::kBadName: return "Bad file name";
    case HostError::kAccess: return "Permission denied";
    case HostError::kOther: break;
  }
  return "Device I/O error";
}

Channels::Channels(HostFiles& host)
    : host_(host),
      report_writer_([this](std::string_view text) { report_text_.append(text); }, 0, "\r\n") {}

Bytes Channels::read_file(const std::string& name) {
  Bytes bytes;
  check(host_.read_all(name, bytes));
  return bytes;
}

void Channels::remove_if_present(const std::string& name) {
  const HostError error = host_.remove(name);
  if (error != HostError::kNotFound && error != HostError::kBadName) check(error);
}

void Channels::remove_file(const std::string& name) { check(host_.remove(name)); }

void Channels::write_complete(const std::string& name, ByteView bytes) {
  const std::string temporary = name + ".vek-new";
  HostError error = host_.write_all(temporary, bytes);
  if (error == HostError::kNone) error = host_.rename(temporary, name);
  if (error != HostError::kNone) {
    host_.remove(temporary);
    raise_fatal(fault_text(error));
  }
}

void Channels::create_report(const std::string& name) {
  check(host_.write_all(name, ""));
  report_name_ = name;
  report_open_ = true;
  report_text_.clear();
}

LineWriter& Channels::report() {
  if (!report_open_) raise_fatal(kBadFileNameOrNumber);
  return report_writer_;
}

void Channels::open_patch(const std::string& name) {
  check(host_.write_at(name, 0, ""));
  patch_name_ = name;
}

void Channels::write_patch(long offset, ByteView bytes) {
  if (patch_name_.empty()) raise_fatal(kBadFileNameOrNumber);
  check(host_.write_at(patch_name_, offset, bytes));
}

void Channels::close_all() {
  patch_name_.clear();
  if (!report_open_) return;
  report_open_ = false;
  check(host_.write_all(report_name_, report_text_));
}

}  // namespace vek
