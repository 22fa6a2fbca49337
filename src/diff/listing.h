// A scenery file as --list and --diff read it: its header and where each
// element lies.
#ifndef VEK_DIFF_LISTING_H_
#define VEK_DIFF_LISTING_H_

#include <vector>

#include "common/bytes.h"
#include "scenery/scenery_scan.h"

namespace vek {

struct ListedElement {
  int type = 0, number = 0;
  long position = 0;  // 1-based position of its kind byte in the file
  ByteView record;    // its bytes: from the kind byte, its length long
  ByteView rest;      // from its kind byte to the end of the file, as the inventory reads it
};

struct Listing {
  ByteView file;
  ScannedScenery scan;                  // the total length, each section's start and elements
  std::vector<ListedElement> elements;  // type by type, each in number order
  long header_length() const { return scan.sections[1].start - 1; }
};

// Reads `file`, which must outlive the listing. A file too short for the
// header's fields ends early with kBadSourceRequest; a record
// that does not lie within the file is the fatal fault "Bad scenery file:
// ..." of a run.
Listing read_listing(ByteView file);

}  // namespace vek
#endif  // VEK_DIFF_LISTING_H_
