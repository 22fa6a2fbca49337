/*
 * Throws each fault by value, leaving `error` at kNone; a stop's own words go in `message`,
 * because its `text` is fixed as kStopText.
 */
#include "common/fault.h"

#include <utility>

namespace vek {

void raise_fatal(std::string text, std::string file) {
  throw Fault{FaultKind::kFatal, std::move(text), {}, std::move(file)};
}
void raise_stop(std::string message, std::string file) {
  throw Fault{FaultKind::kStop, kStopText, std::move(message), std::move(file)};
}
void raise_early_end(std::string text, std::string file) {
  throw Fault{FaultKind::kEarlyEnd, std::move(text), {}, std::move(file)};
}

}  // namespace vek
