#include "host/disk_calls.h"

namespace vek::disk {

std::string name_ending(std::uint64_t bits) {
  static const char kDigits[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::string ending;
  for (int i = 0; i < 8; ++i) {
    ending += kDigits[bits % 36];
    bits /= 36;
  }
  return ending;
}

bool is_new_file_name(std::string_view leaf, std::string_view stem) {
  constexpr std::string_view kMark = ".vek-";
  constexpr size_t kEnding = 8;
  if (leaf.size() != stem.size() + kMark.size() + kEnding) return false;
  if (leaf.substr(0, stem.size()) != stem || leaf.substr(stem.size(), kMark.size()) != kMark) {
    return false;
  }
  for (const char c : leaf.substr(stem.size() + kMark.size())) {
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
  }
  return true;
}

std::uint64_t fallback_bits(std::uint64_t seed) {
  static std::uint64_t count = 0;
  std::uint64_t value = seed ^ (++count * 0x9e3779b97f4a7c15u);
  value ^= value >> 31;
  value *= 0xbf58476d1ce4e5b9u;
  value ^= value >> 29;
  return value;
}

}  // namespace vek::disk
