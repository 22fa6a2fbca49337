#include "diff/navaid_reading.h"

#include <string_view>
#include <utility>
#include <vector>

#include "common/rounding.h"
#include "diff/json_writer.h"
#include "scenery/record_layouts.h"
#include "scenery/scenery_format.h"

namespace vek {
namespace {

void add(Reading& reading, FieldRank rank, std::string name, std::vector<Span> spans,
         std::string text, std::string json, std::string raw = "") {
  reading.fields.push_back(
      {rank, std::move(name), std::move(spans), std::move(text), std::move(json), std::move(raw)});
}

void number(Reading& reading, FieldRank rank, std::string name, long pos, long size, long value) {
  add(reading, rank, std::move(name), {{pos, pos + size - 1}}, std::to_string(value),
      std::to_string(value));
}

// The two decimal digits of a packed-decimal byte, or "" where a half of
// it is no digit.
std::string bcd_digits(int byte) {
  const int tens = byte / 16, units = byte % 16;
  if (tens > 9 || units > 9) return "";
  return {static_cast<char>('0' + tens), static_cast<char>('0' + units)};
}

// The frequency as it was written in the command file: "118.30" from the
// bytes 0x30, 0x18 (the leading 1 is not stored), an ndb's "345" from
// 0x45, 3; "" where the bytes hold no such number.
std::string frequency_text(int low, int high, bool ndb) {
  const std::string low_digits = bcd_digits(low);
  if (low_digits.empty()) return "";
  if (ndb) return high <= 9 ? std::to_string(high) + low_digits : "";
  const std::string high_digits = bcd_digits(high);
  return high_digits.empty() ? "" : "1" + high_digits + "." + low_digits;
}

void frequency(Reading& reading, ByteView record, long pos, bool ndb) {
  const int low = byte_at(record, pos), high = byte_at(record, pos + 1);
  const std::string text = frequency_text(low, high, ndb);
  std::string raw = "[";
  raw.append(std::to_string(low)).append(", ").append(std::to_string(high)).append("]");
  add(reading, FieldRank::kFrequency, "frequency", {{pos, pos + 1}}, text.empty() ? "none" : text,
      text.empty() ? "null" : json_string(text), std::move(raw));
}

void station(Reading& reading, std::vector<Span> spans, std::string text, std::string_view word,
             std::string raw = "") {
  add(reading, FieldRank::kStation, "station", std::move(spans), std::move(text), json_string(word),
      std::move(raw));
}

// `bytes` in quotes on one line: the quote and the backslash after a
// backslash, a control byte as "\x" and two hex digits ("\x0d\x0a" for a
// line break), any other byte as it is.
std::string quoted(std::string_view bytes) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string shown = "\"";
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      shown += '\\';
      shown += c;
    } else if (byte < 0x20 || byte == 0x7F) {
      shown.append("\\x").append(1, kHex[byte >> 4]).append(1, kHex[byte & 0xF]);
    } else {
      shown += c;
    }
  }
  shown += '"';
  return shown;
}

// A text of the radio block from `first` to `last`; `blank`: the last of
// them is the blank put after a message, which the text leaves out.
void text(Reading& reading, FieldRank rank, std::string name, ByteView record, long first,
          long last, bool blank) {
  std::vector<Span> spans;
  if (last >= first) spans.push_back({first, last});
  if (blank && last >= first && byte_at(record, last) == ' ') --last;
  const std::string bytes(last >= first ? record.substr(static_cast<size_t>(first - 1),
                                                        static_cast<size_t>(last - first + 1))
                                        : ByteView());
  add(reading, rank, std::move(name), std::move(spans), quoted(bytes), json_string(bytes));
}

// 1-based position of `what` in `record` at `from` or after, before its
// last byte, or 0.
long find(ByteView record, ByteView what, long from) {
  const size_t at = record.substr(0, record.size() - 1).find(what, static_cast<size_t>(from - 1));
  return at == ByteView::npos ? 0 : static_cast<long>(at) + 1;
}

bool read_radio(ByteView record, Reading& reading) {
  namespace radio = radio_element;
  const long length = static_cast<long>(record.size());
  if (length <= radio::kMessagesPos || byte_at(record, radio::kBlockPos) != radio::kBlockStart ||
      get_s16(record, radio::kBlockLengthPos) != length - radio::kBlockPos + 1 ||
      bytes_at(record, radio::kSignaturePos, 4) != radio::kSignature ||
      byte_at(record, length) != 0) {
    return false;
  }
  std::vector<Span> block = {{radio::kBlockPos, radio::kBlockPos},
                             {radio::kSignaturePos, radio::kSignaturePos + 3}};
  // An "atis" station: 133 before its identifier, eight bytes after it,
  // 135, 140 before message 3.
  const long before_id = find(record, ByteView("\x85", 1), radio::kMessagesPos);
  const long after_id = before_id > 0 ? find(record, radio::kAtisAfterId, before_id + 1) : 0;
  const long before_third = after_id > 0 ? find(record, ByteView("\x87\x8c", 2), after_id + 8) : 0;
  if (before_third > 0) {
    station(reading, {}, "atis station", "atis");
    text(reading, FieldRank::kMessage1, "message 1", record, radio::kMessagesPos, before_id - 1,
         true);
    text(reading, FieldRank::kIdentifier, "identifier", record, before_id + 1, after_id - 1, false);
    text(reading, FieldRank::kMessage2, "message 2", record, after_id + 8, before_third - 1, true);
    text(reading, FieldRank::kMessage3, "message 3", record, before_third + 2, length - 1, true);
    block.insert(
        block.end(),
        {{before_id, before_id}, {after_id, after_id + 7}, {before_third, before_third + 1}});
  } else {
    // "com" and "atc" mark no end of a message: the three as one text.
    station(reading, {}, "com station", "com");
    text(reading, FieldRank::kMessages, "messages", record, radio::kMessagesPos, length - 1, true);
  }
  block.push_back({length, length});
  frequency(reading, record, radio::kFrequencyPos, false);
  const char* const runways[] = {"rwyne", "rwyse", "rwysw", "rwynw"};
  for (int i = 0; i < 4; ++i) {
    const long pos = radio::kRunwaysPos + i;
    number(reading, static_cast<FieldRank>(static_cast<int>(FieldRank::kRwyNe) + i), runways[i],
           pos, 1, byte_at(record, pos));
  }
  number(reading, FieldRank::kRadioBlockLength, "radio block length", radio::kBlockLengthPos, 2,
         get_s16(record, radio::kBlockLengthPos));
  FieldReading flag{FieldRank::kRadioBlock, "radio block", std::move(block), "", "true", ""};
  flag.flag = true;
  reading.fields.push_back(std::move(flag));
  return true;
}

void read_beacon_or_ils(ByteView record, Reading& reading) {
  namespace navaid = navaid_element;
  const long length = static_cast<long>(record.size());
  if (length != navaid::kBeaconLength && length != navaid::kIlsLength) return;
  const int kind = byte_at(record, kByte10Pos);
  const std::vector<Span> kind_span = {{kByte10Pos, kByte10Pos}};
  if (length == navaid::kBeaconLength && kind == navaid::kVorKind) {
    station(reading, kind_span, "vor beacon", "vor", std::to_string(kind));
  } else if (length == navaid::kBeaconLength && kind == navaid::kNdbKind) {
    station(reading, kind_span, "ndb beacon", "ndb", std::to_string(kind));
  } else if (length == navaid::kIlsLength && kind == navaid::kIlsKind) {
    station(reading, kind_span, "ILS", "ils", std::to_string(kind));
    const long value = get_s16(record, navaid::kIlsHeadingPos);
    const auto degrees = static_cast<long>(round_half_even(static_cast<double>(value) / 3));
    add(reading, FieldRank::kHeading, "heading",
        {{navaid::kIlsHeadingPos, navaid::kIlsHeadingPos + 1}}, std::to_string(degrees),
        std::to_string(degrees), std::to_string(value));
  } else {
    return;
  }
  frequency(reading, record, navaid::kFrequencyPos, kind == navaid::kNdbKind);
}

}  // namespace

void read_navaid(ByteView record, bool altered, Reading& reading) {
  if (altered) {
    read_radio(record, reading);
  } else {
    read_beacon_or_ils(record, reading);
  }
}

bool is_station_field(const FieldReading& field) {
  return field.rank >= FieldRank::kStation && field.rank <= FieldRank::kMessages;
}

std::string station_text(const Reading& reading) {
  std::string kind, fields;
  for (const FieldReading& f : reading.fields) {
    if (!is_station_field(f)) continue;
    if (f.rank == FieldRank::kStation) {
      kind = f.text;
      continue;
    }
    if (!fields.empty()) fields += "; ";
    fields.append(f.name).append(" ").append(f.text);
  }
  if (kind.empty()) return "";
  return fields.empty() ? kind : kind + ": " + fields;
}

}  // namespace vek
