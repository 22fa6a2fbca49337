/*
 * Builds the fault texts that hold a value, by plain concatenation; some are whole texts, others
 * only the reason that a caller passes on as `what`.
 */
#include "common/fault_texts.h"

namespace vek {

std::string missing_library_text(const std::string& path) {
  return "Can't find scenery file (" + path + "), sorry...";
}

// No space is added around the code, so its padding must supply them: " 7 " gives "case: 7 not
// supported.  Sorry."
std::string unknown_placeholder_text(const std::string& padded_code) {
  return "case:" + padded_code + "not supported.  Sorry.";
}

std::string bad_scenery_text(const std::string& what) { return "Bad scenery file: " + what; }

std::string scenery_too_long(long most) {
  return "longer than " + std::to_string(most) + " bytes, the most a scenery holds";
}

// With 3, 7, "X", "1A" and record_length(0) this gives "element 3 of type 7 (X) at offset 1Ah has
// length 0".
std::string bad_element(int number, int type, const std::string& class_name,
                        const std::string& hex_offset, const std::string& what) {
  return "element " + std::to_string(number) + " of type " + std::to_string(type) + " (" +
         class_name + ") at offset " + hex_offset + "h " + what;
}

std::string record_length(long length) { return "has length " + std::to_string(length); }

std::string bad_library_text(const std::string& path, const std::string& what) {
  return "Bad library file (" + path + "): " + what;
}

std::string library_too_long(long most) { return "longer than " + std::to_string(most) + " bytes"; }

}  // namespace vek
