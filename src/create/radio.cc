/*
 * Builds navaid records in memory and appends each to the store once it is complete. Both add
 * functions start from a zeroed buffer with a shared head, then overwrite fields at 1-based
 * positions. The frequency text is cut into two pieces that become one checked byte each. A value
 * that is no byte raises its fault before the store is touched.
 */
#include "create/radio.h"

#include <cmath>

#include "common/numbers.h"
#include "common/rounding.h"
#include "scenery/encodings.h"
#include "scenery/record_layouts.h"

namespace vek {
namespace {

Bytes byte_of(long value) { return Bytes(1, to_byte(checked_byte(value))); }

// `size` bytes that begin with the radio head: kind, the high halves of
// the centre codes and `size`; the length field is left to the caller.
Bytes with_radio_head(const Placement& s, long size) {
  Bytes out(static_cast<size_t>(size), '\0');
  put_bytes(out, kKindPos, Bytes(1, to_byte(radio_head::kKind)));
  put_bytes(out, radio_head::kNorthPos, high_half(s.north_code));
  put_bytes(out, radio_head::kEastPos, high_half(s.east_code));
  put_bytes(out, kRangePos, u16_bytes(s.size));
  return out;
}

}  // namespace

int bcd_byte(int d) {
  // 99 gives 9 * 16 + 9 = 153 (0x99). For -5 the floor is -1 and the remainder -5, so the sum is
  // -21, which the callers' byte check refuses.
  const double packed = std::floor(d / 10.0) * 16 + std::fmod(static_cast<double>(d), 10.0);
  return static_cast<int>(round_half_even(packed));
}

int frequency_piece(ByteView text, long first, long count) {
  const size_t from = static_cast<size_t>(first - 1);
  // Text that ends before the piece counts as 0: "118" has no fifth character, so radio_frequency
  // gives it the low byte 0 and the high byte 0x18.
  if (from >= text.size()) return 0;
  return nearest16(read_number(text.substr(from, static_cast<size_t>(count))));
}

FrequencyBytes radio_frequency(ByteView freq) {
  // Characters 1 and 4 are not read, so the leading digit and the decimal point leave no trace in
  // the bytes.
  const int first = frequency_piece(freq, 2, 2);
  const int second = frequency_piece(freq, 5, 2);
  return {checked_byte(bcd_byte(second)), checked_byte(bcd_byte(first))};
}

FrequencyBytes ndb_frequency(ByteView freq) {
  const int first = frequency_piece(freq, 1, 1);
  const int second = frequency_piece(freq, 2, 2);
  return {checked_byte(bcd_byte(second)), checked_byte(first % 10)};
}

ElementOutcome add_radio_element(ElementStore& store, const Placement& s, bool atis) {
  const FrequencyBytes f = radio_frequency(s.freq);
  // The settings are const, so the blanks go onto a copy. An empty message still takes up one byte
  // in the element.
  std::array<Bytes, 4> messages = s.messages;
  for (int i = 1; i <= 3; ++i) messages[static_cast<size_t>(i)] += ' ';

  // Everything ahead of the messages, then the messages.
  Bytes element = with_radio_head(s, radio_element::kMessagesPos - 1);
  // The skip distance runs from the skip instruction's own first byte to the altered mark.
  put_bytes(
      element, radio_element::kSkipPos,
      Bytes(1, to_byte(kSkipInstruction)) + u16_bytes(kAlteredMarkPos - radio_element::kSkipPos));
  put_bytes(element, radio_element::kBlanksPos,
            Bytes(static_cast<size_t>(kAlteredMarkPos - radio_element::kBlanksPos), ' '));
  put_bytes(element, kAlteredMarkPos, kAlteredMarkXX);
  put_bytes(element, radio_element::kBlockPos, Bytes(1, to_byte(radio_element::kBlockStart)));
  put_bytes(element, radio_element::kFrequencyPos, Bytes{to_byte(f.low), to_byte(f.high)});
  // The byte order is rwyne, rwyse, rwysw, rwynw, which differs from the order of the fields in
  // Placement.
  put_bytes(element, radio_element::kRunwaysPos,
            byte_of(s.rwyne) + byte_of(s.rwyse) + byte_of(s.rwysw) + byte_of(s.rwynw));
  put_bytes(element, radio_element::kSignaturePos, radio_element::kSignature);
  // The messages have no fixed length, so from here the element grows by appending. With `atis`
  // the order is message 1, 133, id, fixed bytes, message 2, 135, 140, message 3; without it the
  // id is left out.
  element += messages[1];
  if (atis) element += "\x85" + s.id + Bytes(radio_element::kAtisAfterId);  // 133, id, ...
  element += messages[2];
  if (atis) element += "\x87\x8c";  // 135, 140
  element += messages[3];
  // The closing zero has to be in place before the size is taken, because both length fields count
  // it.
  element += '\0';
  const long length = static_cast<long>(element.size());
  // The block length leaves out the kBlockPos - 1 bytes ahead of the block, while the element
  // length below counts everything.
  put_bytes(element, radio_element::kBlockLengthPos,
            u16_bytes(length - (radio_element::kBlockPos - 1)));
  put_bytes(element, kLengthPos, u16_bytes(length));

  return added_element(kNavaid, store.add(kNavaid, element));
}

ElementOutcome add_navaid_element(ElementStore& store, const Placement& s, int navaid_kind) {
  const FrequencyBytes f =
      navaid_kind == navaid_element::kVorKind ? radio_frequency(s.freq) : ndb_frequency(s.freq);
  const TypeLayout& navaid = kLayouts[kNavaid];
  Bytes element = with_radio_head(s, navaid_element::kBeaconLength);
  put_bytes(element, kLengthPos, u16_bytes(navaid_element::kBeaconLength));
  put_bytes(element, kByte10Pos, byte_of(navaid_kind));
  put_bytes(element, navaid_element::kFrequencyPos, Bytes{to_byte(f.low), to_byte(f.high)});
  // The full coordinate fields take the same high halves as the head, behind two zero bytes, so
  // the low half of each centre code is dropped.
  put_bytes(element, navaid.east_pos, Bytes(2, '\0') + high_half(s.east_code));
  put_bytes(element, navaid.north_pos, Bytes(2, '\0') + high_half(s.north_code));
  return added_element(kNavaid, store.add(kNavaid, element));
}

}  // namespace vek
