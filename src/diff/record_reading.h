// A record, or the header, as the diff reads it: its fields in the terms
// of the inventory line and of VEK's edits, and the parts its bytes fall
// in, so that two records of different shapes can be laid side by side.
#ifndef VEK_DIFF_RECORD_READING_H_
#define VEK_DIFF_RECORD_READING_H_

#include <string>
#include <vector>

#include "common/bytes.h"

namespace vek {

// Where a field stands among the fields of a reading: the order of the
// lines, and what pairs a field of one reading with the other's.
enum class FieldRank {
  // The header.
  kTotalLength,
  kSectionOffset,  // + type - 1
  kCentreEast = kSectionOffset + 9,
  kCentreNorth,
  // An element.
  kKind,
  kLength,
  kRange,
  kNorth,
  kEast,
  kMark,
  kColourInstruction,
  kColourProgram,
  kDayColour,
  kDuskColour,
  kNightColour,
  kPoints,
  kDottedLines,
  kDotCounts,
  // A radio station, a beacon or an ILS.
  kStation,
  kFrequency,
  kHeading,
  kRwyNe,
  kRwySe,
  kRwySw,
  kRwyNw,
  kMessage1,
  kIdentifier,
  kMessage2,
  kMessage3,
  kMessages,
  kRadioBlockLength,
  kRadioBlock,
};

// A run of positions, 1-based, both included.
struct Span {
  long first, last;
};

struct FieldReading {
  FieldRank rank;
  std::string name;         // "range", "day colour"
  std::vector<Span> spans;  // the bytes it covers
  std::string text;         // as a line shows it: "4 (Orange)"
  std::string json;         // the value as JSON: 4
  std::string raw_json;     // the raw field beside it as JSON (the colour byte), or ""
  // A mark or an instruction that is there or not, read as true where it
  // is and false where it is missing: it has no text, and it is the same
  // in two readings when its bytes outside the other fields are. Any other
  // field is the same when its text and its bytes are.
  bool flag = false;
};

// A run of the record's bytes with a role: the head that every edit keeps,
// the colour instruction, the tail behind it. The parts of two readings
// with the same key are compared byte by byte from their starts.
struct PartReading {
  std::string key;
  long first = 0, last = -1;
};

struct Reading {
  std::vector<PartReading> parts;    // in the order of the record, covering it
  std::vector<FieldReading> fields;  // in the order of their rank, a rank at most once
};

// The header: the first `header_length` bytes of `file` (the header's
// fields are read even where the first section starts earlier).
Reading read_header(ByteView file, long header_length);

// An element of `type` whose bytes are `record`, its length long; a field
// that does not lie within the record is not read.
Reading read_record(int type, ByteView record);

// "4 (Orange)" for a colour 0..15, else the number alone.
std::string colour_text(int colour);

}  // namespace vek
#endif  // VEK_DIFF_RECORD_READING_H_
