/*
 * Turns the bytes of a scenery into a list of element positions for each section type, checking on
 * the way that the records lie within the file. walk_scenery keeps the first fault as text instead
 * of raising it, so that its result can be held and used later; tell_walk replays such a result to
 * an observer. scan_scenery joins the two and raises the fault last, once the observer has heard
 * of the elements before it.
 */
#include "scenery/scenery_scan.h"

#include <string>

#include "common/fault.h"
#include "common/padded_number.h"

namespace vek {
namespace {

std::string bad_scenery(int type, int number, long position, const std::string& what) {
  return bad_scenery_text(bad_element(number, type,
                                      std::string(kLayouts[static_cast<size_t>(type)].class_name),
                                      hex_offset(position - 1), what));
}

// How many records lie within the file from `pos` to the end marker or
// to the first that does not.
size_t records_from(ByteView source, long pos) {
  const long size = static_cast<long>(source.size());
  size_t count = 0;
  while (pos >= 1 && pos <= size) {
    const ByteView record = source.substr(static_cast<size_t>(pos - 1));
    const int length = get_s16(record, kLengthPos);
    // These are the stopping rules of walk_section, so the count equals the elements it will add.
    // A length of 0 must end the loop, or pos would never move on.
    if (byte_at(record, kKindPos) == kEndMarker || length < 1 || pos + length - 1 > size) break;
    ++count;
    pos += length;
  }
  return count;
}

// The elements of section `type` into `section`; the fault text of the
// first record that does not lie within the file, or none. (The list is
// made at its size at once: its pages are touched once.)
std::string walk_section(ByteView source, int type, ScannedSection& section) {
  const long size = static_cast<long>(source.size());
  const long colour_pos = kLayouts[static_cast<size_t>(type)].colour_pos;
  long pos = section.start;
  int n = 0;
  section.elements.reserve(records_from(source, pos));
  for (;;) {
    const ByteView record = pos >= 1 && pos <= size ? source.substr(static_cast<size_t>(pos - 1)) : ByteView();
    if (pos <= size && byte_at(record, kKindPos) == kEndMarker) break;
    ++n;
    if (pos > size) return bad_scenery(type, n, pos, kNoEndMarker);
    const int length = get_s16(record, kLengthPos);
    if (length < 1) return bad_scenery(type, n, pos, record_length(length));
    if (pos + length - 1 > size) return bad_scenery(type, n, pos, kRecordRunsPastEnd);
    // The record view runs to the end of the file, so a colour byte past a short record is read
    // from the bytes after it. A colour byte of 20 is kept as 4.
    section.elements.push_back(
        {pos, length, static_cast<std::int16_t>(get_s16(record, kRangePos)),
         static_cast<std::int8_t>(colour_pos > 0 ? byte_at(record, colour_pos) % 16 : -1)});
    pos += length;
  }
  return {};
}

}  // namespace

SceneryWalk walk_scenery(ByteView source) {
  SceneryWalk walk;
  ScannedScenery& scan = walk.scan;
  scan.total_length = get_u16(source, kTotalLengthPos);
  for (int type = 1; type <= kTypeCount; ++type) {
    // The header holds offsets from 0: offset 60 becomes position 61.
    scan.sections[static_cast<size_t>(type)].start = get_u16(source, section_offset_pos(type)) + 1;
  }
  for (int type = 1; type <= kTypeCount && walk.sound(); ++type) {
    walk.fault = walk_section(source, type, scan.sections[static_cast<size_t>(type)]);
    if (!walk.sound()) walk.faulty_type = type;
  }
  return walk;
}

void tell_walk(ByteView source, const SceneryWalk& walk, ScanObserver& observer) {
  for (int type = 1; type <= kTypeCount; ++type) {
    int n = 0;
    for (const ScannedElement& element : walk.scan.sections[static_cast<size_t>(type)].elements) {
      observer.element(type, ++n, element.start, source.substr(static_cast<size_t>(element.start - 1)));
    }
    // In a sound walk faulty_type is 0, which no type equals; otherwise the faulty section gets no
    // section_end.
    if (type == walk.faulty_type) return;
    observer.section_end(type, n);
  }
}

ScannedScenery scan_scenery(ByteView source, ScanObserver* observer) {
  SceneryWalk walk = walk_scenery(source);
  if (observer != nullptr) tell_walk(source, walk, *observer);
  if (!walk.sound()) raise_fatal(std::move(walk.fault));
  return std::move(walk.scan);
}

}  // namespace vek
