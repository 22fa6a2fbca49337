/*
 * Makes the inputs of a whole run so that they fit one another: a scenery, a library object, and
 * command text that names them as SRC.BGL and OBJ.LIB. The scenery's records carry values that the
 * commands ask for, such as colour 4 and the frequency 109.50, so a change to one of the three may
 * need a change to another.
 */
#include "support/sample_scenery.h"

#include "scenery/scenery_format.h"
#include "support/scenery_builder.h"

namespace vek {

Bytes sample_scenery() {
  SceneryBuilder b;
  b.centre_east = 16400.5;
  b.centre_north = 16380.25;
  // An ILS of 109.50 (code 0x50 0x09) with heading value 270 (90 degrees).
  Bytes ils = make_record(kNavaid, 3, 24, 20, 16390.0, 16410.0);
  // Indexes count from 0 and put_u16 positions from 1, so this is byte 10, and the heading fills
  // bytes 21 and 22.
  ils[9] = 'O';
  ils[10] = '\x50';
  ils[11] = '\x09';
  put_u16(ils, 21, 270);
  b.add(kNavaid, make_record(kNavaid, 3, 30, 10, 16385.0, 16405.0)).add(kNavaid, ils);
  b.add(kPolygon, make_record(kPolygon, 7, 40, 5, 16390.25, 16380.0, 1))
      .add(kPolygon, make_record(kPolygon, 7, 36, 8, 16391.0, 16381.0, 4))
      .add(kPolygon, make_record(kPolygon, 7, 44, 5, 16392.0, 16382.0, 0x21));
  b.add(kRiver, make_record(kRiver, 7, 32, 5, 16393.0, 16383.0, 1))
      .add(kRiver, make_record(kRiver, 7, 30, 9, 16394.0, 16384.0, 4));
  b.add(4, make_record(4, 6, 30, 3, 16395.0, 16385.0));
  b.add(kLine, make_line({{0, 0}, {30, 40}, {50, 60}}, 1))
      .add(kLine, make_line({{10, 10}, {20, 20}, {35, 5}, {40, 40}}, 4));
  b.add(6, make_record(6, 8, 60, 2, 16396.0, 16386.0));
  b.add(7, make_record(7, 8, 62, 2, 16397.0, 16387.0));
  b.add(kGates, make_record(kGates, 9, 60, 1, 16398.0, 16388.0));
  b.add(9, make_record(9, 9, 60, 1, 16000, 17000));
  return b.build();
}

Bytes sample_library_object() {
  const Bytes object = make_record(kGates, 9, 40, 4, 16384.0, 16384.0);
  // The list follows the 2-byte offset and the 40-byte object, so its offset is 42.
  const int n = 2 + static_cast<int>(object.size());
  Bytes file = u16_bytes(n) + object;
  auto entry = [&](char code, int target) { file += code; file += u16_bytes(target); };
  // Targets count from 0 in the file, where the object starts at 2: its byte 18 lies at 2 + 17 =
  // 19, written here as 1 + 18.
  entry('N', 1 + 18);  // the gates element's north code at its position 18
  entry('E', 1 + 26);
  entry('h', 1 + 10);
  entry('s', 1 + 14);
  entry('\x01', 1 + 12);
  file += '\xff';
  return file;
}

Bytes every_command_file(bool save_twice) {
  Bytes f =
      "diagnose\r\n"
      "input\r\nSRC.BGL\r\n"
      "output\r\nOUT.BGL\r\n"
      "report\r\n"
      "find\r\nnumber\r\n1\r\n"
      "color\r\n1\r\n2\r\n3\r\n"
      "poly\r\n"
      "river\r\n"
      "line\r\n"
      "find\r\ncolor\r\n4\r\n"
      "dots\r\n6\r\n"
      "taxi\r\n"
      "patch\r\n1\r\n2\r\n"
      "setrange\r\n2\r\n1\r\n0\r\n"
      "freq\r\n121.50\r\n"
      "id\r\nVEK\r\n"
      "msg1\r\nHELLO\r\n"
      "atis\r\n"
      "com\r\n"
      "atc\r\n"
      "vor\r\n"
      "ndb\r\n"
      "guils\r\n109.50\r\n"
      "point\r\n109.50\r\n"
      "center\r\n"
      "north\r\n16390\r\n"
      "east\r\n16400\r\n"
      "heading\r\n45\r\n"
      "scale\r\n3\r\n"
      "custom\r\n1\r\n7\r\n"
      "type\r\n8\r\n"
      "library\r\nOBJ.LIB\r\n"
      "lib\r\nOBJ.LIB\r\n"
      "save\r\n";
  if (save_twice) {
    f += "setrange\r\n9\r\n1\r\n77\r\n"
         "library\r\nOBJ.LIB\r\n"
         "save\r\n";
  }
  // "end" stays last, as write_samples.cc puts its extra "report" before the last "end" it finds.
  return f + "end\r\n";
}

}  // namespace vek
