// Writes the bundled example into a folder: the scenery EXAMPLE.BGL that
// DEMO.DAT edits, and the library object file TOWER.OBJ it places.
//
//   vek_make_example FOLDER
#include <cstdio>
#include <fstream>
#include <string>

#include "scenery/encodings.h"
#include "scenery/scenery_format.h"
#include "support/scenery_builder.h"

namespace vek {
namespace {

// Overwrites `r` from 1-based `pos` with `bytes`.
void put(Bytes& r, long pos, ByteView bytes) {
  r.replace(static_cast<size_t>(pos - 1), bytes.size(), bytes);
}

// A polygon or river with its colour instruction 37, 226, 2, colour, 0 at
// bytes 24-28, followed by `corners` points.
Bytes make_area(int type, int range, double north, double east, int colour, int corners) {
  Bytes r = make_record(type, 4, 28, range, north, east, colour, '\0');
  put(r, 24, Bytes("\x25\xe2\x02", 3));
  put(r, 27, Bytes(1, to_byte(colour)));
  for (int i = 0; i < corners; ++i) {
    r += u16_bytes(100 * i);
    r += u16_bytes(60 * (i % 3));
  }
  r += '\0';
  put_u16(r, kLengthPos, static_cast<long>(r.size()));
  return r;
}

// `line` with its north and east codes at bytes 12-15 and 20-23.
Bytes placed(Bytes line, double north, double east) {
  put(line, kLayouts[kLine].north_pos, encode_coordinate(north));
  put(line, kLayouts[kLine].east_pos, encode_coordinate(east));
  return line;
}

// The 24-byte ILS element: kind 62, byte 10 = 79, the frequency code of
// 109.50 at 11-12, east and north codes at 13-20, three times the heading
// at 21-22.
Bytes make_ils(double north, double east, int heading) {
  Bytes r(24, '\0');
  r[0] = 62;
  put(r, kLengthPos, u16_bytes(24));
  put(r, kRangePos, u16_bytes(40));
  r[9] = 79;
  put(r, 11, Bytes("\x50\x09", 2));
  put(r, 13, encode_coordinate(east));
  put(r, 17, encode_coordinate(north));
  put(r, 21, u16_bytes(3 * heading));
  return r;
}

// A navaid beacon: kind 5, byte 10 = 29 (a VOR), frequency 115.70.
Bytes make_beacon(double north, double east) {
  Bytes r = make_record(kNavaid, 5, 21, 60, north, east, 0, '\0');
  r[9] = 29;
  put(r, 11, Bytes("\x70\x15", 2));
  return r;
}

// The library object: a gates element of 40 bytes whose north, east and
// heading are placeholders, then the substitution list.
Bytes make_tower() {
  const long n = 42;  // offset of the substitution list
  Bytes object = make_record(kGates, 9, 40, 0, 16384.0, 16384.0, 0, '\0');
  put(object, 32, Bytes("TOWER", 5));
  Bytes file = u16_bytes(n) + object;
  auto entry = [&](char code, long target) { file += code; file += u16_bytes(target); };
  entry('N', 2 + 18 - 1);  // the object's bytes 18-21
  entry('E', 2 + 26 - 1);  // bytes 26-29
  entry('h', 2 + 38 - 1);  // bytes 38-39
  entry('r', 2 + 8 - 1);   // the range, bytes 8-9
  file += '\xff';
  return file;
}

Bytes make_example() {
  SceneryBuilder b;
  b.centre_north = 16500.25;
  b.centre_east = 16200.5;
  b.header_unread = Bytes("\x01\x00\x02\x00\x00\x00", 6);
  b.header_tail = Bytes("EXAMPLE", 7);
  b.add(kNavaid, make_beacon(16501.0, 16199.75));
  b.add(kNavaid, make_ils(16500.125, 16200.875, 270));
  b.add(kPolygon, make_area(kPolygon, 100, 16500.5, 16200.25, 5, 4));
  b.add(kPolygon, make_area(kPolygon, 250, 16499.75, 16201.0, 37, 5));
  b.add(kPolygon, make_area(kPolygon, 80, 16500.0, 16200.0, 12, 3));
  b.add(kRiver, make_area(kRiver, 300, 16502.0, 16198.5, 3, 6));
  b.add(kLine, placed(make_line({{0, 0}, {120, 40}, {240, 80}, {360, 120}}, 15), 16500.375, 16200.125));
  b.add(kLine, placed(make_line({{10, 10}, {10, 210}}, 9), 16499.875, 16200.75));
  b.add(6, make_record(6, 7, 60, 150, 16500.1875, 16200.6875, 0, '\x02'));
  b.add(kGates, make_record(kGates, 9, 58, 90, 16500.3125, 16200.4375, 0, '\x03'));
  b.add(9, make_record(9, 9, 64, 120, 16500.0625, 16200.5625, 0, '\x04'));
  return b.build();
}

bool write_file(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) std::fprintf(stderr, "vek_make_example: cannot write %s\n", path.c_str());
  return static_cast<bool>(out);
}

}  // namespace
}  // namespace vek

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: vek_make_example FOLDER\n");
    return 2;
  }
  const std::string folder = std::string(argv[1]) + "/";
  const bool ok = vek::write_file(folder + "EXAMPLE.BGL", vek::make_example()) &&
                  vek::write_file(folder + "TOWER.OBJ", vek::make_tower());
  return ok ? 0 : 1;
}
