#include "create/radio.h"

#include <cmath>

#include "common/numbers.h"
#include "common/rounding.h"
#include "scenery/encodings.h"
#include "scenery/scenery_format.h"

namespace vek {
namespace {

constexpr int kNavaidRecordKind = 62;
constexpr int kRadioBlockStart = 30;
constexpr int kVorKind = 29;
constexpr long kLeadingLength = 28;  // up to and including the altered mark and "XX"
constexpr long kBeaconLength = 20;

Bytes byte_of(long value) { return Bytes(1, to_byte(checked_byte(value))); }

// Kind, length field, the high halves of the centre codes and `size`.
Bytes leading_part(const Placement& s, long length) {
  return Bytes(1, to_byte(kNavaidRecordKind)) + u16_bytes(length) + high_half(s.north_code) +
         high_half(s.east_code) + u16_bytes(s.size);
}

}  // namespace

int bcd_byte(int d) {
  const double packed = std::floor(d / 10.0) * 16 + std::fmod(static_cast<double>(d), 10.0);
  return static_cast<int>(round_half_even(packed));
}

int frequency_piece(ByteView text, long first, long count) {
  const size_t from = static_cast<size_t>(first - 1);
  if (from >= text.size()) return 0;
  return nearest16(read_number(text.substr(from, static_cast<size_t>(count))));
}

FrequencyBytes radio_frequency(ByteView freq) {
  const int first = frequency_piece(freq, 2, 2);
  const int second = frequency_piece(freq, 5, 2);
  return {checked_byte(bcd_byte(second)), checked_byte(bcd_byte(first))};
}

FrequencyBytes ndb_frequency(ByteView freq) {
  const int first = frequency_piece(freq, 1, 1);
  const int second = frequency_piece(freq, 2, 2);
  return {checked_byte(bcd_byte(second)), checked_byte(first % 10)};
}

void add_radio_element(ElementStore& store, Placement& s, bool atis) {
  const FrequencyBytes f = radio_frequency(s.freq);
  for (int i = 1; i <= 3; ++i) s.messages[static_cast<size_t>(i)] += ' ';

  Bytes block(1, to_byte(kRadioBlockStart));
  block += Bytes(2, '\0');  // R, written below
  block += to_byte(f.low);
  block += to_byte(f.high);
  block += byte_of(s.rwyne) + byte_of(s.rwyse) + byte_of(s.rwysw) + byte_of(s.rwynw);
  block += "\x1e\x37\x52\x3c";  // 30, 55, 82, 60
  block += s.messages[1];
  if (atis) block += "\x85" + s.id + "\x82\x80\x8b\x89\x84\x8a\x88\x86";
  block += s.messages[2];
  if (atis) block += "\x87\x8c";  // 135, 140
  block += s.messages[3];
  block += '\0';
  put_u16(block, 2, static_cast<long>(block.size()));

  const long length = kLeadingLength + static_cast<long>(block.size());
  Bytes element = leading_part(s, length);
  element += "\x0b\x0e";  // a skip of 14 over the eleven blanks
  element += '\0';
  element += Bytes(11, ' ');
  element += kAlteredMarkXX;
  element += block;

  store.add(kNavaid, element);
}

void add_navaid_element(ElementStore& store, const Placement& s, int navaid_kind) {
  const FrequencyBytes f = navaid_kind == kVorKind ? radio_frequency(s.freq) : ndb_frequency(s.freq);
  Bytes element = leading_part(s, kBeaconLength);
  element += byte_of(navaid_kind);
  element += to_byte(f.low);
  element += to_byte(f.high);
  element += Bytes(2, '\0') + high_half(s.east_code);
  element += Bytes(2, '\0') + high_half(s.north_code);
  store.add(kNavaid, element);
}

}  // namespace vek
