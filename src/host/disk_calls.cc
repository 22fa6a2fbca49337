/*
 * Holds the host-independent helpers for temporary names and the process-wide flush switch.
 */
#include "host/disk_calls.h"

#include "common/file_names.h"

namespace vek::disk {
namespace {

bool flushes = true;

}  // namespace

void set_flushing(bool on) { flushes = on; }
bool flushing() { return flushes; }

std::string name_ending(std::uint64_t bits) {
  static const char kDigits[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::string ending;
  for (size_t i = 0; i < kTemporaryEndingLength; ++i) {
    // Lowest base-36 digit first: 37 gives "bb", then "a" for each place left, so the length stays
    // fixed.
    ending += kDigits[bits % 36];
    bits /= 36;
  }
  return ending;
}

bool is_new_file_name(std::string_view leaf, std::string_view stem, size_t name_max) {
  return is_temporary_name(leaf, temporary_stem(stem, name_max));
}

std::uint64_t fallback_bits(std::uint64_t seed) {
  static std::uint64_t count = 0;
  // The count makes calls with the same seed differ; the products wrap modulo 2^64.
  std::uint64_t value = seed ^ (++count * 0x9e3779b97f4a7c15u);
  value ^= value >> 31;
  value *= 0xbf58476d1ce4e5b9u;
  value ^= value >> 29;
  return value;
}

}  // namespace vek::disk
