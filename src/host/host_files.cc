/*
 * The default bodies here are built from the host's own virtual calls, so a host that overrides
 * write_all, write_beside, rename or remove changes them too.
 */
#include "host/host_files.h"

namespace vek {
namespace {

// A file held in memory and written whole, through the host's write_all,
// when it closes.
class WrittenAtClose : public OpenFile {
 public:
  WrittenAtClose(HostFiles& host, std::string name) : host_(host), name_(std::move(name)) {}
  ~WrittenAtClose() override {
    if (!closed_) static_cast<void>(host_.write_all(name_, bytes_));
  }

  HostError write_at(long offset, ByteView bytes) override {
    if (closed_ || offset < 0) return HostError::kOther;
    const size_t end = static_cast<size_t>(offset) + bytes.size();
    // A gap is filled with zeros: 3 bytes at offset 5 of a 2-byte file give end 8, and bytes 2 to
    // 4 become zero.
    if (bytes_.size() < end) bytes_.resize(end, '\0');
    bytes_.replace(static_cast<size_t>(offset), bytes.size(), bytes);
    return HostError::kNone;
  }
  HostError close() override {
    if (closed_) return HostError::kOther;
    closed_ = true;
    return host_.write_all(name_, bytes_);
  }
  HostError remove_and_close() override {
    if (closed_) return HostError::kOther;
    // Set before the removal, even one that fails, so that the destructor does not write the file
    // again.
    closed_ = true;
    return host_.remove(name_);
  }

 private:
  // Must outlive this object, whose destructor may still write through it.
  HostFiles& host_;
  std::string name_;
  Bytes bytes_;
  bool closed_ = false;
};

}  // namespace

HostError HostFiles::open_for_writing(const std::string& name, std::unique_ptr<OpenFile>& out) {
  // A name that cannot be written fails here, at the opening, with `out` untouched.
  if (const HostError error = write_all(name, ""); error != HostError::kNone) return error;
  out = std::make_unique<WrittenAtClose>(*this, name);
  return HostError::kNone;
}

HostError HostFiles::replace(const std::string& name, BytePieces pieces) {
  std::string temporary;
  HostError error = write_beside(name, joined(pieces), temporary);
  if (error == HostError::kNone) error = rename(temporary, name);
  // The caller gets the first error; that of the removal is dropped.
  if (error != HostError::kNone && !temporary.empty()) static_cast<void>(remove(temporary));
  return error;
}

}  // namespace vek
