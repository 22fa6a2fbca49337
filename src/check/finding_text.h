// The pieces that the findings are written with.
#ifndef VEK_CHECK_FINDING_TEXT_H_
#define VEK_CHECK_FINDING_TEXT_H_

#include <string>
#include <string_view>
#include <vector>

#include "common/bytes.h"

namespace vek {

// `text` in double quotes, as typed (the lines of the findings write its
// control bytes as escapes).
std::string quoted(ByteView text);

// Each word quoted, joined as "a", "a" or "b", "a", "b" or "c"; with
// `last` "and": "a", "b" and "c".
std::string alternatives(const std::vector<std::string_view>& words, std::string_view last = "or");

// " (on disk "/home/u/fs/FS/NEW.BGL")": where the DOS name `name` leads on
// the host, `path`; empty when the two differ only in their separators or
// the host has no path for it.
std::string on_disk(const std::string& name, const std::string& path);

// "line 4", "lines 4-6" (a run of lines), "lines 4, 6 and 9".
std::string line_list(const std::vector<long>& lines);

// A whole item that is a decimal number and nothing else: a sign, digits
// with at most one point, an exponent.
bool is_plain_number(ByteView text);

}  // namespace vek
#endif  // VEK_CHECK_FINDING_TEXT_H_
