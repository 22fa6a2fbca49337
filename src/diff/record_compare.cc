#include "diff/record_compare.h"

#include <algorithm>
#include <string>

namespace vek {
namespace {

// Which positions of a record its fields cover.
class Coverage {
 public:
  Coverage(const Reading& reading, size_t size) : covered_(size + 1, false) {
    for (const FieldReading& f : reading.fields) {
      for (const Span& span : f.spans) {
        for (long p = span.first; p <= span.last; ++p) covered_[static_cast<size_t>(p)] = true;
      }
    }
  }
  bool operator[](long pos) const { return covered_[static_cast<size_t>(pos)]; }

 private:
  std::vector<bool> covered_;
};

bool in_value_field(const Reading& reading, long pos) {
  for (const FieldReading& f : reading.fields) {
    if (f.flag) continue;
    for (const Span& span : f.spans) {
      if (pos >= span.first && pos <= span.last) return true;
    }
  }
  return false;
}

// The bytes of a flag field that no value field covers.
Bytes own_bytes(const FieldReading& flag, const Reading& reading, ByteView bytes) {
  Bytes own;
  for (const Span& span : flag.spans) {
    for (long p = span.first; p <= span.last; ++p) {
      if (!in_value_field(reading, p)) own += bytes[static_cast<size_t>(p - 1)];
    }
  }
  return own;
}

bool same_field(const FieldReading& a, const Reading& ra, ByteView ba, const FieldReading& b,
                const Reading& rb, ByteView bb) {
  if (a.flag != b.flag) return false;
  if (a.flag) return own_bytes(a, ra, ba) == own_bytes(b, rb, bb);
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

}  // namespace

RecordChanges compare_readings(const Reading& before, ByteView before_bytes, const Reading& after,
                               ByteView after_bytes) {
  RecordChanges changes;
  // Both lists are in rank order, a rank at most once in each.
  size_t i = 0, j = 0;
  while (i < before.fields.size() || j < after.fields.size()) {
    const FieldReading* b = i < before.fields.size() ? &before.fields[i] : nullptr;
    const FieldReading* a = j < after.fields.size() ? &after.fields[j] : nullptr;
    if (a != nullptr && b != nullptr && a->rank == b->rank) {
      if (!same_field(*b, before, before_bytes, *a, after, after_bytes))
        changes.fields.push_back({*b, *a});
      ++i, ++j;
    } else if (a == nullptr || (b != nullptr && b->rank < a->rank)) {
      changes.fields.push_back({*b, std::nullopt});
      ++i;
    } else {
      changes.fields.push_back({std::nullopt, *a});
      ++j;
    }
  }

  const Coverage before_fields(before, before_bytes.size());
  const Coverage after_fields(after, after_bytes.size());
  const auto byte = [](ByteView bytes, long pos) { return bytes[static_cast<size_t>(pos - 1)]; };
  for (const PartReading& part : after.parts) {
    const PartReading* earlier = find_part(before, part.key);
    long shared = 0;
    if (earlier != nullptr) {
      shared = std::min(part.last - part.first, earlier->last - earlier->first) + 1;
      for (long k = 0; k < shared; ++k) {
        const long pa = part.first + k, pb = earlier->first + k;
        if (!after_fields[pa] && !before_fields[pb] &&
            byte(after_bytes, pa) != byte(before_bytes, pb)) {
          add_position(changes.changed, pa);
        }
      }
    }
    for (long pa = part.first + shared; pa <= part.last; ++pa) {
      if (!after_fields[pa]) add_position(changes.added, pa);
    }
  }
  for (const PartReading& part : before.parts) {
    const PartReading* later = find_part(after, part.key);
    const long shared =
        later == nullptr ? 0 : std::min(part.last - part.first, later->last - later->first) + 1;
    for (long pb = part.first + shared; pb <= part.last; ++pb) {
      if (!before_fields[pb]) add_position(changes.removed, pb);
    }
  }
  return changes;
}

}  // namespace vek
