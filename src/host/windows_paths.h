// Paths as Windows takes them at any length. Its file calls refuse a path
// of 260 characters or more unless it is given in the form "\\?\C:\..."
// ("\\?\UNC\server\share\..." for a share), which the system takes as it
// stands: full, with backslashes only and no "." or ".." in it. That form
// works on every Windows, where declaring long-path awareness in the
// program's manifest needs a setting of the system too.
#ifndef VEK_HOST_WINDOWS_PATHS_H_
#define VEK_HOST_WINDOWS_PATHS_H_

#include <string>
#include <string_view>

namespace vek {

// The length from which a full path needs the long form.
inline constexpr size_t kWindowsMaxPath = 260;

// `path` for a Windows file call. Its full form (made against
// `current_directory`, a full path, when `path` is relative or rooted
// without a drive) is found as the system finds it: slashes become
// backslashes, "." and ".." are taken out and the last part loses its
// trailing dots and blanks. A full form shorter than kWindowsMaxPath gives
// `path` itself, for the system's own rules; a longer one gives the full
// form in the long form. A path in the long form, or a device path
// ("\\.\"), is given as it is.
std::wstring windows_long_path(std::wstring_view path, std::wstring_view current_directory);

}  // namespace vek
#endif  // VEK_HOST_WINDOWS_PATHS_H_
