// Files that read through to another host and keep every change in memory:
// a run over them reads the real source and library files and leaves the
// other host exactly as it found it.
#ifndef VEK_CHECK_OVERLAY_FILES_H_
#define VEK_CHECK_OVERLAY_FILES_H_

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "host/forwarding_files.h"

namespace vek {

class OverlayFiles : public ForwardingFiles {
 public:
  // Reads, same_file and probe_write go to `below`; nothing else does.
  explicit OverlayFiles(HostFiles& below) : ForwardingFiles(below) {}

  // A file written, renamed or opened here reads as its copy in memory; a
  // file removed here reads as missing. Each change meets the error that
  // `below` says a write of the name would meet. A temporary written
  // beside NAME is `temporary_name` of NAME and "new".
  HostError read_all(const std::string& name, Bytes& out) override;
  HostError read_up_to(const std::string& name, size_t limit, Bytes& out) override;
  HostError write_all(const std::string& name, ByteView bytes) override;

  HostError write_beside(const std::string& name, ByteView bytes, std::string& temporary) override;
  HostError open_for_update(const std::string& name, std::unique_ptr<OpenFile>& out) override;
  HostError rename(const std::string& from, const std::string& to) override;
  HostError remove(const std::string& name) override;

  // The bytes a run left under `name` in memory; null when it wrote none
  // there (or removed the file).
  const Bytes* written(const std::string& name);

 private:
  // The copy of a name: bytes, or nullopt for a file removed here.
  using Copy = std::optional<Bytes>;
  class Updated;

  // The copy that stands for `name` (the same name, or one that `below`
  // says is the same file); null when the run has not changed it.
  Copy* copy_of(const std::string& name);
  Copy& copy_for_change(const std::string& name);
  // The file's bytes as the run sees them now; kNotFound and the other
  // read errors as reading it would meet them.
  HostError current(const std::string& name, Bytes& out, size_t limit = static_cast<size_t>(-1));

  std::map<std::string, Copy> copies_;
};

}  // namespace vek
#endif  // VEK_CHECK_OVERLAY_FILES_H_
