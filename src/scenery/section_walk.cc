/*
 * Steps through one section by the length each record states, checking a record before the visitor
 * sees it, until the end marker or a fault ends the walk.
 */
#include "scenery/section_walk.h"

#include <string>

#include "common/fault.h"
#include "common/padded_number.h"
#include "scenery/scenery_format.h"

namespace vek {
namespace {

[[noreturn]] void bad_scenery(int type, int number, long position, const std::string& what) {
  raise_fatal("Bad scenery file: element " + std::to_string(number) + " of type " +
              std::to_string(type) + " (" +
              std::string(kLayouts[static_cast<size_t>(type)].class_name) + ") at offset " +
              hex_offset(position - 1) + " " + what);
}

}  // namespace

long walk_section(ByteView source, int type, long start, const SectionVisitor& visit) {
  const long size = static_cast<long>(source.size());
  const long window_size = kLayouts[static_cast<size_t>(type)].window;
  long pos = start;
  int n = 0;
  for (;;) {
    const Bytes window = bytes_at(source, pos, window_size);
    if (pos <= size && byte_at(window, kKindPos) == kEndMarker) return pos;
    ++n;
    if (pos > size) bad_scenery(type, n, pos, "lies at the end of the file: the section has no end marker");
    const int length = get_s16(window, kLengthPos);
    // A length of 0 would keep the loop at this record, and a negative one would send it back.
    if (length < 1) bad_scenery(type, n, pos, "has length " + std::to_string(length));
    // A record of 10 bytes at position 41 ends at 50: it fits a file of 50 bytes, not one of 49.
    if (pos + length - 1 > size) bad_scenery(type, n, pos, "runs past the end of the file");
    visit(n, pos, window);
    pos += length;
  }
}

}  // namespace vek
