#include "host/disk_calls.h"

namespace vek::disk {
namespace {

bool flushes = true;

}  // namespace

void set_flushing(bool on) { flushes = on; }
bool flushing() { return flushes; }

std::string temporary_stem(const std::string& leaf, size_t name_max) {
  const size_t room = name_max > kTemporaryAddition ? name_max - kTemporaryAddition : 1;
  if (leaf.size() <= room) return leaf;
  size_t cut = room;
  // Not inside a character of several bytes.
  while (cut > 1 && (static_cast<unsigned char>(leaf[cut]) & 0xC0) == 0x80) --cut;
  return leaf.substr(0, cut);
}

std::string name_ending(std::uint64_t bits) {
  static const char kDigits[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::string ending;
  for (int i = 0; i < 8; ++i) {
    ending += kDigits[bits % 36];
    bits /= 36;
  }
  return ending;
}

bool is_new_file_name(std::string_view leaf, std::string_view whole, size_t name_max) {
  constexpr std::string_view kMark = ".vek-";
  constexpr size_t kEnding = 8;
  const std::string stem = temporary_stem(std::string(whole), name_max);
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
