#include "common/fault.h"

#include <utility>

namespace vek {

void raise_fatal(std::string text) { throw Fault{FaultKind::kFatal, std::move(text), {}, {}}; }
void raise_stop(std::string message) {
  throw Fault{FaultKind::kStop, "STOP", std::move(message), {}};
}
void raise_early_end(std::string text) {
  throw Fault{FaultKind::kEarlyEnd, std::move(text), {}, {}};
}

}  // namespace vek
