/*
 * Keeps each changed file as an entry in one map: bytes stand for its content, nullopt for a
 * removed file, and with no entry a read falls through to the inner host. Reads and the existence
 * checks of changes go through one lookup, and writes ask the inner host for its verdict before
 * the map is touched. An open handle holds only a name and finds its entry anew on each call, so
 * it must not outlive the overlay.
 */
#include "check/overlay_files.h"

namespace vek {

// A file held open for update: its writes go into its copy.
class OverlayFiles::Updated : public OpenFile {
 public:
  Updated(OverlayFiles& files, std::string name) : files_(files), name_(std::move(name)) {}

  HostError write_at(long offset, ByteView bytes) override {
    Copy& copy = files_.copy_for_change(name_);
    if (!copy) return HostError::kNotFound;
    // A write past the end fills the gap with zero bytes: 2 bytes at offset 5 of a 3-byte copy
    // grow it to 7, zeros at 3 and 4.
    const size_t end = static_cast<size_t>(offset) + bytes.size();
    if (copy->size() < end) copy->resize(end, '\0');
    copy->replace(static_cast<size_t>(offset), bytes.size(), bytes);
    return HostError::kNone;
  }
  HostError close() override { return HostError::kNone; }
  HostError remove_and_close() override {
    Copy& copy = files_.copy_for_change(name_);
    if (!copy) return HostError::kNotFound;
    copy.reset();
    return HostError::kNone;
  }

 private:
  OverlayFiles& files_;
  std::string name_;
};

OverlayFiles::Copy* OverlayFiles::copy_of(const std::string& name) {
  if (auto it = copies_.find(name); it != copies_.end()) return &it->second;
  // Two spellings can lead to one file, so a miss by name asks the inner host about the entries in
  // turn.
  for (auto& [known, copy] : copies_) {
    if (inner().same_file(known, name)) return &copy;
  }
  return nullptr;
}

OverlayFiles::Copy& OverlayFiles::copy_for_change(const std::string& name) {
  if (Copy* copy = copy_of(name)) return *copy;
  // The new entry is nullopt and reads as removed until the caller assigns bytes.
  return copies_[name];
}

HostError OverlayFiles::current(const std::string& name, Bytes& out, size_t limit) {
  if (const Copy* copy = copy_of(name)) {
    if (!*copy) return HostError::kNotFound;
    // A longer copy yields one byte more than the limit: 10 bytes under limit 4 give 5. The
    // largest size_t is left alone, as adding 1 would wrap to 0.
    out = (*copy)->substr(0, limit == static_cast<size_t>(-1) ? limit : limit + 1);
    return HostError::kNone;
  }
  return limit == static_cast<size_t>(-1) ? inner().read_all(name, out)
                                          : inner().read_up_to(name, limit, out);
}

HostError OverlayFiles::read_all(const std::string& name, Bytes& out) {
  if (name.empty()) return HostError::kBadName;
  return current(name, out);
}

HostError OverlayFiles::read_up_to(const std::string& name, size_t limit, Bytes& out) {
  if (name.empty()) return HostError::kBadName;
  return current(name, out, limit);
}

HostError OverlayFiles::write_all(const std::string& name, ByteView bytes) {
  if (HostError e = inner().probe_write(name); e != HostError::kNone) return e;
  copy_for_change(name) = Bytes(bytes);
  return HostError::kNone;
}

HostError OverlayFiles::write_beside(const std::string& name, ByteView bytes,
                                     std::string& temporary) {
  temporary = temporary_name(name, "new");
  return write_all(temporary, bytes);
}

HostError OverlayFiles::open_for_update(const std::string& name, std::unique_ptr<OpenFile>& out) {
  if (HostError e = inner().probe_write(name); e != HostError::kNone) return e;
  Bytes bytes;
  const HostError read = current(name, bytes);
  if (read != HostError::kNone && read != HostError::kNotFound) return read;
  // A file of an earlier run keeps its bytes; a missing one starts empty.
  copy_for_change(name) = std::move(bytes);
  out = std::make_unique<Updated>(*this, name);
  return HostError::kNone;
}

HostError OverlayFiles::rename(const std::string& from, const std::string& to) {
  Bytes bytes;
  if (HostError e = current(from, bytes); e != HostError::kNone) return e;
  if (HostError e = inner().probe_write(to); e != HostError::kNone) return e;
  // Emptying the source first matters when both names are one file: the entry then ends with the
  // bytes, not as removed.
  copy_for_change(from).reset();
  copy_for_change(to) = std::move(bytes);
  return HostError::kNone;
}

HostError OverlayFiles::remove(const std::string& name) {
  if (name.empty()) return HostError::kBadName;
  Bytes bytes;
  if (HostError e = current(name, bytes); e != HostError::kNone) return e;
  // Erasing the entry instead would let the inner host's file show through again.
  copy_for_change(name).reset();
  return HostError::kNone;
}

const Bytes* OverlayFiles::written(const std::string& name) {
  const Copy* copy = copy_of(name);
  return copy && *copy ? &**copy : nullptr;
}

}  // namespace vek
