/*
 * Renders a listing either as text, through the line functions of the inventory, or as JSON,
 * through one JsonWriter handed down from the whole object to the single element. Both take the
 * centre from the file's bytes and the elements from the listing. The text walks the sections and
 * picks the elements by a running index, so listing.elements must hold them in section order; the
 * JSON walks that list directly.
 */
#include "diff/scenery_list.h"

#include "common/line_writer.h"
#include "diff/navaid_reading.h"
#include "diff/record_reading.h"
#include "common/padded_number.h"
#include "scenery/element_reading.h"
#include "scenery/encodings.h"
#include "scenery/inventory.h"
#include "scenery/scenery_format.h"

namespace vek {
namespace {

// A writer of the inventory's lines into `text`.
LineWriter text_writer(std::string& text) {
  // The writer keeps a reference to `text`, so the string must outlive it.
  return LineWriter([&text](std::string_view part) { text.append(part); }, 0, "\n");
}

// The type number itself is the index into kLayouts, with no shift by one.
std::string_view class_name(int type) { return kLayouts[static_cast<size_t>(type)].class_name; }

// Writes the coordinate twice: decoded with four decimals under `name`, and as the undecoded
// number under `name` with "_code" added.
void write_coordinate(JsonWriter& json, std::string_view name, ByteView code) {
  json.key(name).literal(four_decimals_json(decode_coordinate(code)));
  json.key(std::string(name) + "_code").number(get_s32(code, 1));
}

// The station's fields by name ("frequency": "118.30", "frequency_raw":
// [48, 24]), or null where the element is none.
void write_station_json(JsonWriter& json, const ListedElement& e) {
  json.key("station");
  if (e.type != kNavaid) {
    json.null();
    return;
  }
  const Reading reading = read_record(e.type, e.record);
  // The object is opened only at the first station field, so a navaid without one gets null and
  // not an empty object. `any` also tells whether there is an object to close.
  bool any = false;
  for (const FieldReading& f : reading.fields) {
    if (!is_station_field(f)) continue;
    if (!any) json.begin_object(true);
    any = true;
    // Blanks become underscores: a field named "a b" gives the key "a_b", and "a_b_raw" if it has
    // a raw form.
    std::string key = f.name;
    for (char& c : key) {
      if (c == ' ') c = '_';
    }
    json.key(key).literal(f.json);
    if (!f.raw_json.empty()) json.key(key + "_raw").literal(f.raw_json);
  }
  if (any) {
    json.end_object();
  } else {
    json.null();
  }
}

}  // namespace

std::string station_line(const ListedElement& element) {
  if (element.type != kNavaid) return "";
  return station_text(read_record(element.type, element.record));
}

std::string inventory_line(const ListedElement& element) {
  std::string line;
  LineWriter out = text_writer(line);
  write_element_lines(out, element.type, element.number, element.position, element.rest, false);
  // At least one ended line must have been written, as pop_back on an empty string is undefined.
  line.pop_back();  // the line feed
  return line;
}

void write_element_json(JsonWriter& json, const ListedElement& e) {
  const TypeLayout& layout = kLayouts[static_cast<size_t>(e.type)];
  const bool altered = shown_as_altered(e.rest);
  json.begin_object(true);
  json.key("type").number(e.type).key("class").string(class_name(e.type));
  json.key("number").number(e.number);
  // Positions count from 1 and offsets from 0: an element at position 101 has offset 100.
  json.key("offset")
      .number(e.position - 1)
      .key("length")
      .number(static_cast<long>(e.record.size()));
  json.key("range").number(get_s16(e.rest, kRangePos));
  json.key("altered").boolean(altered);
  // An altered element's inventory line shows none of these.
  if (altered) {
    // The keys are written even without values, so altered and unaltered elements have the same
    // set of keys.
    json.key("north").null().key("north_code").null().key("east").null().key("east_code").null();
  } else {
    write_coordinate(json, "north", bytes_at(e.rest, layout.north_pos, kCodeLength));
    write_coordinate(json, "east", bytes_at(e.rest, layout.east_pos, kCodeLength));
  }
  // Positions count from 1, so a colour_pos of 0 marks a type that has no colour byte.
  if (altered || layout.colour_pos == 0) {
    json.key("colour").null().key("colour_byte").null();
  } else {
    // The colour is the remainder by 16, while colour_byte keeps the whole value: a byte of 47
    // gives colour 15 and colour_byte 47.
    const int byte = byte_at(e.rest, layout.colour_pos);
    json.key("colour").number(byte % 16).key("colour_byte").number(byte);
  }
  write_station_json(json, e);
  json.end_object();
}

std::string list_text(const Listing& listing) {
  std::string text;
  LineWriter out = text_writer(text);
  // The summary functions write to a console as well as to the report. This console drops what it
  // gets, so only the report's side reaches `text`.
  LineWriter console([](std::string_view) {}, 0, "\n");
  // East is passed before north here, the reverse of the order in the JSON.
  write_centre_lines(out, decode_coordinate(bytes_at(listing.file, kCentreEastPos, kCodeLength)),
                     decode_coordinate(bytes_at(listing.file, kCentreNorthPos, kCodeLength)));
  out.end_line().end_line();
  // `next` runs on across the types while `i` starts again in each: after 3 elements of type 1,
  // the first of type 2 is listing.elements[3].
  size_t next = 0;
  long total = 0;
  for (int type = 1; type <= kTypeCount; ++type) {
    const auto& elements = listing.scan.sections[static_cast<size_t>(type)].elements;
    for (size_t i = 0; i < elements.size(); ++i) {
      const ListedElement& e = listing.elements[next++];
      write_element_lines(out, type, e.number, e.position, e.rest, false);
      const std::string station = station_line(e);
      if (!station.empty()) out.line(std::string(kStationLinePrefix) + station);
    }
    write_type_summary(console, out, class_name_field(type), static_cast<int>(elements.size()));
    total += static_cast<long>(elements.size());
  }
  write_total(console, out, total);
  return text;
}

std::string list_json(const Listing& listing, std::string_view name) {
  JsonWriter json;
  json.begin_object();
  json.key("format").string("vek-list/2");
  json.key("file").string(name);
  json.key("header").begin_object();
  json.key("total_length").number(listing.scan.total_length);
  json.key("length").number(listing.header_length());
  json.key("centre").begin_object(true);
  write_coordinate(json, "north", bytes_at(listing.file, kCentreNorthPos, kCodeLength));
  write_coordinate(json, "east", bytes_at(listing.file, kCentreEastPos, kCodeLength));
  json.end_object();
  json.key("sections").begin_array();
  for (int type = 1; type <= kTypeCount; ++type) {
    const ScannedSection& section = listing.scan.sections[static_cast<size_t>(type)];
    json.begin_object(true);
    json.key("type").number(type).key("class").string(class_name(type));
    // An empty section is listed too, with count 0 and the offset of its end marker.
    json.key("offset").number(section.start - 1);
    json.key("count").number(static_cast<long>(section.elements.size()));
    json.end_object();
  }
  json.end_array();
  json.end_object();
  json.key("elements").begin_array();
  for (const ListedElement& e : listing.elements) write_element_json(json, e);
  json.end_array();
  // This total is the size of the element list, while the text adds up the sections; they agree as
  // long as both hold the same elements.
  json.key("total").number(static_cast<long>(listing.elements.size()));
  json.end_object();
  return json.text();
}

}  // namespace vek
