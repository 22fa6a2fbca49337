#include "create/library.h"

#include <string>

#include "host/channels.h"
#include "common/fault.h"
#include "common/padded_number.h"
#include "common/rounding.h"
#include "scenery/encodings.h"
#include "scenery/scenery_format.h"

namespace vek {
namespace {

constexpr int kEndOfList = 255;
constexpr int kEntryLength = 3;
constexpr long kElementOffset = 2;
constexpr int kDefaultType = 8;
constexpr int kLastByteCustom = 10;
constexpr int kLastWordCustom = 20;
// A custom value from 0.4 to 0.6, both counted in, is not set.
constexpr float kUnsetLow = 0.4f;
constexpr float kUnsetHigh = 0.6f;
// The object lies before its list offset, a 16-bit value, and has to fit
// a scenery of 65,535 bytes; a file as long as a whole scenery leaves its
// list room for more than ten thousand entries. A longer file is refused
// unread.
constexpr size_t kMaxFileLength = 65535;

// The value a placeholder writes; `skipped` when it leaves the file's bytes.
struct Placeholder {
  bool skipped = false;
  bool known = true;
  Bytes value;
};

Placeholder custom_value(const Placement& s, int code) {
  const float v = s.custom_values[static_cast<size_t>(code)];
  if (v >= kUnsetLow && v <= kUnsetHigh) return {true, true, {}};
  const int rounded = nearest16(static_cast<double>(v));
  if (code <= kLastByteCustom) return {false, true, Bytes(1, to_byte(checked_byte(rounded)))};
  return {false, true, u16_bytes(rounded)};
}

Placeholder placeholder(const Placement& s, int code) {
  if (code >= 1 && code <= kLastWordCustom) return custom_value(s, code);
  switch (code) {
    case 'N': return {false, true, s.north_code};
    case 'n': return {false, true, high_half(s.north_code)};
    case 'E': return {false, true, s.east_code};
    case 'e': return {false, true, high_half(s.east_code)};
    case 'A': return {false, true, s.a_code};
    case 'a': return {false, true, high_half(s.a_code)};
    case 'r': return {false, true, u16_bytes(s.size)};
    case 's': return {s.scale == -1, true, u16_bytes(s.scale)};
    case 'h': return {false, true, s.heading_code};
    case 'p': return {false, true, s.pitch_code};
    case 'b': return {false, true, s.bank_code};
    case 'x': return {false, true, s.x_code};
    case 'y': return {false, true, s.y_code};
    case 'z': return {false, true, s.z_code};
    default: return {false, false, {}};
  }
}

[[noreturn]] void bad_file(const std::string& path, const std::string& what) {
  raise_fatal(bad_library_text(path, what));
}

}  // namespace

ElementOutcome add_library_object(ElementStore& store, const Placement& s, Channels& files,
                                  const std::string& path, LineWriter& report) {
  const int type = s.object_type >= 1 && s.object_type <= kTypeCount ? s.object_type : kDefaultType;
  // A missing file reads as empty; it is never created.
  Bytes file;
  if (!files.read_kept(path, file, kMaxFileLength) || file.empty()) {
    raise_stop(missing_library_text(path), path);
  }
  if (file.size() > kMaxFileLength) {
    bad_file(path, library_too_long(static_cast<long>(kMaxFileLength)));
  }

  const long size = static_cast<long>(file.size());
  const long n = get_s16(file, 1);
  if (size < 2 || n < 0 || n >= size) bad_file(path, kListOffsetOutside);
  Bytes copy = file.substr(0, static_cast<size_t>(n) + 1);

  for (long entry = n;; entry += kEntryLength) {
    if (entry >= size) bad_file(path, kListRunsOut);
    const int code = byte_at(file, entry + 1);
    if (code == kEndOfList) break;
    if (entry + 2 >= size) bad_file(path, kListRunsOut);
    const long target = get_s16(file, entry + 2);

    const Placeholder p = placeholder(s, code);
    if (!p.known) {
      raise_stop(unknown_placeholder_text(padded_number(code)));
    }
    if (p.skipped) continue;
    if (target < 0 || target > n) bad_file(path, kTargetOutside);
    // Writes stop at offset n: the copy never grows.
    for (size_t i = 0; i < p.value.size(); ++i) {
      const long at = target + static_cast<long>(i);
      if (at <= n) copy[static_cast<size_t>(at)] = p.value[i];
    }
  }

  // The element drops the list offset field and the byte at offset n.
  const ByteView element =
      n > kElementOffset
          ? ByteView(copy).substr(kElementOffset, static_cast<size_t>(n - kElementOffset))
          : ByteView();
  const int number = store.add(type, element);
  number_item(report.item(" Executed: " + path + " as element type"), type).item("  #");
  number_item(report, number).end_line();
  return added_element(type, number);
}

}  // namespace vek
