// The names of the files a run makes or looks for, each maker beside the
// reading of it: the command file and the report (the base name and an
// extension), the patch file of the output folder, and the temporary
// written beside a file that it then replaces.
#ifndef VEK_COMMON_FILE_NAMES_H_
#define VEK_COMMON_FILE_NAMES_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace vek {

inline constexpr std::string_view kCommandFileExtension = ".DAT";
inline constexpr std::string_view kReportExtension = ".RPT";
inline constexpr std::string_view kPatchFileName = "vek.xxx";
inline constexpr std::string_view kTemporaryMark = ".vek-";
// The letters and digits a host adds after the mark.
inline constexpr size_t kTemporaryEndingLength = 8;

// The command file of `base`: the base name followed by ".DAT".
inline std::string command_file_name(std::string_view base) {
  return std::string(base) + std::string(kCommandFileExtension);
}
// `name` without ".DAT" at its end; empty when it has none or is nothing
// else.
inline std::string base_of_command_file(std::string_view name) {
  const size_t n = kCommandFileExtension.size();
  if (name.size() <= n || name.substr(name.size() - n) != kCommandFileExtension) return {};
  return std::string(name.substr(0, name.size() - n));
}

// The report of `base`: the base name followed by ".RPT".
inline std::string report_name(std::string_view base) {
  return std::string(base) + std::string(kReportExtension);
}

// The patch file of the output folder `outdir` (a prefix, as typed).
inline std::string patch_file_name(std::string_view outdir) {
  return std::string(outdir) + std::string(kPatchFileName);
}

// The name of a temporary written beside `name`, to be moved onto it:
// `name`, ".vek-" and an ending of the host's choosing.
inline std::string temporary_name(std::string_view name, std::string_view ending) {
  return std::string(name) + std::string(kTemporaryMark) + std::string(ending);
}
// True when `leaf` is `temporary_name(stem, ending)` for an ending of
// kTemporaryEndingLength lower-case letters and digits.
inline bool is_temporary_name(std::string_view leaf, std::string_view stem) {
  if (leaf.size() != stem.size() + kTemporaryMark.size() + kTemporaryEndingLength) return false;
  if (leaf.substr(0, stem.size()) != stem ||
      leaf.substr(stem.size(), kTemporaryMark.size()) != kTemporaryMark) {
    return false;
  }
  for (const char c : leaf.substr(stem.size() + kTemporaryMark.size())) {
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
  }
  return true;
}

// The stem of the temporaries of the file `leaf` in a folder whose names
// are at most `name_max` bytes long: `leaf` itself, or as much of its start
// (in whole characters of UTF-8) as leaves room for the mark and the
// ending, so that a temporary fits beside any name the folder takes.
inline std::string temporary_stem(std::string_view leaf, size_t name_max) {
  const size_t added = kTemporaryMark.size() + kTemporaryEndingLength;
  const size_t room = name_max > added ? name_max - added : 1;
  if (leaf.size() <= room) return std::string(leaf);
  size_t cut = room;
  while (cut > 1 && (static_cast<unsigned char>(leaf[cut]) & 0xC0) == 0x80) --cut;
  return std::string(leaf.substr(0, cut));
}

}  // namespace vek
#endif  // VEK_COMMON_FILE_NAMES_H_
