/*
 * Builds and recognises colour programs from a layout that gives the position of each instruction.
 * Building fills a blank program with the mark, tests, skips and zero colours, then writes the
 * three colours over the zeros. Reading builds the same test bytes again and compares them with
 * the record, so writer and reader agree on every distance. Positions count from 1 and are lowered
 * by 1 to index bytes.
 */
#include "scenery/colour_program.h"

#include <algorithm>

#include "scenery/scenery_format.h"

namespace vek {
namespace {

// The test instruction: its opcode, the distance to skip when the test
// fails, the word it tests and the value it compares with.
void put_test(char* at, long distance, int value) {
  at[0] = to_byte(kTestInstruction);
  at[1] = to_byte(static_cast<int>(distance & 0xFF));
  at[2] = to_byte(static_cast<int>((distance >> 8) & 0xFF));
  kTestWord.copy(at + 3, kTestWord.size());
  at[3 + kTestWord.size()] = to_byte(value & 0xFF);
  at[4 + kTestWord.size()] = to_byte((value >> 8) & 0xFF);
}

using TestBytes = std::array<char, kTestSize>;

TestBytes test(long distance, int value) {
  TestBytes text;
  put_test(text.data(), distance, value);
  return text;
}

ByteView view(const TestBytes& text) { return ByteView(text.data(), text.size()); }

void put_skip(char* at, long distance) {
  at[0] = to_byte(kSkipInstruction);
  at[1] = to_byte(static_cast<int>(distance & 0xFF));
  at[2] = to_byte(static_cast<int>((distance >> 8) & 0xFF));
}

// A colour instruction: the layout's opcode, the colour, zeros after.
void put_colour(char* at, const ColourProgramLayout& layout, int value) {
  const size_t opcode = layout.colour_opcode.copy(at, layout.colour_opcode.size());
  at[opcode] = to_byte(value);
  // Clears the rest of the instruction, so a polygon colour ends in a zero byte until a second day
  // colour replaces it.
  std::fill(at + opcode + 1, at + layout.colour_size, '\0');
}

// Whether `bytes` stand at `pos` of `record`, wholly within it.
bool holds(ByteView record, long pos, ByteView bytes) {
  // The bounds come first, since `substr` throws past the end and shortens a piece that overruns
  // it. In a record of 31 bytes, two bytes fit at 30 but not at 31.
  if (pos < 1 || pos - 1 + static_cast<long>(bytes.size()) > static_cast<long>(record.size())) {
    return false;
  }
  return record.substr(static_cast<size_t>(pos - 1), bytes.size()) == bytes;
}

}  // namespace

namespace {

// The program of `l` with every colour 0.
ColourProgram blank_program(const ColourProgramLayout& l) {
  ColourProgram out;
  out.size = static_cast<size_t>(l.size);
  char* const first = out.bytes.data();
  const auto at = [first](long pos) { return first + (pos - 1); };
  kAlteredMarkXX.copy(first, kAlteredMarkXX.size());
  // A failed night test leads to the dusk test: 18 - 6 gives 12 in the line program.
  put_test(at(l.night_test_pos), l.dusk_test_pos - l.night_test_pos, kNightValue);
  put_colour(at(l.night_pos), l, 0);
  // The skip leads to the byte just after the program: 31 + 1 - 15 gives 17 for a line.
  put_skip(at(l.night_skip_pos), l.size + 1 - l.night_skip_pos);
  put_test(at(l.dusk_test_pos), l.day_pos - l.dusk_test_pos, kDuskValue);
  put_colour(at(l.dusk_pos), l, 0);
  put_skip(at(l.dusk_skip_pos), l.size + 1 - l.dusk_skip_pos);
  put_colour(at(l.day_pos), l, 0);
  return out;
}

// Writes the colours into `program`, a blank program of `l`.
void put_colours(ColourProgram& program, const ColourProgramLayout& l, int day, int dusk,
                 int nite) {
  const auto colour_at = [&](long instruction_pos) -> char& {
    // The colour follows the opcode: the night colour at 13 has index 12 + 1 for a line and 12 + 3
    // for a polygon.
    return program.bytes[static_cast<size_t>(instruction_pos - 1) + l.colour_opcode.size()];
  };
  colour_at(l.night_pos) = to_byte(nite);
  colour_at(l.dusk_pos) = to_byte(dusk);
  colour_at(l.day_pos) = to_byte(day);
  if (l.day_again_pos > 0) program.bytes[static_cast<size_t>(l.day_again_pos - 1)] = to_byte(day);
}

}  // namespace

ColourProgram colour_program(const ColourProgramLayout& l, int day, int dusk, int nite) {
  // The blank programs of the two layouts are made once.
  static const ColourProgram line = blank_program(kLineProgram);
  static const ColourProgram polygon = blank_program(kPolygonProgram);
  // Layouts are told apart by address, so an equal copy of one is built afresh, with the same
  // bytes. The blanks are copied, and the colours go only into the copy.
  ColourProgram out = &l == &kLineProgram      ? line
                      : &l == &kPolygonProgram ? polygon
                                               : blank_program(l);
  put_colours(out, l, day, dusk, nite);
  return out;
}

int programmed_day_colour(const ColourProgramLayout& l, ByteView record, long pos) {
  const long base = pos - 1;
  const bool night = holds(record, base + l.night_test_pos,
                           view(test(l.dusk_test_pos - l.night_test_pos, kNightValue))) &&
                     holds(record, base + l.night_pos, l.colour_opcode);
  const bool dusk =
      holds(record, base + l.dusk_test_pos, view(test(l.day_pos - l.dusk_test_pos, kDuskValue))) &&
      holds(record, base + l.dusk_pos, l.colour_opcode);
  // `holds` vouches for the opcode alone, so the colour byte after it needs its own check against
  // the record's end.
  const long day_colour = base + l.day_pos + static_cast<long>(l.colour_opcode.size());
  if (!night || !dusk || !holds(record, base + l.day_pos, l.colour_opcode) ||
      day_colour > static_cast<long>(record.size())) {
    return -1;
  }
  // The remainder brings the byte into 0..15, apart from the -1 above: 19 gives 3.
  return byte_at(record, day_colour) % 16;
}

}  // namespace vek
