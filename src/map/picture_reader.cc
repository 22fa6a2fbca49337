#include "map/picture_reader.h"

#include <utility>

#include "common/fault.h"
#include "common/line_writer.h"
#include "scenery/colour_program.h"
#include "scenery/element_reading.h"
#include "scenery/encodings.h"
#include "scenery/inventory.h"
#include "scenery/record_layouts.h"
#include "scenery/scenery_scan.h"

namespace vek {
namespace {

// The day colour of the colour program that VEK writes in place of the
// colour instruction of a line, river or polygon; -1 when the record holds
// none.
int programmed_day_colour(int type, ByteView record) {
  if (type == kLine) {
    return programmed_day_colour(kLineProgram, record, line_element::kColourInstructionPos);
  }
  if (type == kPolygon || type == kRiver) {
    return programmed_day_colour(kPolygonProgram, record, polygon_element::kColourInstructionPos);
  }
  return -1;
}

// `record` runs from the element's kind byte to the end of the file, so
// that fields past a short record take the bytes that follow it.
MapElement read_element(int type, int number, ByteView record) {
  const TypeLayout& own = kLayouts[static_cast<size_t>(type)];
  MapElement e;
  e.type = type;
  e.number = number;
  e.record = Bytes(record.substr(0, static_cast<size_t>(get_s16(record, kLengthPos))));
  e.range = get_s16(record, kRangePos);
  // The map marks what the inventory shows as altered.
  e.altered = shown_as_altered(record);
  const PlaceValues place = place_values(element_place(type, e.altered), record);
  e.north = place.north;
  e.east = place.east;
  if (own.colour_pos > 0) {
    e.colour = e.altered ? programmed_day_colour(type, e.record) : byte_at(record, own.colour_pos) % 16;
  }
  LineWriter line([&](std::string_view text) { e.inventory.append(text); }, 0, "");
  write_element_lines(line, type, number, 0, record, false);
  return e;
}

class PictureScan : public ScanObserver {
 public:
  explicit PictureScan(SceneryPicture& picture) : picture_(picture) {}
  void element(int type, int number, long, ByteView record) override {
    picture_.elements.push_back(read_element(type, number, record));
  }
  void section_end(int, int) override {}

 private:
  SceneryPicture& picture_;
};

}  // namespace

SceneryPicture read_picture(std::string name, ByteView file) {
  // A run refuses sources under 50 bytes; the map draws any file that
  // holds the header's fields, an empty scenery of 43 bytes too.
  if (static_cast<long>(file.size()) < kHeaderFieldsLength) {
    raise_early_end(kBadSourceRequest);
  }
  SceneryPicture picture;
  picture.name = std::move(name);
  picture.centre_east = decode_coordinate(bytes_at(file, kCentreEastPos, kCodeLength));
  picture.centre_north = decode_coordinate(bytes_at(file, kCentreNorthPos, kCodeLength));
  PictureScan scan(picture);
  scan_scenery(file, &scan);
  return picture;
}

}  // namespace vek
