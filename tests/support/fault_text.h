// The text of the fault that an action raises.
#ifndef VEK_TESTS_SUPPORT_FAULT_TEXT_H_
#define VEK_TESTS_SUPPORT_FAULT_TEXT_H_

#include <functional>
#include <string>

#include "common/fault.h"

namespace vek {

// The fault's text, or "no fault" when `action` raises none.
inline std::string fault_of(const std::function<void()>& action) {
  try {
    action();
  } catch (const Fault& fault) {
    return fault.text;
  }
  return "no fault";
}

}  // namespace vek
#endif  // VEK_TESTS_SUPPORT_FAULT_TEXT_H_
