/*
 * Lays out scenery bytes: make_record fills one record, the area and line makers add their own
 * bytes to it, and build() joins a header with the sections, each closed by an end marker.
 * Positions given to put_u16 and those in kRecordFields count from 1, string indexes from 0.
 */
#include "support/scenery_builder.h"

#include "scenery/encodings.h"
#include "scenery/scenery_format.h"
#include "support/bytes_of.h"

namespace vek {

Bytes SceneryBuilder::build() const {
  Bytes header(34, '\0');
  // header_unread must hold six bytes or more, as a shorter piece would shrink the header and
  // shift what follows.
  header.replace(2, 6, header_unread.substr(0, 6));
  header.replace(26, 4, encode_coordinate(centre_east));
  header.replace(30, 4, encode_coordinate(centre_north));
  header += header_tail;
  Bytes body;
  long offset = static_cast<long>(header.size());
  for (int type = 1; type <= kTypeCount; ++type) {
    // The offset is where this section starts. With no header_tail, one 20-byte record in type 1
    // and none in type 2, the first three are 34, 55 and 56.
    put_u16(header, section_offset_pos(type), offset);
    for (const Bytes& r : sections[static_cast<size_t>(type)]) body += r;
    body += static_cast<char>(kEndMarker);
    offset = static_cast<long>(header.size() + body.size());
  }
  Bytes file = header + body;
  put_u16(file, kTotalLengthPos, static_cast<long>(file.size()));
  return file;
}

Bytes make_record(int type, int kind, int length, int range, double north, double east,
                  int colour, char fill) {
  const RecordFields& layout = kRecordFields[static_cast<size_t>(type)];
  Bytes r(static_cast<size_t>(length), fill);
  auto put = [&](long pos, ByteView bytes) {
    for (size_t i = 0; i < bytes.size(); ++i) {
      const size_t at = static_cast<size_t>(pos - 1) + i;
      // Bytes that would fall past the end of a short record are left out, so the record keeps its
      // length.
      if (at < r.size()) r[at] = bytes[i];
    }
  };
  put(1, Bytes(1, to_byte(kind)));
  put(2, u16_bytes(length));
  put(8, u16_bytes(range));
  put(layout.north_pos, encode_coordinate(north));
  put(layout.east_pos, encode_coordinate(east));
  if (layout.colour_pos > 0) put(layout.colour_pos, Bytes(1, to_byte(colour)));
  return r;
}

SceneryBuilder centred_builder() {
  SceneryBuilder b;
  b.centre_north = 16390.25;
  b.centre_east = 16380.5;
  b.add(1, make_record(1, 62, 20, 4, 16384, 16384));
  return b;
}

Bytes make_area(int type, int colour, int range, int length) {
  Bytes r = make_record(type, type, length, range, 16390.0, 16380.0, colour);
  const Bytes instruction = bytes_of({37, 226, 2, colour, 0});
  for (size_t i = 23; i < r.size(); ++i) {
    r[i] = i < 28 ? instruction[i - 23] : to_byte(static_cast<int>(100 + i));
  }
  return r;
}

Bytes with_record_length(Bytes scenery, size_t at, int length) {
  // Position at + 2 is the record's second byte: a record at offset 34 has its length at position
  // 36.
  put_u16(scenery, static_cast<long>(at) + 2, length);
  return scenery;
}

Bytes with_range(Bytes record, int range) {
  put_u16(record, 8, range);
  return record;
}

Bytes line_program_bytes(int day, int dusk, int nite) {
  return bytes_of({11, 5, 0, 88, 88, 35, 12, 0, 140, 2, 4, 0, 18, nite, 11, 17,
                   0, 35, 12, 0, 140, 2, 2, 0, 18, dusk, 11, 5, 0, 18, day});
}

Bytes polygon_program_bytes(int day, int dusk, int nite) {
  return bytes_of({11, 5, 0, 88, 88, 35, 15, 0, 140, 2, 4, 0, 37, 226, 2, nite, 0, 11, 23, 0,
                   35, 15, 0, 140, 2, 2, 0, 37, 226, 2, dusk, 0, 11, 8, 0, 37, 226, 2, day, day});
}

Bytes make_line(const std::vector<std::array<int, 2>>& points, int colour) {
  // At 23 bytes the record ends before the colour position, so make_record writes no colour and it
  // is added below as byte 25.
  Bytes r = make_record(kLine, 5, 23, 0, 16384.0, 16384.0, 0);
  r += '\x12';
  r += to_byte(colour);
  r += '\x00';
  for (size_t i = 0; i < points.size(); ++i) {
    r += u16_bytes(points[i][0]);
    r += u16_bytes(points[i][1]);
    // The mark is 0 after the first and last points and 'A' between them: four points give 0, A,
    // A, 0.
    r += (i + 1 < points.size() && i > 0) ? 'A' : (i == 0 ? '\x00' : '\x00');
  }
  // make_record wrote 23 as the length; three points make it 23 + 3 + 15 = 41.
  put_u16(r, kLengthPos, static_cast<long>(r.size()));
  return r;
}

}  // namespace vek
