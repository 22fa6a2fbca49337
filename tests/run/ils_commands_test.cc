// "guils" and "point" in a run: the centre and heading taken over by the
// objects and radio elements after them, and the faults as a run shows
// them.
#include <gtest/gtest.h>

#include <initializer_list>

#include "scenery/encodings.h"
#include "support/bytes_of.h"
#include "support/command_sceneries.h"
#include "support/demo_run.h"
#include "support/library_file.h"
#include "support/scenery_builder.h"

namespace vek {
namespace {

// Navaids 2 and 4 are ILS of 109.05; 1 has the right bytes but 25 bytes,
// 3 is a 24-byte ILS of 109.50.
SceneryBuilder source() {
  SceneryBuilder b;
  b.centre_north = 16390.25;  // high half 06 00
  b.centre_east = 16380.5;    // high half FC FF
  b.add(1, make_ils(5, 9, 16000, 16001, 300, 3, 25));
  b.add(1, make_ils(5, 9, 16100.5, 16200.5, 300, 9));
  b.add(1, make_ils(0x50, 9, 16300, 16301, 810, 8));
  b.add(1, make_ils(5, 9, 16370.25, 16400.5, 810, 7));  // high halves F2 FF and 10 00
  b.add(8, make_record(8, 9, 60, 1, 16384, 16384));
  return b;
}

// An object whose bytes 5-6 take the heading code and 7-8, 9-10 the high
// halves of the north and east codes.
const Bytes kObject = bytes_of({9, 10, 0, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0});

Bytes com_element(int north_lo, int north_hi, int east_lo, int east_hi) {
  return bytes_of({62, 45, 0, north_lo, north_hi, east_lo, east_hi, 128, 0, 11, 14, 0}) +
         Bytes(11, ' ') +
         bytes_of({11, 5, 0, 'X', 'X', 30, 17, 0, 0, 0, 0, 0, 0, 0, 30, 55, 82, 60}) + "   " +
         bytes_of({0});
}

struct HeadingCase {
  const char* fsnorth;
  int code;
};

TEST(FindIls, TheLastMatchGivesCentreAndHeadingAndEveryMatchRangeZero) {
  for (const HeadingCase& c : {HeadingCase{"0", 192}, HeadingCase{"10", 184}}) {
    SCOPED_TRACE(c.fsnorth);
    DemoRun run;
    run.files.files["H.OBJ"] = make_library(kObject, {{'h', 5}, {'n', 7}, {'e', 9}});
    std::vector<std::string> items = load_items(run.files, source().build());
    for (const char* item :
         {"fsnorth", c.fsnorth, "guils", "109.5", "library", "H.OBJ", "com", "save"}) {
      items.push_back(item);
    }
    run.run(items);
    ASSERT_EQ(ExitStatus::kNormal, run.status) << run.console.text;

    SceneryBuilder expected = source();
    auto& navaids = expected.sections[1];
    navaids[1] = with_range(navaids[1], 0);
    navaids[3] = with_range(navaids[3], 0);
    navaids.push_back(com_element(0x10, 0, 0xF2, 0xFF));
    expected.add(8, bytes_of({9, 10, 0, 0, c.code, 0x10, 0, 0xF2, 0xFF, 0}));
    EXPECT_EQ(expected.build(), run.output());
    EXPECT_EQ((std::vector<std::string>{" ILS found", " Executed: H.OBJ as element type 8   # 2 "}),
              run.edit_lines());
  }
}

TEST(FindIls, NoMatchChangesNothing) {
  DemoRun run;
  std::vector<std::string> items = load_items(run.files, source().build());
  for (const char* item : {"point", "110.10", "com", "save"}) items.push_back(item);
  run.run(items);
  ASSERT_EQ(ExitStatus::kNormal, run.status) << run.console.text;
  SceneryBuilder expected = source();
  expected.add(1, com_element(6, 0, 0xFC, 0xFF));
  EXPECT_EQ(expected.build(), run.output());
  EXPECT_EQ(std::vector<std::string>{" ILS not found"}, run.edit_lines());
}

TEST(FindIls, Faults) {
  struct Case {
    const char* name;
    bool loaded;
    std::vector<std::string> items;
    const char* text;
  };
  SceneryBuilder low_heading = source();
  low_heading.sections[1][3] = make_ils(5, 9, 16370.25, 16400.5, -2400, 7);
  // The byte faults of the search itself: tests/create/ils_test.cc.
  const Case cases[] = {
      {"before report", false, {"guils", "109.5"}, "Bad file name or number"},
      {"heading below 0", true, {"guils", "109.05"}, "Illegal function call"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DemoRun run;
    std::vector<std::string> items;
    if (c.loaded)
      items = load_items(run.files, (c.name[0] == 'h' ? low_heading : source()).build());
    items.insert(items.end(), c.items.begin(), c.items.end());
    items.push_back("save");
    run.run(items);
    expect_fault_in_item(run, c.text);
  }
}

}  // namespace
}  // namespace vek
