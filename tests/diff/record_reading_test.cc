// Records read as the diff reads them, in shapes that the pair of the
// end-to-end tests does not hold: each reading written out by hand as its
// fields (name, text, raw value, the bytes they cover) and its parts.
#include "diff/record_reading.h"

#include <gtest/gtest.h>

#include "diff/navaid_reading.h"

#include <string>

#include "support/bytes_of.h"
#include "support/scenery_builder.h"

namespace vek {
namespace {

std::string describe(const Reading& reading) {
  // Appended piece by piece: GCC 12 warns wrongly about a literal added to a string.
  std::string text;
  for (const FieldReading& f : reading.fields) {
    text.append(f.name);
    if (!f.flag) text.append(" = ").append(f.text).append(" ").append(f.json);
    if (!f.raw_json.empty()) text.append(" raw ").append(f.raw_json);
    text.append(" @");
    for (const Span& s : f.spans) {
      text.append(" ").append(std::to_string(s.first)).append("-").append(std::to_string(s.last));
    }
    text.append("\n");
  }
  for (const PartReading& p : reading.parts) {
    text.append("[").append(p.key).append(" ").append(std::to_string(p.first));
    text.append("-").append(std::to_string(p.last)).append("]");
  }
  return text;
}

TEST(RecordReading, ShapesOfRecords) {
  // A radio element: the whole parts 16500 and 16200 in bytes 4-7.
  Bytes radio = bytes_of({62, 45, 0, 0x74, 0, 0x48, 0xff, 128, 0, 11, 14, 0});
  radio += Bytes(11, ' ') + bytes_of({11, 5, 0, 88, 88}) + Bytes(17, '\x01');
  // A taxiway of two segments that do not join, (0, 0) (30, 40) and
  // (31, 41) (-5, 60), with 7 and 4 dots.
  Bytes taxiway = make_line({{0, 0}, {30, 40}}).substr(0, 23) + line_program_bytes(1, 2, 3) +
                  bytes_of({42, 0,  0, 0, 0, 0,  0, 30,  0,   0, 0, 40, 0, 7,  //
                            42, 31, 0, 0, 0, 41, 0, 251, 255, 0, 0, 60, 0, 4});
  put_u16(taxiway, 2, 82);
  // A polygon program whose day colour is 5, then 7.
  Bytes polygon = make_area(2, 4, 10).substr(0, 23) + polygon_program_bytes(5, 6, 7) + "tail";
  polygon[62] = 7;
  put_u16(polygon, 2, 67);
  // A line too short for its second point.
  Bytes short_line = make_line({{3, 4}, {5, 6}}).substr(0, 33);
  put_u16(short_line, 2, 33);
  // An altered runway: its place lies behind the mark.
  Bytes runway = make_record(6, 6, 40, 5, 16390, 16380);
  put_bytes(runway, 24, bytes_of({11, 5, 0, 88, 88}));

  const struct {
    const char* name;
    int type;
    Bytes record;
    const char* reading;
  } cases[] = {
      {"radio", 1, radio,
       "kind = 62 62 @ 1-1\nlength = 45 45 @ 2-3\nrange = 128 128 @ 8-9\n"
       "north = 16500.0000 16500.0000 raw 116 @ 4-5\neast = 16200.0000 16200.0000 raw -184 @ 6-7\n"
       "altered mark @ 24-26\n"
       "[head 1-23][altered mark 24-28][tail 29-45]"},
      {"taxiway", 5, taxiway,
       "kind = 5 5 @ 1-1\nlength = 82 82 @ 2-3\nrange = 0 0 @ 8-9\n"
       "north = 16384.0000 16384.0000 raw 0 @ 12-15\neast = 16384.0000 16384.0000 raw 0 @ 20-23\n"
       "altered mark @ 24-26\ncolour program @ 24-54\n"
       "day colour = 1 (Dark Green) 1 raw 1 @ 54-54\ndusk colour = 2 (Dark blue) 2 raw 2 @ 49-49\n"
       "night colour = 3 (Light blue) 3 raw 3 @ 37-37\n"
       "points = (0, 0) (30, 40) / (31, 41) (-5, 60) [[0, 0], [30, 40], null, [31, 41], [-5, 60]] "
       "@ 56-57 60-61 62-63 66-67 70-71 74-75 76-77 80-81\n"
       "dotted-line instructions @ 55-82\n"
       "dot counts = 7, 4 [7, 4] @ 68-68 82-82\n"
       "[head 1-23][colour program 24-54][dotted-line instructions 55-82]"},
      {"polygon program", 2, polygon,
       "kind = 2 2 @ 1-1\nlength = 67 67 @ 2-3\nrange = 10 10 @ 8-9\n"
       "north = 16390.0000 16390.0000 raw 393216 @ 12-15\n"
       "east = 16380.0000 16380.0000 raw -262144 @ 20-23\n"
       "altered mark @ 24-26\ncolour program @ 24-63\n"
       "day colour = 5 (Light Grey) 5 raw [5, 7] @ 62-62 63-63\n"
       "dusk colour = 6 (Royal blue) 6 raw 6 @ 54-54\n"
       "night colour = 7 (Sky blue) 7 raw 7 @ 39-39\n"
       "[head 1-23][colour program 24-63][tail 64-67]"},
      {"short line", 5, short_line,
       "kind = 5 5 @ 1-1\nlength = 33 33 @ 2-3\nrange = 0 0 @ 8-9\n"
       "north = 16384.0000 16384.0000 raw 0 @ 12-15\neast = 16384.0000 16384.0000 raw 0 @ 20-23\n"
       "colour instruction @ 24-25\nday colour = 0 (Black) 0 raw 0 @ 25-25\n"
       "points = (3, 4) [[3, 4]] @ 27-30\n"
       "[head 1-23][colour instruction 24-25][points 26-31][tail 32-33]"},
      {"altered runway", 6, runway,
       "kind = 6 6 @ 1-1\nlength = 40 40 @ 2-3\nrange = 5 5 @ 8-9\naltered mark @ 24-26\n"
       "[head 1-23][altered mark 24-28][tail 29-40]"},
      // Bytes 24-25 of the mark and no byte 26: no mark, a plain line.
      {"a mark cut short", 5, make_line({{1, 2}}).substr(0, 23) + bytes_of({11, 5}),
       "kind = 5 5 @ 1-1\nlength = 31 31 @ 2-3\nrange = 0 0 @ 8-9\n"
       "north = 16384.0000 16384.0000 raw 0 @ 12-15\neast = 16384.0000 16384.0000 raw 0 @ 20-23\n"
       "colour instruction @ 24-25\nday colour = 5 (Light Grey) 5 raw 5 @ 25-25\n"
       "[head 1-23][colour instruction 24-25]"},
      {"shorter than the head", 9, make_record(9, 9, 10, 3, 0, 0),
       "kind = 9 9 @ 1-1\nlength = 10 10 @ 2-3\nrange = 3 3 @ 8-9\n[head 1-10]"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.reading, describe(read_record(c.type, c.record))) << c.name;
}

// The 28 bytes before the radio block of a station of length `length`.
Bytes radio_head(int length) {
  return bytes_of({62, length, 0, 0x74, 0, 0x48, 0xff, 128, 0, 11, 14, 0}) + Bytes(11, ' ') +
         bytes_of({11, 5, 0, 88, 88});
}

TEST(RecordReading, AnAtisStationFieldByField) {
  // Frequency 118.30, runway values 1-4, message 1 "HI", identifier
  // "KSEA", message 2 empty, message 3 "BYE".
  const Bytes atis = radio_head(65) + bytes_of({30, 37, 0, 0x30, 0x18, 1, 2, 3, 4, 30, 55, 82, 60}) +
                     "HI " + bytes_of({133}) + "KSEA" +
                     bytes_of({130, 128, 139, 137, 132, 138, 136, 134}) + " " +
                     bytes_of({135, 140}) + "BYE " + Bytes(1, '\0');
  ASSERT_EQ(65u, atis.size());
  EXPECT_EQ(
      "kind = 62 62 @ 1-1\nlength = 65 65 @ 2-3\nrange = 128 128 @ 8-9\n"
      "north = 16500.0000 16500.0000 raw 116 @ 4-5\neast = 16200.0000 16200.0000 raw -184 @ 6-7\n"
      "altered mark @ 24-26\n"
      "station = atis station \"atis\" @\n"
      "frequency = 118.30 \"118.30\" raw [48, 24] @ 32-33\n"
      "rwyne = 1 1 @ 34-34\nrwyse = 2 2 @ 35-35\nrwysw = 3 3 @ 36-36\nrwynw = 4 4 @ 37-37\n"
      "message 1 = \"HI\" \"HI\" @ 42-44\n"
      "identifier = \"KSEA\" \"KSEA\" @ 46-49\n"
      "message 2 = \"\" \"\" @ 58-58\n"
      "message 3 = \"BYE\" \"BYE\" @ 61-64\n"
      "radio block length = 37 37 @ 30-31\n"
      "radio block @ 29-29 38-41 45-45 50-57 59-60 65-65\n"
      "[head 1-23][altered mark 24-28][tail 29-65]",
      describe(read_record(1, atis)));
}

TEST(RecordReading, StationsNamedInOneLine) {
  const Bytes com = radio_head(49) + bytes_of({30, 21, 0, 0x50, 0x21, 0, 0, 9, 27, 30, 55, 82, 60}) +
                    "A B C  " + Bytes(1, '\0');
  const auto beacon = [](int kind, int low, int high) {
    return bytes_of({62, 20, 0, 0x74, 0, 0x48, 0xff, 128, 0, kind, low, high, 0, 0, 0x48, 0xff,
                     0, 0, 0x74, 0});
  };
  const auto ils = [](int heading_low, int heading_high) {
    return bytes_of({62, 24, 0, 1, 1, 1, 1, 0, 0, 79, 0x50, 0x09, 0, 0, 0x48, 0xff, 0, 0, 0x74,
                     0, heading_low, heading_high, 1, 1});
  };
  // A message may hold any byte: a line break and other control bytes are
  // shown by their codes, so that the station stays on one line.
  const Bytes com_break = radio_head(49) +
                          bytes_of({30, 21, 0, 0x50, 0x21, 0, 0, 9, 27, 30, 55, 82, 60}) +
                          "A\r\n\"\\\x7f " + Bytes(1, '\0');
  Bytes com_cut = com;
  com_cut[com_cut.size() - 1] = 'x';  // no 0 at the end: not a radio block
  Bytes ils_long = ils(0x2a, 0x03) + "x";
  put_u16(ils_long, 2, 25);
  const struct {
    const char* name;
    Bytes record;
    const char* line;
  } cases[] = {
      {"com", com,
       "com station: frequency 121.50; rwyne 0; rwyse 0; rwysw 9; rwynw 27; messages \"A B C \""},
      {"a line break in the messages", com_break,
       "com station: frequency 121.50; rwyne 0; rwyse 0; rwysw 9; rwynw 27; messages "
       "\"A\\x0d\\x0a\\\"\\\\\\x7f\""},
      {"no radio block", com_cut, ""},
      {"vor", beacon(29, 0x90, 0x13), "vor beacon: frequency 113.90"},
      {"ndb", beacon(5, 0x45, 3), "ndb beacon: frequency 345"},
      {"a half byte that is no digit", beacon(29, 0x3a, 0x18), "vor beacon: frequency none"},
      {"an ndb's high byte past 9", beacon(5, 0x45, 12), "ndb beacon: frequency none"},
      {"another navaid kind", beacon(1, 0x45, 3), ""},
      {"ILS, heading 810", ils(0x2a, 0x03), "ILS: frequency 109.50; heading 270"},
      {"ILS, heading -4", ils(0xfc, 0xff), "ILS: frequency 109.50; heading -1"},
      {"ILS bytes in 25", ils_long, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.line, station_text(read_record(1, c.record))) << c.name;
    // Any other type is never read as a station.
    EXPECT_EQ("", station_text(read_record(9, c.record))) << c.name;
  }
}

}  // namespace
}  // namespace vek
