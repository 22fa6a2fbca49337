#include "scenery/colour_program.h"

#include "scenery/scenery_format.h"

namespace vek {
namespace {

// The test instruction: its opcode, the distance to skip when the test
// fails, the word it tests and the value it compares with.
constexpr size_t kTestSize = 5 + kTestWord.size();

void put_test(char* at, long distance, int value) {
  at[0] = to_byte(kTestInstruction);
  at[1] = to_byte(static_cast<int>(distance & 0xFF));
  at[2] = to_byte(static_cast<int>((distance >> 8) & 0xFF));
  kTestWord.copy(at + 3, kTestWord.size());
  at[3 + kTestWord.size()] = to_byte(value & 0xFF);
  at[4 + kTestWord.size()] = to_byte((value >> 8) & 0xFF);
}

Bytes test(long distance, int value) {
  char text[kTestSize];
  put_test(text, distance, value);
  return Bytes(text, kTestSize);
}

Bytes skip(long distance) {
  const char text[3] = {to_byte(kSkipInstruction), to_byte(static_cast<int>(distance & 0xFF)),
                        to_byte(static_cast<int>((distance >> 8) & 0xFF))};
  return Bytes(text, sizeof text);
}

Bytes colour(const ColourProgramLayout& layout, int value) {
  Bytes out(layout.colour_opcode);
  out += to_byte(value);
  out.resize(static_cast<size_t>(layout.colour_size), '\0');
  return out;
}

// Whether `bytes` stand at `pos` of `record`, wholly within it.
bool holds(ByteView record, long pos, ByteView bytes) {
  if (pos < 1 || pos - 1 + static_cast<long>(bytes.size()) > static_cast<long>(record.size())) {
    return false;
  }
  return record.substr(static_cast<size_t>(pos - 1), bytes.size()) == bytes;
}

}  // namespace

Bytes colour_program(const ColourProgramLayout& l, int day, int dusk, int nite) {
  Bytes out(static_cast<size_t>(l.size), '\0');
  put_bytes(out, 1, kAlteredMarkXX);
  put_bytes(out, l.night_test_pos, test(l.dusk_test_pos - l.night_test_pos, kNightValue));
  put_bytes(out, l.night_pos, colour(l, nite));
  put_bytes(out, l.night_skip_pos, skip(l.size + 1 - l.night_skip_pos));
  put_bytes(out, l.dusk_test_pos, test(l.day_pos - l.dusk_test_pos, kDuskValue));
  put_bytes(out, l.dusk_pos, colour(l, dusk));
  put_bytes(out, l.dusk_skip_pos, skip(l.size + 1 - l.dusk_skip_pos));
  put_bytes(out, l.day_pos, colour(l, day));
  if (l.day_again_pos > 0) put_bytes(out, l.day_again_pos, Bytes(1, to_byte(day)));
  return out;
}

int programmed_day_colour(const ColourProgramLayout& l, ByteView record, long pos) {
  const long base = pos - 1;
  const bool night = holds(record, base + l.night_test_pos,
                           test(l.dusk_test_pos - l.night_test_pos, kNightValue)) &&
                     holds(record, base + l.night_pos, l.colour_opcode);
  const bool dusk =
      holds(record, base + l.dusk_test_pos, test(l.day_pos - l.dusk_test_pos, kDuskValue)) &&
      holds(record, base + l.dusk_pos, l.colour_opcode);
  const long day_colour = base + l.day_pos + static_cast<long>(l.colour_opcode.size());
  if (!night || !dusk || !holds(record, base + l.day_pos, l.colour_opcode) ||
      day_colour > static_cast<long>(record.size())) {
    return -1;
  }
  return byte_at(record, day_colour) % 16;
}

}  // namespace vek
