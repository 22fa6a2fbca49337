// The colour programs: the run of instructions that VEK writes in place of
// the one colour instruction of a line, river or polygon element, so that
// the element shows a night, a dusk and a day colour. "line", "river",
// "poly" and "taxi" write them; a map reads the day colour back.
//
// Instructions (2-byte numbers little-endian; a distance counts from the
// instruction's first byte to the byte it leads to):
//   instruction   size  bytes
//   skip          3     11, distance
//   test          7     35, distance, 140, 2, value (4 night, 2 dusk):
//                       at that time on to the next instruction, else on
//                       by the distance
//   line colour   2     18, colour
//   area colour   5     37, 226, 2, colour, second byte
// The altered mark with its two "X" is a skip of 5 over the letters.
//
// Line colour program, 31 bytes:
//   pos  size  meaning
//   1    5     the altered mark and two "X"
//   6    7     test for night, distance 12 (the dusk test at 18)
//   13   2     night colour: 18, nite
//   15   3     skip to the end (distance 17)
//   18   7     test for dusk, distance 12 (the day colour at 30)
//   25   2     dusk colour: 18, dusk
//   27   3     skip to the end (distance 5)
//   30   2     day colour: 18, day
//
// Polygon colour program (rivers and polygons), 40 bytes:
//   pos  size  meaning
//   1    5     the altered mark and two "X"
//   6    7     test for night, distance 15 (the dusk test at 21)
//   13   5     night colour: 37, 226, 2, nite, 0
//   18   3     skip to the end (distance 23)
//   21   7     test for dusk, distance 15 (the day colour at 36)
//   28   5     dusk colour: 37, 226, 2, dusk, 0
//   33   3     skip to the end (distance 8)
//   36   5     day colour: 37, 226, 2, day, day (the day written twice)
#ifndef VEK_SCENERY_COLOUR_PROGRAM_H_
#define VEK_SCENERY_COLOUR_PROGRAM_H_

#include <array>
#include <cstddef>
#include <string_view>

#include "common/bytes.h"
#include "scenery/scenery_format.h"

namespace vek {

inline constexpr int kSkipInstruction = 11;
inline constexpr int kTestInstruction = 35;
inline constexpr std::string_view kTestWord{"\x8c\x02", 2};  // 652: the time of day
inline constexpr int kNightValue = 4;
inline constexpr int kDuskValue = 2;

// Where each instruction of a colour program stands (1-based within the
// program) and the form of its colour instructions.
struct ColourProgramLayout {
  long size;
  long night_test_pos;
  long night_pos;
  long night_skip_pos;
  long dusk_test_pos;
  long dusk_pos;
  long dusk_skip_pos;
  long day_pos;
  // The day colour written a second time here; 0: not.
  long day_again_pos;
  // A colour instruction: these bytes, the colour, zeros up to its size.
  std::string_view colour_opcode;
  long colour_size;
};

inline constexpr ColourProgramLayout kLineProgram = {
    .size = 31,
    .night_test_pos = 6,
    .night_pos = 13,
    .night_skip_pos = 15,
    .dusk_test_pos = 18,
    .dusk_pos = 25,
    .dusk_skip_pos = 27,
    .day_pos = 30,
    .day_again_pos = 0,
    .colour_opcode = {"\x12", 1},
    .colour_size = 2,
};

inline constexpr ColourProgramLayout kPolygonProgram = {
    .size = 40,
    .night_test_pos = 6,
    .night_pos = 13,
    .night_skip_pos = 18,
    .dusk_test_pos = 21,
    .dusk_pos = 28,
    .dusk_skip_pos = 33,
    .day_pos = 36,
    .day_again_pos = 40,
    .colour_opcode = {"\x25\xe2\x02", 3},
    .colour_size = 5,
};

// The sizes of a test and of a skip instruction.
inline constexpr long kTestSize = 5 + static_cast<long>(kTestWord.size());
inline constexpr long kSkipSize = 3;

// True when the instructions of `l` lie back to back after the altered
// mark, the day colour last: no instruction writes over another.
constexpr bool back_to_back(const ColourProgramLayout& l) {
  return l.night_test_pos == 1 + static_cast<long>(kAlteredMarkXX.size()) &&
         l.night_pos == l.night_test_pos + kTestSize &&
         l.night_skip_pos == l.night_pos + l.colour_size &&
         l.dusk_test_pos == l.night_skip_pos + kSkipSize &&
         l.dusk_pos == l.dusk_test_pos + kTestSize &&
         l.dusk_skip_pos == l.dusk_pos + l.colour_size &&
         l.day_pos == l.dusk_skip_pos + kSkipSize && l.day_pos + l.colour_size == l.size + 1 &&
         static_cast<long>(l.colour_opcode.size()) < l.colour_size;
}
static_assert(back_to_back(kLineProgram) && back_to_back(kPolygonProgram));

// A colour program's bytes, held without the heap.
struct ColourProgram {
  static constexpr size_t kCapacity = 40;
  std::array<char, kCapacity> bytes{};
  size_t size = 0;
  ByteView view() const { return ByteView(bytes.data(), size); }
};
static_assert(kLineProgram.size <= static_cast<long>(ColourProgram::kCapacity) &&
              kPolygonProgram.size <= static_cast<long>(ColourProgram::kCapacity));

// The program of `layout` with these colours, each written as its lower 8
// bits (the edits check them first).
ColourProgram colour_program(const ColourProgramLayout& layout, int day, int dusk, int nite);

// The day colour (MOD 16) of the program of `layout` that begins at `pos`
// of `record`: -1 unless its tests and colour instructions stand where the
// layout puts them and the record holds the day colour.
int programmed_day_colour(const ColourProgramLayout& layout, ByteView record, long pos);

}  // namespace vek
#endif  // VEK_SCENERY_COLOUR_PROGRAM_H_
