// The command files of the check's table of cases: one mistake each, with
// the lines `vek --check` writes for it; shared by the check's tests and
// by the language server's, which must find the same.
#ifndef VEK_TESTS_CHECK_CHECK_CASES_H_
#define VEK_TESTS_CHECK_CHECK_CASES_H_

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <memory>

#include "host/forwarding_files.h"

namespace vek {

// Files in memory where the folder NOWHERE does not exist.
class NoWhere : public ForwardingFiles {
 public:
  using ForwardingFiles::ForwardingFiles;
  HostError read_all(const std::string& name, Bytes& out) override {
    return nowhere(name) ? HostError::kPathNotFound : inner().read_all(name, out);
  }
  HostError open_for_update(const std::string& name, std::unique_ptr<OpenFile>& out) override {
    return nowhere(name) ? HostError::kPathNotFound : inner().open_for_update(name, out);
  }
  HostError probe_write(const std::string& name) override {
    return nowhere(name) ? HostError::kPathNotFound : HostError::kNone;
  }

 private:
  static bool nowhere(const std::string& name) { return name.rfind("NOWHERE\\", 0) == 0; }
};

// Lines 1-5 load SRC.BGL and name OUT.BGL; `lines` follow from line 6 on,
// then "save" and "end".
std::string loaded(std::initializer_list<std::string_view> lines);

struct MistakeCase {
  const char* name;
  std::string command_file;
  std::vector<std::string> findings;
};

// The cases, to be checked as DEMO.DAT beside the sample scenery SRC.BGL,
// a file too short for a scenery SHORT.BGL and the library object OBJ.LIB,
// on a host where the folder NOWHERE does not exist.
std::span<const MistakeCase> check_mistake_cases();

}  // namespace vek
#endif  // VEK_TESTS_CHECK_CHECK_CASES_H_
