// The scenery file: its header, its sections and the fields that every
// element record has. The records of each kind, the colour programs and
// the records VEK makes are laid out in record_layouts.h and
// colour_program.h; no other place knows an offset or a length.
//
// Header (positions are 1-based):
//   pos    size  meaning
//   1      2     total length of the scenery, little-endian (read unsigned)
//   3      6     not interpreted, copied through
//   2t+7   2     offset of the section of element type t (t = 1..9)
//   27     4     centre east, coordinate code
//   31     4     centre north, coordinate code
//   35     ...   not interpreted, up to the section of type 1
//
// Sections: types 1..9 in order, back to back, each a run of element
// records closed by one end marker byte (121, "y").
//
// Element record (positions from its kind byte):
//   pos    size  meaning
//   1      1     kind (never 121)
//   2      2     length of the whole record, signed little-endian
//   8      2     range, signed
//   10     1     byte 10 (the kind of a navaid)
//   24     3     the altered mark 11, 5, 0 in an element altered by VEK
//   24     1     byte 24 (shown by "diagnose")
//   per type: north code, east code, colour byte (table below); a field
//   past the record's end takes the bytes that follow it in the file
#ifndef VEK_SCENERY_SCENERY_FORMAT_H_
#define VEK_SCENERY_SCENERY_FORMAT_H_

#include <array>
#include <string>
#include <string_view>

namespace vek {

inline constexpr int kTypeCount = 9;
inline constexpr int kEndMarker = 121;
inline constexpr long kMinSourceLength = 50;
// The header's total length is 16 bits: no scenery holds more bytes.
inline constexpr long kMaxSceneryLength = 65535;

inline constexpr long kTotalLengthPos = 1;
inline constexpr long section_offset_pos(int type) { return 2L * type + 7; }
inline constexpr long kCentreEastPos = 27;
inline constexpr long kCentreNorthPos = 31;
inline constexpr long kCodeLength = 4;
// A file shorter than the header's fields holds no scenery.
inline constexpr long kHeaderFieldsLength = kCentreNorthPos + kCodeLength - 1;

inline constexpr long kKindPos = 1;
inline constexpr long kLengthPos = 2;
inline constexpr long kRangePos = 8;
inline constexpr long kByte10Pos = 10;
inline constexpr long kAlteredMarkPos = 24;
inline constexpr std::string_view kAlteredMark{"\x0b\x05\x00", 3};
// Bytes 1-23, which every edit keeps: all that lies before the altered mark.
inline constexpr long kKeptHeadLength = kAlteredMarkPos - 1;
// The altered mark followed by two "X": a skip over the two letters.
inline constexpr std::string_view kAlteredMarkXX{"\x0b\x05\x00XX", 5};

struct TypeLayout {
  std::string_view class_name;
  long north_pos;
  long east_pos;
  long colour_pos;  // 0: the type has no colour byte
};

// Index 1..9 is the element type.
inline constexpr std::array<TypeLayout, kTypeCount + 1> kLayouts = {{
    {"", 0, 0, 0},
    {"navaid", 17, 13, 0},
    {"polygon", 12, 20, 27},
    {"river", 12, 20, 27},
    {"road", 12, 20, 0},
    {"line", 12, 20, 25},
    {"runway", 25, 33, 0},
    {"mountain", 18, 26, 0},
    {"gates", 18, 26, 0},
    {"building", 20, 28, 0},
}};

// The class name of `type` in the 12 characters of the class table's name
// field, blank-filled.
inline std::string class_name_field(int type) {
  std::string name(kLayouts[static_cast<size_t>(type)].class_name);
  name.resize(12, ' ');
  return name;
}

// The element types, by their class names.
inline constexpr int kNavaid = 1, kPolygon = 2, kRiver = 3, kRoad = 4, kLine = 5, kRunway = 6,
                     kMountain = 7, kGates = 8, kBuilding = 9;

}  // namespace vek
#endif  // VEK_SCENERY_SCENERY_FORMAT_H_
