#include "workload.h"

#include <initializer_list>
#include <string>

#include "scenery/scenery_format.h"
#include "support/library_file.h"
#include "support/scenery_builder.h"

namespace vek::bench {
namespace {

constexpr int kElements = 1900;
constexpr int kIls = 12;

// One element of `type`, the i-th of the scenery: short records, so that
// 1,900 of them stay under 64 KiB with room for what the run adds.
Bytes element(int type, int i) {
  const double north = 16384.0 + (i % 97) / 8.0;
  const double east = 16384.0 - (i % 89) / 4.0;
  switch (type) {
    case kNavaid: {
      if (i / kTypeCount < kIls) {  // an ILS of 109.50
        Bytes ils = make_record(kNavaid, 3, 24, 20, north, east);
        ils[9] = 'O';
        ils[10] = '\x50';
        ils[11] = '\x09';
        put_u16(ils, 21, 270);
        return ils;
      }
      return make_record(kNavaid, 3, 20, i % 300, north, east);
    }
    case kPolygon:
    case kRiver: return make_area(type, i % 16, i % 300, 28);
    case kLine: return make_line({{i % 50, 0}, {30, 40 + i % 7}}, i % 16);
    case 6: return make_record(6, 8, 36, i % 300, north, east);
    case 9: return make_record(9, 9, 32, i % 300, north, east);
    default: return make_record(type, 6, 28, i % 300, north, east);
  }
}

void item(Bytes& file, const std::string& text) {
  file += text;
  file += "\r\n";
}

void items(Bytes& file, std::initializer_list<std::string> texts) {
  for (const std::string& t : texts) item(file, t);
}

}  // namespace

Workload make_workload(int rounds) {
  Workload w;
  SceneryBuilder b;
  b.centre_north = 16390.25;
  b.centre_east = 16380.5;
  int counts[kTypeCount + 1] = {};
  for (int i = 0; i < kElements; ++i) {
    const int type = 1 + i % kTypeCount;
    b.add(type, element(type, i));
    ++counts[type];
  }
  w.source = b.build();

  const Bytes object = make_record(kGates, 9, 40, 4, 16384.0, 16384.0);
  w.libraries.emplace_back("TOWER.OBJ", make_library(object, {{'N', 19}, {'E', 27}, {'h', 11}, {'s', 15}, {1, 13}}));

  Bytes& f = w.commands;
  items(f, {"diagnose", "input", "SRC.BGL", "output", "OUT1.BGL", "report"});
  // Colour programs: lines, polygons and rivers by number.
  for (int n = 1; n <= 60; ++n) {
    items(f, {"find", "number", std::to_string(n), "color", std::to_string(n % 16), "2", "3", "line"});
    ++w.stores;
  }
  for (int n = 1; n <= 60; ++n) {
    items(f, {"find", "number", std::to_string(n), "poly"});
    ++w.stores;
  }
  for (int n = 1; n <= 30; ++n) {
    items(f, {"find", "number", std::to_string(n), "river"});
    ++w.stores;
  }
  // Taxiways of other lines.
  items(f, {"dots", "6"});
  for (int n = 61; n <= 90; ++n) {
    items(f, {"find", "number", std::to_string(n), "taxi"});
    ++w.stores;
  }
  // Gates copies of the polygons of colour 5 that were not recoloured.
  items(f, {"patch", "5", "6"});
  // Polygon n is element 9(n - 1) + 1 of the scenery, of colour (that) % 16.
  for (int n = 1; n <= counts[kPolygon]; ++n) {
    if ((9 * (n - 1) + 1) % 16 == 5) w.stores += 2;  // the copy and the range
  }
  // Radio elements and beacons.
  for (int i = 0; i < 5; ++i) {
    items(f, {"freq", "121.50", "id", "VEK", "msg1", "HELLO", "atis", "freq", "118.30", "com",
              "freq", "113.40", "vor", "freq", "345", "ndb"});
    w.stores += 4;
  }
  // The ILS search, twice.
  items(f, {"guils", "109.50", "point", "109.50"});
  w.stores += 2 * kIls;
  // Library objects.
  for (int i = 0; i < 24; ++i) {
    items(f, {"north", std::to_string(16390 + i), "east", std::to_string(16380 - i), "heading",
              std::to_string(i * 15), "scale", "3", "custom", "1", "7", "library", "TOWER.OBJ"});
    ++w.stores;
  }
  item(f, "save");
  // Ranges of elements of every type, then two more saves.
  const int base = w.stores;
  const int ranges = 650 - base > 0 ? 650 - base : 0;
  auto setranges = [&](int count, int first) {
    for (int k = 0; k < count; ++k) {
      const int type = 1 + k % kTypeCount;
      const int number = 1 + (first + k / kTypeCount) % counts[type];
      items(f, {"setrange", std::to_string(type), std::to_string(number), std::to_string(k % 400)});
      ++w.stores;
    }
  };
  setranges(ranges / 2, 0);
  items(f, {"output", "OUT2.BGL", "save"});
  setranges(ranges - ranges / 2, 50);
  if (rounds > 1) setranges(w.stores * (rounds - 1), 100);
  items(f, {"output", "OUT3.BGL", "save", "end"});
  return w;
}

}  // namespace vek::bench
