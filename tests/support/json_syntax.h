// A check of JSON text written apart from the program's writer: whether a
// text is one JSON value as RFC 8259 has it, in UTF-8.
#ifndef VEK_TESTS_SUPPORT_JSON_SYNTAX_H_
#define VEK_TESTS_SUPPORT_JSON_SYNTAX_H_

#include <string_view>

namespace vek {

// `text` is one JSON value with white space around it, its strings valid
// UTF-8 without control characters.
bool is_json(std::string_view text);

}  // namespace vek
#endif  // VEK_TESTS_SUPPORT_JSON_SYNTAX_H_
