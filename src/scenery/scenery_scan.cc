#include "scenery/scenery_scan.h"

#include <string>

#include "common/fault.h"
#include "common/padded_number.h"

namespace vek {
namespace {

[[noreturn]] void bad_scenery(int type, int number, long position, const std::string& what) {
  raise_fatal(bad_scenery_text(bad_element(number, type,
                                           std::string(kLayouts[static_cast<size_t>(type)].class_name),
                                           hex_offset(position - 1), what)));
}

void scan_section(ByteView source, int type, ScannedSection& section, ScanObserver* observer) {
  const long size = static_cast<long>(source.size());
  const long colour_pos = kLayouts[static_cast<size_t>(type)].colour_pos;
  long pos = section.start;
  int n = 0;
  for (;;) {
    const ByteView record = pos >= 1 && pos <= size ? source.substr(static_cast<size_t>(pos - 1)) : ByteView();
    if (pos <= size && byte_at(record, kKindPos) == kEndMarker) break;
    ++n;
    if (pos > size) bad_scenery(type, n, pos, kNoEndMarker);
    const int length = get_s16(record, kLengthPos);
    if (length < 1) bad_scenery(type, n, pos, record_length(length));
    if (pos + length - 1 > size) bad_scenery(type, n, pos, kRecordRunsPastEnd);
    section.elements.push_back(
        {pos, length, get_s16(record, kRangePos), colour_pos > 0 ? byte_at(record, colour_pos) % 16 : -1});
    if (observer != nullptr) observer->element(type, n, pos, record);
    pos += length;
  }
  if (observer != nullptr) observer->section_end(type, n);
}

}  // namespace

ScannedScenery scan_scenery(ByteView source, ScanObserver* observer) {
  ScannedScenery scan;
  scan.total_length = get_u16(source, kTotalLengthPos);
  for (int type = 1; type <= kTypeCount; ++type) {
    scan.sections[static_cast<size_t>(type)].start = get_u16(source, section_offset_pos(type)) + 1;
  }
  for (int type = 1; type <= kTypeCount; ++type) {
    scan_section(source, type, scan.sections[static_cast<size_t>(type)], observer);
  }
  return scan;
}

}  // namespace vek
