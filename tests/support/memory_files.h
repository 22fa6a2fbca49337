// Files as names to bytes, for tests; names are compared as spelled. Also
// the forwarding base of the test hosts that watch or fail the calls of an
// inner host, and a console that keeps what was written.
#ifndef VEK_TESTS_SUPPORT_MEMORY_FILES_H_
#define VEK_TESTS_SUPPORT_MEMORY_FILES_H_

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/console.h"
#include "common/host_files.h"

namespace vek {

class MemoryFiles : public HostFiles {
 public:
  std::map<std::string, Bytes> files;
  std::vector<std::string> log;  // "read NAME", "write NAME", ...
  // Names held open for update and not yet closed.
  std::vector<std::string> open_names;

  HostError read_all(const std::string& name, Bytes& out) override;
  HostError write_all(const std::string& name, ByteView bytes) override;
  // The temporary name is NAME.vek-new.
  HostError write_beside(const std::string& name, ByteView bytes, std::string& temporary) override;
  HostError open_for_update(const std::string& name, std::unique_ptr<OpenFile>& out) override;
  HostError rename(const std::string& from, const std::string& to) override;
  HostError remove(const std::string& name) override;
  bool same_file(const std::string& a, const std::string& b) override;
  // The name itself; whether it is there, and its size.
  HostPlace locate(const std::string& name) override;

  bool has(const std::string& name) const { return files.count(name) > 0; }
};

// Passes every call on to `inner`; a test host overrides what it changes.
class ForwardingFiles : public HostFiles {
 public:
  explicit ForwardingFiles(HostFiles& inner) : inner_(inner) {}

  HostError read_all(const std::string& name, Bytes& out) override {
    return inner_.read_all(name, out);
  }
  HostError write_all(const std::string& name, ByteView bytes) override {
    return inner_.write_all(name, bytes);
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
  HostError remove(const std::string& name) override { return inner_.remove(name); }
  bool same_file(const std::string& a, const std::string& b) override {
    return inner_.same_file(a, b);
  }
  HostPlace locate(const std::string& name) override { return inner_.locate(name); }

 protected:
  HostFiles& inner_;
};

// A console that keeps what was written; clear() is counted, not written.
class MemoryConsole : public Console {
 public:
  std::string text;
  int clears = 0;
  void write(std::string_view t) override { text.append(t); }
  void clear() override { ++clears; }
};

}  // namespace vek
#endif  // VEK_TESTS_SUPPORT_MEMORY_FILES_H_
