// The action commands as the command language gives them: their argument
// items read as numbers and rounded, and the operation each calls.
#include <gtest/gtest.h>

#include "common/bytes.h"
#include "scenery/scenery_format.h"
#include "support/command_sceneries.h"
#include "support/demo_run.h"
#include "support/scenery_builder.h"

namespace vek {
namespace {

// The same change is made to the builder and by the command, and the whole files must agree, so a
// byte changed elsewhere fails too. Elements count from 1 in the command and from 0 in index.
// Halves round to the even number: 2.5 gives 2 and 3.5 gives 4. An element number of 0 or past the
// last changes nothing and is no fault.
TEST(SetRange, WritesTheRangeOfOneElement) {
  struct Case {
    std::vector<std::string> args;
    int type, index, range;  // index -1: nothing changes
  } cases[] = {
      {{"2", "2", "300"}, kPolygon, 1, 300}, {{"2", "1", "-1"}, kPolygon, 0, -1},
      {{"9", "1", "2.5"}, 9, 0, 2},          {{"5.4", "1", "3.5"}, kLine, 0, 4},
      {{"2", "0", "1"}, kPolygon, -1, 0},    {{"2", "4", "1"}, kPolygon, -1, 0},
      {{"4", "1", "1"}, 4, -1, 0},
  };
  for (const Case& c : cases) {
    SceneryBuilder b = patch_source();
    DemoRun r = run_edit(b.build(), {"setrange", c.args[0], c.args[1], c.args[2]});
    ASSERT_EQ(ExitStatus::kNormal, r.status) << r.console.text;
    if (c.index >= 0) {
      Bytes& e = b.sections[static_cast<size_t>(c.type)][static_cast<size_t>(c.index)];
      e = with_range(e, c.range);
    }
    EXPECT_EQ(b.build(), r.output()) << c.args[0] << " " << c.args[1] << " " << c.args[2];
    EXPECT_TRUE(r.edit_lines().empty());
  }
  // "setrange 2 2 300" writes 44, 1.
  DemoRun r = run_edit(patch_source().build(), {"setrange", "2", "2", "300"});
  const Bytes& out = r.output();
  // The 40 steps over the first polygon to the second.
  const long second = get_u16(out, section_offset_pos(kPolygon)) + 1 + 40;
  EXPECT_EQ(Bytes("\x2c\x01", 2), bytes_at(out, second + kRangePos - 1, 2));
}

// The first polygon's range is set to 0 before the search for range 6, yet "poly" still changes it
// along with the second: the search goes by the range the scenery was loaded with, not by the one
// just written.
TEST(SetRange, PolySelectsByTheLoadedRange) {
  SceneryBuilder b = patch_source();
  DemoRun r = run_edit(
      b.build(), {"setrange", "2", "1", "0", "find", "range", "6", "color", "0", "0", "0", "poly"});
  ASSERT_EQ(ExitStatus::kNormal, r.status) << r.console.text;
  auto program = polygon_program_bytes(3, 6, 2);  // day 3 and its dusk and night colours
  for (size_t i : {0u, 1u}) {
    Bytes& p = b.sections[kPolygon][i];
    const int colour = i == 0 ? 3 : 5;
    // Bytes 23 to 27 give way to the longer colour program, and the rest of the element from byte
    // 28 on follows it. The length field must then be set to the new size, 75.
    Bytes changed =
        p.substr(0, 23) + (i == 0 ? program : polygon_program_bytes(colour, 10, 0)) + p.substr(28);
    put_u16(changed, kLengthPos, 75);
    // The edit by "setrange" is kept beside the one by "poly", and only the first polygon had it.
    if (i == 0) put_u16(changed, kRangePos, 0);
    p = changed;
  }
  EXPECT_EQ(b.build(), r.output());
}

// A type outside the table is a fault, unlike an element number that does not exist, which is
// passed over.
TEST(SetRange, FaultsEndTheRunWithoutOutput) {
  struct Case {
    std::vector<std::string> args;
    std::string fault;
  } cases[] = {
      {{"10", "1", "1"}, "Subscript out of range"},
      {{"0", "1", "1"}, "Subscript out of range"},
      {{"2", "1", "40000"}, "Overflow"},
  };
  for (const Case& c : cases) {
    DemoRun r = run_edit(patch_source().build(), {"setrange", c.args[0], c.args[1], c.args[2]});
    EXPECT_EQ(ExitStatus::kFault, r.status);
    // The line feed in front makes sure the fault begins a line of its own.
    EXPECT_NE(std::string::npos, r.console.text.find("\n" + c.fault + " in item"))
        << r.console.text;
    EXPECT_FALSE(r.saved());
  }
}

TEST(Patch, ItsColoursAreRoundedToTheNearest) {
  const Bytes source = patch_source().build();
  DemoRun rounded = run_edit(source, {"patch", "3.4", "10.5"});
  DemoRun whole = run_edit(source, {"patch", "3", "10"});
  ASSERT_EQ(ExitStatus::kNormal, rounded.status) << rounded.console.text;
  // Without this, two runs that both left the source as it was would pass. 10.5 rounds to the even
  // 10.
  EXPECT_NE(source, rounded.output());
  EXPECT_EQ(whole.output(), rounded.output());
}

}  // namespace
}  // namespace vek
