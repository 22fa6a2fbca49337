// The ILS search on a store loaded from bytes written out here: which
// navaids match, the centre and heading taken from the last, the ranges
// set to 0, the report line and the outcome.
#include "create/ils.h"

#include <gtest/gtest.h>

#include "scenery/encodings.h"
#include "support/bytes_of.h"
#include "support/command_sceneries.h"
#include "support/scenery_builder.h"
#include "support/store_fixture.h"

namespace vek {
namespace {

// Navaids 2 and 4 are ILS of 109.05; 1 has the right bytes but 25 bytes,
// 3 is a 24-byte ILS of 109.50; 5 has kind 78.
SceneryBuilder source(int last_heading = 810) {
  SceneryBuilder b;
  b.add(1, make_ils(5, 9, 16000, 16001, 300, 3, 25));
  b.add(1, make_ils(5, 9, 16100.5, 16200.5, 300, 9));
  b.add(1, make_ils(0x50, 9, 16300, 16301, 810, 8));
  b.add(1, make_ils(5, 9, 16370.25, 16400.5, last_heading, 7));
  Bytes not_ils = make_ils(5, 9, 16000, 16000, 0, 6);
  not_ils[9] = 78;
  b.add(1, not_ils);
  return b;
}

TEST(FindIlsInStore, TheLastMatchGivesCentreAndHeadingAndEveryMatchRangeZero) {
  const struct { int fsnorth, heading, code; } cases[] = {{0, 270, 192}, {10, 260, 184}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fsnorth);
    SceneryBuilder b = source();
    StoreFixture fx(b.build());
    Placement p;
    p.fsnorth = c.fsnorth;
    p.north = 1, p.east = 2;
    const PlacementOutcome r = find_ils(fx.store, p, "109.5", fx.report());
    const ElementOutcome& o = r.elements;
    EXPECT_EQ(Selection::kFrequency, o.selection.kind);
    EXPECT_EQ("109.5", o.selection.text);
    EXPECT_EQ((std::vector<int>{2, 4}), o.selected);
    EXPECT_EQ((std::vector<int>{2, 4}), o.changed);
    EXPECT_EQ(bytes_of({0x00, 0x40, 0xF2, 0xFF}), r.settings.east_code);   // 16370.25
    EXPECT_EQ(bytes_of({0x00, 0x80, 0x10, 0x00}), r.settings.north_code);  // 16400.5
    EXPECT_EQ(c.heading, r.settings.heading);
    EXPECT_EQ(bytes_of({0, c.code}), r.settings.heading_code);
    EXPECT_EQ((std::vector<std::string_view>{"north", "east", "heading"}), r.changed);
    // The real-valued centre stays, and so do the settings it was given.
    EXPECT_EQ(1, r.settings.north);
    EXPECT_EQ(2, r.settings.east);
    EXPECT_TRUE(p.north_code.empty());
    b.sections[1][1] = with_range(b.sections[1][1], 0);
    b.sections[1][3] = with_range(b.sections[1][3], 0);
    EXPECT_EQ(b.build(), fx.store.image());
    EXPECT_EQ(std::vector<std::string>{" ILS found"}, fx.report_lines());
  }
}

TEST(FindIlsInStore, NoMatchChangesNothing) {
  const Bytes scenery = source().build();
  for (const char* frequency : {"110.10", "109.15", "108.05"}) {
    SCOPED_TRACE(frequency);
    StoreFixture fx(scenery);
    Placement p;
    const PlacementOutcome r = find_ils(fx.store, p, frequency, fx.report());
    EXPECT_TRUE(r.elements.selected.empty());
    EXPECT_TRUE(r.settings.north_code.empty());
    EXPECT_TRUE(r.settings.heading_code.empty());
    EXPECT_TRUE(r.changed.empty());
    EXPECT_EQ(scenery, fx.store.image());
    EXPECT_EQ(std::vector<std::string>{" ILS not found"}, fx.report_lines());
  }
}

TEST(FindIlsInStore, AByteOutOfRangeIsIllegalFunctionCall) {
  StoreFixture fx(source().build());
  Placement p;
  EXPECT_EQ("Illegal function call",
            fault_of([&] { find_ils(fx.store, p, "1-5.00", fx.report()); }).text);
  StoreFixture low(source(-2400).build());
  EXPECT_EQ("Illegal function call",
            fault_of([&] { find_ils(low.store, p, "109.05", low.report()); }).text);
}

}  // namespace
}  // namespace vek
