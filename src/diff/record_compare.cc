#include "diff/record_compare.h"

#include <algorithm>
#include <string>

namespace vek {
namespace {

// A record with its reading: which of its positions the fields cover, and
// which the fields of a value (not the marks and instructions).
class Covered {
 public:
  Covered(const Reading& reading, ByteView bytes)
      : bytes_(bytes), any_(bytes.size() + 1), value_(bytes.size() + 1) {
    for (const FieldReading& f : reading.fields) {
      for (const Span& span : f.spans) {
        for (long p = span.first; p <= span.last; ++p) {
          any_[static_cast<size_t>(p)] = true;
          if (!f.flag) value_[static_cast<size_t>(p)] = true;
        }
      }
    }
  }
  char byte(long pos) const { return bytes_[static_cast<size_t>(pos - 1)]; }
  bool operator[](long pos) const { return any_[static_cast<size_t>(pos)]; }

  // The bytes of a flag field that no value field covers.
  Bytes own_bytes(const FieldReading& flag) const {
    Bytes own;
    for (const Span& span : flag.spans) {
      for (long p = span.first; p <= span.last; ++p) {
        if (!value_[static_cast<size_t>(p)]) own += byte(p);
      }
    }
    return own;
  }

 private:
  ByteView bytes_;
  std::vector<bool> any_, value_;
};

bool same_field(const FieldReading& a, const Covered& ca, const FieldReading& b,
                const Covered& cb) {
  if (a.flag != b.flag) return false;
  if (a.flag) return ca.own_bytes(a) == cb.own_bytes(b);
  return a.text == b.text && a.raw_json == b.raw_json;
}

void add_position(std::vector<ByteRun>& runs, long pos) {
  if (!runs.empty() && runs.back().last + 1 == pos) {
    runs.back().last = pos;
  } else {
    runs.push_back({pos, pos});
  }
}

const PartReading* find_part(const Reading& reading, const std::string& key) {
  for (const PartReading& p : reading.parts) {
    if (p.key == key) return &p;
  }
  return nullptr;
}

// The last position that the parts of `reading` cover.
long parts_end(const Reading& reading) {
  long end = 0;
  for (const PartReading& p : reading.parts) end = std::max(end, p.last);
  return end;
}

// The fields that differ. Both readings list their fields in rank order, a
// rank at most once in each.
std::vector<FieldChange> compare_fields(const Reading& before, const Covered& earlier,
                                        const Reading& after, const Covered& later) {
  std::vector<FieldChange> fields;
  size_t i = 0, j = 0;
  while (i < before.fields.size() || j < after.fields.size()) {
    const FieldReading* b = i < before.fields.size() ? &before.fields[i] : nullptr;
    const FieldReading* a = j < after.fields.size() ? &after.fields[j] : nullptr;
    if (a != nullptr && b != nullptr && a->rank == b->rank) {
      if (!same_field(*b, earlier, *a, later)) fields.push_back({*b, *a});
      ++i, ++j;
    } else if (a == nullptr || (b != nullptr && b->rank < a->rank)) {
      fields.push_back({*b, std::nullopt});
      ++i;
    } else {
      fields.push_back({std::nullopt, *a});
      ++j;
    }
  }
  return fields;
}

// Two records of the same length keep their bytes in place, whatever a
// changed byte makes of the parts (a point that ends the line sooner):
// each byte is compared with the one at its position, apart from those
// that a field covers in both.
std::vector<ByteRun> changed_in_place(const Covered& earlier, const Covered& later, long end) {
  std::vector<ByteRun> changed;
  for (long p = 1; p <= end; ++p) {
    if (later.byte(p) != earlier.byte(p) && !(later[p] && earlier[p])) add_position(changed, p);
  }
  return changed;
}

// Records of different lengths: the parts of the same key side by side
// from their starts; what a part holds beyond the other record's part of
// its key (all of it when there is none) is added or removed, apart from
// the bytes of its fields.
RecordChanges compare_parts(const Reading& before, const Covered& earlier, const Reading& after,
                            const Covered& later) {
  RecordChanges changes;
  for (const PartReading& part : after.parts) {
    const PartReading* same_key = find_part(before, part.key);
    long shared = 0;
    if (same_key != nullptr) {
      shared = std::min(part.last - part.first, same_key->last - same_key->first) + 1;
      for (long k = 0; k < shared; ++k) {
        const long pa = part.first + k, pb = same_key->first + k;
        if (!later[pa] && !earlier[pb] && later.byte(pa) != earlier.byte(pb)) {
          add_position(changes.changed, pa);
        }
      }
    }
    for (long pa = part.first + shared; pa <= part.last; ++pa) {
      if (!later[pa]) add_position(changes.added, pa);
    }
  }
  for (const PartReading& part : before.parts) {
    const PartReading* same_key = find_part(after, part.key);
    const long shared =
        same_key == nullptr
            ? 0
            : std::min(part.last - part.first, same_key->last - same_key->first) + 1;
    for (long pb = part.first + shared; pb <= part.last; ++pb) {
      if (!earlier[pb]) add_position(changes.removed, pb);
    }
  }
  return changes;
}

}  // namespace

RecordChanges compare_readings(const Reading& before, ByteView before_bytes, const Reading& after,
                               ByteView after_bytes) {
  const Covered earlier(before, before_bytes), later(after, after_bytes);
  RecordChanges changes;
  const long end = parts_end(after);
  if (end == parts_end(before)) {
    changes.changed = changed_in_place(earlier, later, end);
  } else {
    changes = compare_parts(before, earlier, after, later);
  }
  changes.fields = compare_fields(before, earlier, after, later);
  return changes;
}

}  // namespace vek
