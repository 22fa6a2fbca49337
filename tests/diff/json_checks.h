// The JSON of --list and --diff checked by json_checks.py, with Python's
// json module.
#ifndef VEK_TESTS_DIFF_JSON_CHECKS_H_
#define VEK_TESTS_DIFF_JSON_CHECKS_H_

#include <string>

#include "e2e/run_binary.h"

namespace vek {

// Writes `json` into `folder` and runs the checks of `check_case` on it:
// "CASE: every field checked\n" when every field holds what it should,
// else what does not.
inline std::string run_json_checks(const e2e::TempFolder& folder, const std::string& check_case,
                                   const std::string& json) {
  folder.write("OUT.JSON", json);
  const e2e::Outcome check =
      e2e::run_program(VEK_PYTHON3, folder.path(), {VEK_JSON_CHECKS, check_case, "OUT.JSON"});
  return check.status == 0
             ? check.console
             : check.console + check.errors + "(status " + std::to_string(check.status) + ")";
}

}  // namespace vek
#endif  // VEK_TESTS_DIFF_JSON_CHECKS_H_
