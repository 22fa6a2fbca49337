/*
 * Builds the short pieces of text that findings are put together from and tells whether an item is
 * wholly a number, keeping no state between calls.
 */
#include "check/finding_text.h"

namespace vek {

std::string quoted(ByteView text) {
  std::string out(1, '"');
  out.append(text);
  out += '"';
  return out;
}

namespace {

// `name` with slashes for backslashes and without a leading "./".
std::string plain_separators(std::string name) {
  for (char& c : name) c = c == '\\' ? '/' : c;
  // Done after the slashes are made alike, so that a leading ".\" is removed as well.
  if (name.starts_with("./")) name.erase(0, 2);
  while (name.size() > 1 && name.back() == '/') name.pop_back();
  return name;
}

}  // namespace

std::string on_disk(const std::string& name, const std::string& path) {
  if (path.empty() || plain_separators(path) == plain_separators(name)) return {};
  return " (on disk " + quoted(path) + ")";
}


std::string alternatives(const std::vector<std::string_view>& words, std::string_view last) {
  std::string out;
  for (size_t i = 0; i < words.size(); ++i) {
    // The test for `i` above 0 keeps a single word free of any joining word.
    if (i > 0 && i + 1 == words.size()) {
      out += ' ';
      out += last;
      out += ' ';
    } else if (i > 0) {
      out += ", ";
    }
    out += quoted(words[i]);
  }
  return out;
}

std::string line_list(const std::vector<long>& lines) {
  if (lines.size() == 1) return "line " + std::to_string(lines.front());
  bool run = true;
  for (size_t i = 1; i < lines.size(); ++i) run = run && lines[i] == lines[i - 1] + 1;
  if (run) return "lines " + std::to_string(lines.front()) + "-" + std::to_string(lines.back());
  std::string out = "lines ";
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) out += i + 1 == lines.size() ? " and " : ", ";
    out += std::to_string(lines[i]);
  }
  return out;
}

bool is_plain_number(ByteView text) {
  const Bytes t = trim_blanks(text);
  size_t i = 0;
  auto digits = [&] {
    const size_t from = i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
    return i > from;
  };
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  bool any = digits();
  if (i < t.size() && t[i] == '.') {
    ++i;
    // digits() has to stand first, because it also moves `i`; after "5" in "5.25" the other order
    // would skip the call and leave "25" unread. Either side of the point may be empty, but not
    // both.
    any = digits() || any;
  }
  if (!any) return false;
  if (i < t.size() && (t[i] == 'E' || t[i] == 'e' || t[i] == 'D' || t[i] == 'd')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    // An exponent letter needs digits, so "1E" and "1E+" are not numbers.
    if (!digits()) return false;
  }
  return i == t.size();
}

}  // namespace vek
