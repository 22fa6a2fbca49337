// An element store loaded from a scenery's bytes, for calling an edit or a
// creation directly: the console and the report it writes to are kept,
// and the store's output image is there to compare with bytes written out
// by hand.
#ifndef VEK_TESTS_SUPPORT_STORE_FIXTURE_H_
#define VEK_TESTS_SUPPORT_STORE_FIXTURE_H_

#include <string>
#include <vector>

#include "common/bytes.h"
#include "common/fault.h"
#include "common/line_writer.h"
#include "scenery/element_store.h"

namespace vek {

class StoreFixture {
 public:
  // Loads `scenery` (a well-formed one, as SceneryBuilder makes).
  explicit StoreFixture(const Bytes& scenery);

  ElementStore store;
  LineWriters lines() { return {console_, report_}; }
  LineWriter& report() { return report_; }
  // The lines written so far, without their line ends.
  std::vector<std::string> console_lines() const;
  std::vector<std::string> report_lines() const;

 private:
  std::string console_text_, report_text_;
  LineWriter console_, report_;
};

// The fault that `operation` raises; a fault of kind kFatal with the text
// "no fault" when it raises none.
template <typename F>
Fault fault_of(F operation) {
  try {
    operation();
  } catch (const Fault& fault) {
    return fault;
  }
  return Fault{FaultKind::kFatal, "no fault", {}, {}};
}

}  // namespace vek
#endif  // VEK_TESTS_SUPPORT_STORE_FIXTURE_H_
