// The element records by kind, as VEK reads and writes them beyond the
// fields that every record has (scenery_format.h). Positions are 1-based
// from the record's kind byte; 2-byte values are little-endian.
#ifndef VEK_SCENERY_RECORD_LAYOUTS_H_
#define VEK_SCENERY_RECORD_LAYOUTS_H_

#include <string_view>

#include "scenery/colour_program.h"
#include "scenery/scenery_format.h"

namespace vek {

// Line element (type 5), as "line" and "taxi" read it:
//   pos  size  meaning
//   1    23    the head: kept by every edit, bytes 2-3 rewritten
//   24   2     colour instruction: 18, colour (the type's colour byte, 25)
//   26   1     not read
//   27   4     first point: x, y (16-bit each)
//   31   1     not read
//   32   4     second point
//   36   1     65 ("A") while another point follows, 5 bytes on
//   37   ...   further points, each 4 bytes and the byte that says more
// "line" puts the line colour program in place of bytes 24-25 and so needs
// them; "taxi" needs the first two points whole.
namespace line_element {
inline constexpr long kColourInstructionPos = 24;
inline constexpr long kColourInstructionSize = 2;
inline constexpr long kFirstPointPos = 27;
inline constexpr long kSecondPointPos = 32;
inline constexpr long kPointSize = 4;
inline constexpr long kPointStep = 5;
inline constexpr int kMorePoints = 65;  // "A", in the byte after a point
inline constexpr long kColourMinimum = kColourInstructionPos + kColourInstructionSize - 1;
inline constexpr long kTaxiwayMinimum = kSecondPointPos + kPointSize - 1;
}  // namespace line_element

// Polygon and river elements (types 2 and 3), as "poly", "river" and
// "patch" read them:
//   pos  size  meaning
//   1    23    the head: kept by every edit, bytes 2-3 rewritten
//   24   5     colour instruction: 37, 226, 2, colour, second byte (the
//              type's colour byte, 27)
// "poly" and "river" put the polygon colour program in place of bytes
// 24-28, and "patch" copies them: both need the instruction whole.
namespace polygon_element {
inline constexpr long kColourInstructionPos = 24;
inline constexpr long kColourInstructionSize = 5;
inline constexpr long kMinimum = kColourInstructionPos + kColourInstructionSize - 1;
}  // namespace polygon_element

// Gates copy of a polygon, made by "patch" (type 8), from a polygon of
// length L:
//   pos  size  meaning
//   1    23    the polygon's bytes 1-23; bytes 2-3 its length field plus 5
//   24   5     the altered mark and two "X"
//   29   L-23  the polygon's bytes from 24, its colour byte (here 32)
//              replaced by the new colour
// The copy is the polygon with kAlteredMarkXX put in at kAlteredMarkPos.

// Taxiway element (type 5), made by "taxi" from a line element:
//   pos  size  meaning
//   1    23    the line element's head; bytes 2-3 the new length
//   24   31    the line colour program (colour_program.h)
//   55   14    a dotted-line instruction per segment, in point order
// Its length is 54 + 14 × (points − 1).
//
// Dotted-line instruction, one segment:
//   pos  size  meaning
//   1    1     42
//   2    2     x of the start point, as stored
//   4    2     0, 0
//   6    2     y of the start point, as stored
//   8    2     x of the end point
//   10   2     0, 0
//   12   2     y of the end point
//   14   1     dot count, 2..255
namespace dotted_line {
inline constexpr int kOpcode = 42;
inline constexpr long kSize = 14;
inline constexpr long kStartXPos = 2;
inline constexpr long kStartYPos = 6;
inline constexpr long kEndXPos = 8;
inline constexpr long kEndYPos = 12;
inline constexpr long kCountPos = 14;
}  // namespace dotted_line

// The head of the navaid elements VEK makes, radio stations and beacons:
//   pos  size  meaning
//   1    1     kind 62
//   2    2     length
//   4    2     north: bytes 3-4 of the north code, its whole part - 16384
//   6    2     east: bytes 3-4 of the east code
//   8    2     range: the "size" setting
namespace radio_head {
inline constexpr int kKind = 62;
inline constexpr long kNorthPos = 4;
inline constexpr long kEastPos = 6;
}  // namespace radio_head

// Radio station ("atis", "com", "atc"), type 1; R is the length of the
// radio block, from byte 29 to the end:
//   pos  size  meaning
//   1    9     the radio head
//   10   3     a skip of 14 over the blanks: 11, 14, 0
//   13   11    blanks
//   24   5     the altered mark and two "X"
//   29   1     30: the radio block begins
//   30   2     R
//   32   2     frequency: low byte, high byte
//   34   4     rwyne, rwyse, rwysw, rwynw, a byte each
//   38   4     30, 55, 82, 60
//   42   ...   message 1 and a blank; "atis": 133, id, 130, 128, 139, 137,
//              132, 138, 136, 134; message 2 and a blank; "atis": 135, 140;
//              message 3 and a blank; 0
namespace radio_element {
inline constexpr long kSkipPos = 10;
inline constexpr long kBlanksPos = 13;
inline constexpr long kBlockPos = 29;
inline constexpr long kBlockLengthPos = 30;
inline constexpr long kFrequencyPos = 32;
inline constexpr long kRunwaysPos = 34;
inline constexpr long kSignaturePos = 38;
inline constexpr long kMessagesPos = 42;
inline constexpr int kBlockStart = 30;
inline constexpr std::string_view kSignature{"\x1e\x37\x52\x3c", 4};  // 30, 55, 82, 60
inline constexpr std::string_view kAtisAfterId{"\x82\x80\x8b\x89\x84\x8a\x88\x86", 8};
}  // namespace radio_element

// Navaid element (type 1) read as a beacon or an ILS; VEK's beacons
// ("vor", "ndb") and the ILS that "guils" and "point" look for:
//   pos  size  meaning
//   1    9     the radio head (a beacon); kind, length, range (an ILS)
//   10   1     navaid kind (byte 10): 29 "vor", 5 "ndb", 79 ("O") an ILS
//   11   2     frequency: low byte, high byte
//   13   4     east code (the navaid's east); a beacon: 0, 0, bytes 3-4
//   17   4     north code (the navaid's north); a beacon: 0, 0, bytes 3-4
//   21   2     an ILS: its heading × 3, signed
//   23   2     an ILS: not read
// A beacon is 20 bytes long, an ILS 24.
namespace navaid_element {
inline constexpr long kFrequencyPos = 11;
inline constexpr long kBeaconLength = 20;
inline constexpr long kIlsLength = 24;
inline constexpr long kIlsHeadingPos = 21;
inline constexpr int kVorKind = 29;
inline constexpr int kNdbKind = 5;
inline constexpr int kIlsKind = 79;
}  // namespace navaid_element

}  // namespace vek
#endif  // VEK_SCENERY_RECORD_LAYOUTS_H_
