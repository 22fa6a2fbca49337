#include "diff/record_reading.h"

#include <algorithm>

#include "diff/json_writer.h"
#include "scenery/colour_table.h"
#include "scenery/encodings.h"
#include "scenery/scenery_format.h"

namespace vek {
namespace {

class Reader {
 public:
  Reader(ByteView bytes, Reading& reading) : bytes_(bytes), reading_(reading) {}

  bool holds(long first, long last) const {
    return first >= 1 && last <= static_cast<long>(bytes_.size());
  }

  void part(std::string key, long first, long last) {
    last = std::min(last, static_cast<long>(bytes_.size()));
    if (last >= first) reading_.parts.push_back({std::move(key), first, last});
  }

  void number(FieldRank rank, std::string name, long pos, long size, long value) {
    if (!holds(pos, pos + size - 1)) return;
    add({rank, std::move(name), pos, pos + size - 1, std::to_string(value), std::to_string(value),
         ""});
  }
  void s16(FieldRank rank, std::string name, long pos) {
    number(rank, std::move(name), pos, 2, get_s16(bytes_, pos));
  }
  void u16(FieldRank rank, std::string name, long pos) {
    number(rank, std::move(name), pos, 2, get_u16(bytes_, pos));
  }
  void coordinate(FieldRank rank, std::string name, long pos) {
    if (!holds(pos, pos + kCodeLength - 1)) return;
    const ByteView code = bytes_.substr(static_cast<size_t>(pos - 1), kCodeLength);
    const std::string value = four_decimals_json(decode_coordinate(code));
    add({rank, std::move(name), pos, pos + kCodeLength - 1, value, value,
         std::to_string(get_s32(code, 1))});
  }
  // A colour byte; `modulo` for a byte of which the colour is the low four bits.
  void colour(FieldRank rank, std::string name, long pos, bool modulo) {
    if (!holds(pos, pos)) return;
    const int byte = byte_at(bytes_, pos);
    const int value = modulo ? byte % 16 : byte;
    add({rank, std::move(name), pos, pos, colour_text(value), std::to_string(value),
         std::to_string(byte)});
  }
  void flag(FieldRank rank, std::string name, long first, long last) {
    if (!holds(first, last)) return;
    FieldReading f{rank, std::move(name), first, last, "", "true", ""};
    f.flag = true;
    add(std::move(f));
  }

 private:
  void add(FieldReading field) { reading_.fields.push_back(std::move(field)); }

  ByteView bytes_;
  Reading& reading_;
};

void sort_fields(Reading& reading) {
  std::stable_sort(reading.fields.begin(), reading.fields.end(),
                   [](const FieldReading& a, const FieldReading& b) { return a.rank < b.rank; });
}

}  // namespace

std::string colour_text(int colour) {
  std::string text = std::to_string(colour);
  if (colour >= 0 && colour < kColourCount) {
    text += " (";
    text += kColourTable[static_cast<size_t>(colour)].name;
    text += ")";
  }
  return text;
}

Reading read_header(ByteView file, long header_length) {
  Reading reading;
  Reader read(file, reading);
  read.part("header", 1, std::max(header_length, kHeaderFieldsLength));
  read.u16(FieldRank::kTotalLength, "total length", kTotalLengthPos);
  for (int type = 1; type <= kTypeCount; ++type) {
    read.u16(static_cast<FieldRank>(static_cast<int>(FieldRank::kSectionOffset) + type - 1),
             std::string(kLayouts[static_cast<size_t>(type)].class_name) + " section offset",
             section_offset_pos(type));
  }
  read.coordinate(FieldRank::kCentreEast, "centre east", kCentreEastPos);
  read.coordinate(FieldRank::kCentreNorth, "centre north", kCentreNorthPos);
  return reading;
}

Reading read_record(int type, ByteView record) {
  const TypeLayout& layout = kLayouts[static_cast<size_t>(type)];
  const long length = static_cast<long>(record.size());
  const bool altered =
      bytes_at(record, kAlteredMarkPos, static_cast<long>(kAlteredMark.size())) == kAlteredMark;
  Reading reading;
  Reader read(record, reading);
  read.number(FieldRank::kKind, "kind", kKindPos, 1, byte_at(record, kKindPos));
  read.s16(FieldRank::kLength, "length", kLengthPos);
  read.s16(FieldRank::kRange, "range", kRangePos);
  read.part("head", 1, kKeptHeadLength);

  // The place at the type's positions; in an altered element only where
  // they lie in the head that every edit keeps.
  const auto in_head = [](long pos) { return pos + kCodeLength - 1 <= kKeptHeadLength; };
  if (!altered || (in_head(layout.north_pos) && in_head(layout.east_pos))) {
    read.coordinate(FieldRank::kNorth, "north", layout.north_pos);
    read.coordinate(FieldRank::kEast, "east", layout.east_pos);
  }

  const long after_head = kKeptHeadLength + 1;
  if (altered) {
    read.flag(FieldRank::kMark, "altered mark", kAlteredMarkPos,
              kAlteredMarkPos + static_cast<long>(kAlteredMark.size()) - 1);
    const long mark_end = kAlteredMarkPos + static_cast<long>(kAlteredMarkXX.size()) - 1;
    read.part("altered mark", after_head, mark_end);
    read.part("tail", mark_end + 1, length);
  } else if (layout.colour_pos > 0) {
    // The colour instruction: 18, colour in a line; 37, 226, 2, colour and
    // one byte more in a polygon or river.
    const long instruction_end = layout.colour_pos + (type == kLine ? 0 : 1);
    read.flag(FieldRank::kColourInstruction, "colour instruction", after_head, instruction_end);
    read.colour(FieldRank::kDayColour, "day colour", layout.colour_pos, true);
    read.part("colour instruction", after_head, instruction_end);
    read.part("tail", instruction_end + 1, length);
  } else {
    read.part("tail", after_head, length);
  }
  sort_fields(reading);
  return reading;
}

}  // namespace vek
