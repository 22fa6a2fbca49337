// Files as names to bytes, for tests; names are compared as spelled. Also
// a console that keeps what was written.
#ifndef VEK_TESTS_SUPPORT_MEMORY_FILES_H_
#define VEK_TESTS_SUPPORT_MEMORY_FILES_H_

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/console.h"
#include "host/forwarding_files.h"
#include "host/host_files.h"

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
