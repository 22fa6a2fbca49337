// Letter case of the ASCII letters A-Z and a-z; every other byte is kept.
#ifndef VEK_COMMON_LETTER_CASE_H_
#define VEK_COMMON_LETTER_CASE_H_

#include <string>
#include <string_view>

namespace vek {

inline char lower_letter(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

inline char upper_letter(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

inline std::string lower_case(std::string text) {
  for (char& c : text) c = lower_letter(c);
  return text;
}

// True when `a` and `b` differ at most in the letter case of A-Z.
inline bool same_letters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (lower_letter(a[i]) != lower_letter(b[i])) return false;
  }
  return true;
}

}  // namespace vek
#endif  // VEK_COMMON_LETTER_CASE_H_
