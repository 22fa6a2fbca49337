// Two readings of a record (or of the header) side by side: the fields
// that differ, and the bytes that differ outside every field.
#ifndef VEK_DIFF_RECORD_COMPARE_H_
#define VEK_DIFF_RECORD_COMPARE_H_

#include <optional>
#include <vector>

#include "common/bytes.h"
#include "diff/record_reading.h"

namespace vek {

// A field that differs; a field only one reading holds has the other side
// empty.
struct FieldChange {
  std::optional<FieldReading> before, after;
  const FieldReading& either() const { return after ? *after : *before; }
};

struct ByteRun {
  long first, last;  // 1-based positions, both included
};

struct RecordChanges {
  std::vector<FieldChange> fields;  // in the order of their rank
  std::vector<ByteRun> changed;     // positions in the later record
  std::vector<ByteRun> added;       // in the later record
  std::vector<ByteRun> removed;     // in the earlier record
  bool empty() const {
    return fields.empty() && changed.empty() && added.empty() && removed.empty();
  }
};

// The parts of the same key are laid side by side from their starts; a
// part only one record holds is added or removed, apart from the bytes of
// its fields.
RecordChanges compare_readings(const Reading& before, ByteView before_bytes, const Reading& after,
                               ByteView after_bytes);

}  // namespace vek
#endif  // VEK_DIFF_RECORD_COMPARE_H_
