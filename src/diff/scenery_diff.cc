/*
 * Compares two listings from the coarse to the fine: the bytes outside the sections, the whole
 * files, the header, then the elements as pair_elements matches them. Equal files return before
 * any record is read, with the outside counts already filled in. Each unequal pair gives one
 * ElementDifference and one step in the counts of its type. The differences point into the two
 * listings and hold no copy of an element.
 */
#include "diff/scenery_diff.h"

namespace vek {
namespace {

std::vector<ElementKey> keys(const Listing& listing) {
  std::vector<ElementKey> keys;
  keys.reserve(listing.elements.size());
  for (const ListedElement& e : listing.elements) keys.push_back({e.type, e.number, e.record});
  return keys;
}

// The bytes of the file outside the header, the records and the end markers.
Bytes outside_bytes(const Listing& listing) {
  // One flag per byte of the file, at index p - 1 for the 1-based position p: cover(1, 3) sets
  // flags 0 to 2.
  std::vector<bool> inside(listing.file.size(), false);
  const auto cover = [&](long first, long count) {
    for (long p = first; p < first + count; ++p) inside[static_cast<size_t>(p - 1)] = true;
  };
  // The header length is held to the file's size, as `cover` indexes the flags without a bounds
  // check.
  cover(1, std::min(listing.header_length(), static_cast<long>(listing.file.size())));
  for (int type = 1; type <= kTypeCount; ++type) {
    const ScannedSection& section = listing.scan.sections[static_cast<size_t>(type)];
    // In an empty section the end marker stands at the section's start, otherwise right after the
    // last element.
    long end = section.start;
    for (const ScannedElement& e : section.elements) {
      cover(e.start, e.length);
      end = e.start + e.length;
    }
    cover(end, 1);  // the end marker, which the scan found within the file
  }
  Bytes outside;
  for (size_t i = 0; i < inside.size(); ++i) {
    if (!inside[i]) outside += listing.file[i];
  }
  return outside;
}

}  // namespace

SceneryDiff diff_sceneries(const Listing& before, const Listing& after) {
  SceneryDiff diff;
  const Bytes outside_before = outside_bytes(before), outside_after = outside_bytes(after);
  diff.outside = {static_cast<long>(outside_before.size()), static_cast<long>(outside_after.size()),
                  outside_before != outside_after};
  diff.same = before.file == after.file;
  if (diff.same) return diff;
  diff.header = compare_readings(read_header(before.file, before.header_length()), before.file,
                                 read_header(after.file, after.header_length()), after.file);
  const std::vector<ElementKey> before_keys = keys(before), after_keys = keys(after);
  for (const ElementPair& pair : pair_elements(before_keys, after_keys)) {
    if (pair.state == PairState::kSame) continue;
    // A negative index means that the pair has no element on that side; index 0 is a real element.
    ElementDifference d{
        pair.state,
        pair.before >= 0 ? &before.elements[static_cast<size_t>(pair.before)] : nullptr,
        pair.after >= 0 ? &after.elements[static_cast<size_t>(pair.after)] : nullptr,
        {}};
    TypeCounts& counts = diff.counts[static_cast<size_t>(d.either().type)];
    if (pair.state == PairState::kChanged) {
      // Both pointers are dereferenced here, so a changed pair must carry both indices. New and
      // gone elements keep empty `changes`.
      d.changes = compare_readings(read_record(d.before->type, d.before->record), d.before->record,
                                   read_record(d.after->type, d.after->record), d.after->record);
      ++counts.changed;
    } else if (pair.state == PairState::kNew) {
      ++counts.added;
    } else {
      ++counts.gone;
    }
    diff.elements.push_back(std::move(d));
  }
  return diff;
}

}  // namespace vek
