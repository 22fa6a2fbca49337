#include "diff/record_reading.h"

#include <algorithm>
#include <utility>

#include "diff/json_writer.h"
#include "diff/navaid_reading.h"
#include "scenery/colour_program.h"
#include "scenery/colour_table.h"
#include "scenery/element_reading.h"
#include "scenery/encodings.h"
#include "scenery/record_layouts.h"
#include "scenery/scenery_format.h"

namespace vek {
namespace {

class Reader {
 public:
  Reader(ByteView bytes, Reading& reading) : bytes_(bytes), reading_(reading) {}

  bool holds(long first, long last) const {
    return first >= 1 && last <= static_cast<long>(bytes_.size());
  }
  int byte(long pos) const { return byte_at(bytes_, pos); }
  int s16(long pos) const { return get_s16(bytes_, pos); }

  void part(std::string key, long first, long last) {
    last = std::min(last, static_cast<long>(bytes_.size()));
    if (last >= first) reading_.parts.push_back({std::move(key), first, last});
  }

  void number(FieldRank rank, std::string name, long pos, long size, long value) {
    if (!holds(pos, pos + size - 1)) return;
    add({rank,
         std::move(name),
         {{pos, pos + size - 1}},
         std::to_string(value),
         std::to_string(value),
         ""});
  }
  void s16_field(FieldRank rank, std::string name, long pos) {
    number(rank, std::move(name), pos, 2, get_s16(bytes_, pos));
  }
  void u16_field(FieldRank rank, std::string name, long pos) {
    number(rank, std::move(name), pos, 2, get_u16(bytes_, pos));
  }
  void coordinate(FieldRank rank, std::string name, long pos) {
    if (!holds(pos, pos + kCodeLength - 1)) return;
    const ByteView code = bytes_.substr(static_cast<size_t>(pos - 1), kCodeLength);
    const std::string value = four_decimals_json(decode_coordinate(code));
    add({rank,
         std::move(name),
         {{pos, pos + kCodeLength - 1}},
         value,
         value,
         std::to_string(get_s32(code, 1))});
  }
  // The whole part of a coordinate alone, as VEK's navaids hold it.
  void high_half(FieldRank rank, std::string name, long pos) {
    if (!holds(pos, pos + 1)) return;
    const std::string value =
        four_decimals_json(decode_high_half(bytes_.substr(static_cast<size_t>(pos - 1), 2)));
    add({rank, std::move(name), {{pos, pos + 1}}, value, value, std::to_string(s16(pos))});
  }
  // A colour byte: the colour is its low four bits. `again`: where the
  // same colour is written a second time, or 0; the raw value shows both
  // bytes where they differ.
  void colour(FieldRank rank, std::string name, long pos, long again = 0) {
    if (!holds(pos, std::max(pos, again))) return;
    const int value = byte(pos);
    std::vector<Span> spans = {{pos, pos}};
    std::string raw = std::to_string(value);
    if (again > 0) {
      spans.push_back({again, again});
      if (byte(again) != value) raw = "[" + raw + ", " + std::to_string(byte(again)) + "]";
    }
    add({rank, std::move(name), std::move(spans), colour_text(value % 16),
         std::to_string(value % 16), std::move(raw)});
  }
  void flag(FieldRank rank, std::string name, long first, long last) {
    if (!holds(first, last)) return;
    FieldReading f{rank, std::move(name), {{first, last}}, "", "true", ""};
    f.flag = true;
    add(std::move(f));
  }
  void add(FieldReading field) { reading_.fields.push_back(std::move(field)); }

 private:
  ByteView bytes_;
  Reading& reading_;
};

// "(x, y)" of the two 16-bit values at `x_pos` and `y_pos`; as JSON
// "[x, y]". (Appended piece by piece: GCC 12 warns wrongly about a literal
// added to a string.)
std::string pair_text(const Reader& read, long x_pos, long y_pos, char open, char close) {
  std::string text(1, open);
  text.append(std::to_string(read.s16(x_pos))).append(", ").append(std::to_string(read.s16(y_pos)));
  text += close;
  return text;
}
std::string point_text(const Reader& read, long x_pos, long y_pos) {
  return pair_text(read, x_pos, y_pos, '(', ')');
}
std::string point_json(const Reader& read, long x_pos, long y_pos) {
  return pair_text(read, x_pos, y_pos, '[', ']');
}

// Appends `item` to the list `text`, after `between` unless it is the first.
void append_item(std::string& text, const std::string& item, const char* between) {
  if (!text.empty()) text.append(between);
  text.append(item);
}

// The points of a line element whose byte 26 lies at `base` + 26: the
// first, then each while the byte after the one before is "A". The part
// "points" runs from byte 26 to the byte after the last point.
void read_points(Reader& read, long base, long length) {
  using namespace line_element;
  FieldReading points{FieldRank::kPoints, "points", {}, "", "", ""};
  long end = 0;
  const auto add_point = [&](long pos) {
    points.spans.push_back({pos, pos + kPointSize - 1});
    append_item(points.text, point_text(read, pos, pos + 2), " ");
    append_item(points.json, point_json(read, pos, pos + 2), ", ");
    end = pos + kPointSize;
  };
  if (!read.holds(base + kFirstPointPos, base + kFirstPointPos + kPointSize - 1)) {
    read.part("points", base + kFirstPointPos - 1, length);
    return;
  }
  add_point(base + kFirstPointPos);
  for (long pos = base + kSecondPointPos; read.holds(pos, pos + kPointSize - 1);
       pos += kPointStep) {
    add_point(pos);
    if (!read.holds(end, end) || read.byte(end) != kMorePoints) break;
    points.spans.push_back({end, end});
  }
  points.json = "[" + points.json + "]";
  read.add(std::move(points));
  read.part("points", base + kFirstPointPos - 1, end);
  read.part("tail", end + 1, length);
}

// Whether `record` holds dotted-line instructions from `pos` to its end,
// one at the least.
bool holds_dotted_lines(const Reader& read, long pos, long length) {
  using namespace dotted_line;
  if (length < pos + kSize - 1 || (length - pos + 1) % kSize != 0) return false;
  for (long at = pos; at <= length; at += kSize) {
    // The zeros after each x.
    if (read.byte(at) != kOpcode || read.s16(at + kStartXPos + 1) != 0 ||
        read.s16(at + kEndXPos + 1) != 0) {
      return false;
    }
  }
  return true;
}

// A taxiway's instructions: their points, which join, and their dots.
void read_dotted_lines(Reader& read, long pos, long length) {
  using namespace dotted_line;
  FieldReading points{FieldRank::kPoints, "points", {}, "", "", ""};
  FieldReading dots{FieldRank::kDotCounts, "dot counts", {}, "", "", ""};
  for (long at = pos; at <= length; at += kSize) {
    const long sx = at + kStartXPos - 1, sy = at + kStartYPos - 1;
    const long ex = at + kEndXPos - 1, ey = at + kEndYPos - 1;
    const std::string start = point_text(read, sx, sy), start_json = point_json(read, sx, sy);
    if (at == pos) {
      points.text = start;
      points.json = start_json;
    } else if (start != point_text(read, at - kSize + kEndXPos - 1, at - kSize + kEndYPos - 1)) {
      // A segment that does not start where the one before ends: its own
      // start too, apart from the points before.
      append_item(points.text, start, " / ");
      append_item(points.json, start_json, ", null, ");
    }
    append_item(points.text, point_text(read, ex, ey), " ");
    append_item(points.json, point_json(read, ex, ey), ", ");
    points.spans.insert(points.spans.end(),
                        {{sx, sx + 1}, {sy, sy + 1}, {ex, ex + 1}, {ey, ey + 1}});
    const long count = at + kCountPos - 1;
    dots.spans.push_back({count, count});
    append_item(dots.text, std::to_string(read.byte(count)), ", ");
    append_item(dots.json, std::to_string(read.byte(count)), ", ");
  }
  points.json = "[" + points.json + "]";
  dots.json = "[" + dots.json + "]";
  read.flag(FieldRank::kDottedLines, "dotted-line instructions", pos, length);
  read.add(std::move(points));
  read.add(std::move(dots));
  read.part("dotted-line instructions", pos, length);
}

// The colour program of `layout` at `pos`, when the record holds one.
bool read_colour_program(Reader& read, const ColourProgramLayout& layout, ByteView record,
                         long pos) {
  if (programmed_day_colour(layout, record, pos) < 0 || !read.holds(pos, pos + layout.size - 1)) {
    return false;
  }
  const long colour_offset = pos - 1 + static_cast<long>(layout.colour_opcode.size());
  read.flag(FieldRank::kColourProgram, "colour program", pos, pos + layout.size - 1);
  read.colour(FieldRank::kDayColour, "day colour", colour_offset + layout.day_pos,
              layout.day_again_pos > 0 ? pos - 1 + layout.day_again_pos : 0);
  read.colour(FieldRank::kDuskColour, "dusk colour", colour_offset + layout.dusk_pos);
  read.colour(FieldRank::kNightColour, "night colour", colour_offset + layout.night_pos);
  read.part("colour program", pos, pos + layout.size - 1);
  return true;
}

// The head every record begins with, and the place, where the record
// itself holds it: a place taken from a polygon's positions in an altered
// element of another type is a guess that a comparison of fields leaves
// out.
void read_head(Reader& read, int type, bool altered) {
  read.number(FieldRank::kKind, "kind", kKindPos, 1, read.byte(kKindPos));
  read.s16_field(FieldRank::kLength, "length", kLengthPos);
  read.s16_field(FieldRank::kRange, "range", kRangePos);
  read.part("head", 1, kKeptHeadLength);
  const ElementPlace place = element_place(type, altered);
  if (place.source == PlaceSource::kRadioHalves) {
    read.high_half(FieldRank::kNorth, "north", place.north_pos);
    read.high_half(FieldRank::kEast, "east", place.east_pos);
  } else if (place.source == PlaceSource::kTypeCodes) {
    read.coordinate(FieldRank::kNorth, "north", place.north_pos);
    read.coordinate(FieldRank::kEast, "east", place.east_pos);
  }
}

// An altered record behind its head: the mark, then the colour program of
// a line, a polygon or a river and what follows it, or else the rest of
// the mark and the tail.
void read_altered(Reader& read, int type, ByteView record) {
  const long length = static_cast<long>(record.size());
  const long after_head = kKeptHeadLength + 1;
  read.flag(FieldRank::kMark, "altered mark", kAlteredMarkPos,
            kAlteredMarkPos + static_cast<long>(kAlteredMark.size()) - 1);
  if (type == kLine && read_colour_program(read, kLineProgram, record, after_head)) {
    // A taxiway, or a line recoloured: its points behind the program.
    const long behind = after_head + kLineProgram.size;
    if (holds_dotted_lines(read, behind, length)) {
      read_dotted_lines(read, behind, length);
    } else {
      read_points(
          read,
          behind - (line_element::kColourInstructionPos + line_element::kColourInstructionSize),
          length);
    }
  } else if ((type == kPolygon || type == kRiver) &&
             read_colour_program(read, kPolygonProgram, record, after_head)) {
    read.part("tail", after_head + kPolygonProgram.size, length);
  } else {
    const long xx_end = kAlteredMarkPos + static_cast<long>(kAlteredMarkXX.size()) - 1;
    read.part("altered mark", after_head, xx_end);
    read.part("tail", xx_end + 1, length);
  }
}

// A line as it was first written: its colour instruction, then its points.
void read_line(Reader& read, const TypeLayout& layout, long length) {
  using namespace line_element;
  const long end = kColourInstructionPos + kColourInstructionSize - 1;
  read.flag(FieldRank::kColourInstruction, "colour instruction", kColourInstructionPos, end);
  read.colour(FieldRank::kDayColour, "day colour", layout.colour_pos);
  read.part("colour instruction", kColourInstructionPos, end);
  read_points(read, 0, length);
}

// A polygon or a river as it was first written: its colour instruction,
// then the tail.
void read_polygon(Reader& read, const TypeLayout& layout, long length) {
  using namespace polygon_element;
  const long end = kColourInstructionPos + kColourInstructionSize - 1;
  read.flag(FieldRank::kColourInstruction, "colour instruction", kColourInstructionPos, end);
  read.colour(FieldRank::kDayColour, "day colour", layout.colour_pos);
  read.part("colour instruction", kColourInstructionPos, end);
  read.part("tail", end + 1, length);
}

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
  read.u16_field(FieldRank::kTotalLength, "total length", kTotalLengthPos);
  for (int type = 1; type <= kTypeCount; ++type) {
    read.u16_field(static_cast<FieldRank>(static_cast<int>(FieldRank::kSectionOffset) + type - 1),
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
  const bool altered = carries_altered_mark(record);
  Reading reading;
  Reader read(record, reading);
  read_head(read, type, altered);
  if (altered) {
    read_altered(read, type, record);
  } else if (type == kLine) {
    read_line(read, layout, length);
  } else if (type == kPolygon || type == kRiver) {
    read_polygon(read, layout, length);
  } else {
    read.part("tail", kKeptHeadLength + 1, length);
  }
  if (type == kNavaid) read_navaid(record, altered, reading);
  sort_fields(reading);
  return reading;
}

}  // namespace vek
