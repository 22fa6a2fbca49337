// A host that passes every call on to another: the base of the hosts that
// watch, fail or keep some of the calls (the overlay of --check, the test
// and fuzz doubles), each overriding only what it changes.
#ifndef VEK_HOST_FORWARDING_FILES_H_
#define VEK_HOST_FORWARDING_FILES_H_

#include <memory>
#include <string>

#include "host/host_files.h"

namespace vek {

class ForwardingFiles : public HostFiles {
 public:
  explicit ForwardingFiles(HostFiles& inner) : inner_(inner) {}

  HostError read_all(const std::string& name, Bytes& out) override {
    return inner_.read_all(name, out);
  }
  HostError write_all(const std::string& name, ByteView bytes) override {
    return inner_.write_all(name, bytes);
  }
  // These two go through this host's own read_all and write_all (the
  // bodies of HostFiles), so that a host that changes those sees every
  // read and write; one that wants the inner host's own (the overlay's
  // bounded reads of the disk) overrides them.
  HostError read_up_to(const std::string& name, size_t limit, Bytes& out) override {
    return HostFiles::read_up_to(name, limit, out);
  }
  HostError open_for_writing(const std::string& name, std::unique_ptr<OpenFile>& out) override {
    return HostFiles::open_for_writing(name, out);
  }
  HostError write_beside(const std::string& name, ByteView bytes, std::string& temporary) override {
    return inner_.write_beside(name, bytes, temporary);
  }
  HostError open_for_update(const std::string& name, std::unique_ptr<OpenFile>& out) override {
    return inner_.open_for_update(name, out);
  }
  HostError rename(const std::string& from, const std::string& to) override {
    return inner_.rename(from, to);
  }
  // Through this host's own write_beside, rename and remove.
  using HostFiles::replace;
  HostError replace(const std::string& name, BytePieces pieces) override {
    return HostFiles::replace(name, pieces);
  }
  HostError remove(const std::string& name) override { return inner_.remove(name); }
  bool same_file(const std::string& a, const std::string& b) override {
    return inner_.same_file(a, b);
  }
  HostError probe_write(const std::string& name) override { return inner_.probe_write(name); }
  HostPlace locate(const std::string& name) override { return inner_.locate(name); }
  std::string found_name(const std::string& name) override { return inner_.found_name(name); }

 protected:
  // The host every call goes to.
  HostFiles& inner() { return inner_; }

 private:
  HostFiles& inner_;
};

}  // namespace vek
#endif  // VEK_HOST_FORWARDING_FILES_H_
