/*
 * Builds the full form of a path by text alone, without asking the system, and lets its length
 * decide what a file call is given. A path that already starts with "\\?\" or "\\.\" leaves at
 * once; others are made full against the current directory, split after the root into parts and
 * joined again with backslashes. The joined form is only measured when it is short, and then the
 * caller's own spelling goes back.
 */
#include "host/windows_paths.h"

#include <vector>

namespace vek {
namespace {

bool is_separator(wchar_t c) { return c == L'\\' || c == L'/'; }

bool is_letter(wchar_t c) { return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z'); }

wchar_t upper(wchar_t c) { return c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - 32) : c; }

// The root of a full path: "C:" or "\\server\share" (its separators as
// given), and where the rest begins.
struct Root {
  std::wstring root;
  size_t rest = 0;
  bool share = false;
};

Root root_of(std::wstring_view full) {
  if (full.size() >= 2 && is_separator(full[0]) && is_separator(full[1])) {
    // "\\server\share": the two parts after the leading separators.
    size_t at = 2;
    for (int part = 0; part < 2; ++part) {
      while (at < full.size() && !is_separator(full[at])) ++at;
      // Steps over the separator between server and share alone: for "\\srv\data\x" the root is
      // "\\srv\data" and the rest begins at index 10, on the separator before x.
      if (part == 0 && at < full.size()) ++at;
    }
    return {std::wstring(full.substr(0, at)), at, true};
  }
  return {std::wstring(full.substr(0, 2)), 2, false};
}

}  // namespace

std::wstring windows_long_path(std::wstring_view path, std::wstring_view current_directory) {
  if (path.size() >= 4 && is_separator(path[0]) && is_separator(path[1]) &&
      (path[2] == L'?' || path[2] == L'.') && is_separator(path[3])) {
    return std::wstring(path);
  }
  const bool unc = path.size() >= 2 && is_separator(path[0]) && is_separator(path[1]);
  const bool drive = path.size() >= 2 && is_letter(path[0]) && path[1] == L':';
  std::wstring full;
  if (unc || (drive && path.size() >= 3 && is_separator(path[2]))) {
    full = path;
  } else if (drive) {
    // "C:NAME": relative to the current directory when that is on C:, else
    // to the drive's root (the system keeps a directory per drive; the
    // program changes none).
    const bool same_drive = current_directory.size() >= 2 && current_directory[1] == L':' &&
                            upper(current_directory[0]) == upper(path[0]);
    full = same_drive ? std::wstring(current_directory) + L'\\' + std::wstring(path.substr(2))
                      : std::wstring(path.substr(0, 2)) + L'\\' + std::wstring(path.substr(2));
  } else if (!path.empty() && is_separator(path[0])) {
    // With a current directory of "D:\work", "\x" becomes "D:\x"; on a share it lands below server
    // and share.
    full = root_of(current_directory).root + std::wstring(path);
  } else {
    full = std::wstring(current_directory) + L'\\' + std::wstring(path);
  }

  const Root root = root_of(full);
  std::vector<std::wstring> parts;
  for (size_t at = root.rest; at <= full.size();) {
    size_t end = at;
    while (end < full.size() && !is_separator(full[end])) ++end;
    const std::wstring part = full.substr(at, end - at);
    if (part == L"..") {
      // At the root there is nothing to remove, so "C:\..\x" gives "C:\x".
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != L".") {
      parts.push_back(part);
    }
    at = end + 1;
  }
  // A last part made only of dots and blanks vanishes, and the one before it is then trimmed as
  // the last: "C:\a.\..." ends as "C:\a".
  while (!parts.empty()) {
    std::wstring& last = parts.back();
    while (!last.empty() && (last.back() == L'.' || last.back() == L' ')) last.pop_back();
    if (!last.empty()) break;
    parts.pop_back();
  }

  std::wstring normal = root.root;
  for (wchar_t& c : normal) c = c == L'/' ? L'\\' : c;
  for (const std::wstring& part : parts) normal += L'\\' + part;
  if (parts.empty()) normal += L'\\';
  if (normal.size() < kWindowsMaxPath) return std::wstring(path);
  // A share loses its two leading backslashes, as "UNC\" takes their place.
  return root.share ? L"\\\\?\\UNC\\" + normal.substr(2) : L"\\\\?\\" + normal;
}

}  // namespace vek
