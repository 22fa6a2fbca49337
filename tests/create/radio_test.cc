// The radio stations and beacons, built on a store loaded from bytes
// written out here, from settings given by hand: every byte of the
// element, the outcome, and the faults that store nothing.
#include "create/radio.h"

#include <gtest/gtest.h>

#include "support/bytes_of.h"
#include "support/command_sceneries.h"
#include "support/scenery_builder.h"
#include "support/store_fixture.h"

namespace vek {
namespace {

// Centre codes with the high halves 06 00 (north) and FC FF (east).
Placement placement() {
  // The low halves, 00 40 and 00 80, are not zero, so zeros in their place in an expected element
  // show that they were dropped. Size 300 is 44 + 1 * 256 and fills both size bytes.
  Placement p;
  p.north_code = bytes_of({0, 0x40, 6, 0});
  p.east_code = bytes_of({0, 0x80, 0xFC, 0xFF});
  p.size = 300;
  p.freq = "118.30";
  p.rwyne = 1, p.rwyse = 2, p.rwysw = 3, p.rwynw = 4;
  p.messages = {"", "AB", "C", ""};
  return p;
}

// The 28 leading bytes of a radio element of length `length`.
Bytes radio_leading(int length, int size) {
  // 12 bytes, 11 blanks and 5 bytes make the 28. The length also counts the radio block that
  // follows: 28 + 20 = 48 for the com station.
  return bytes_of({62, length, 0, 6, 0, 0xFC, 0xFF, size & 0xFF, size >> 8, 11, 14, 0}) +
         Bytes(11, ' ') + bytes_of({11, 5, 0, 'X', 'X'});
}

TEST(AddRadioElement, EveryByteOfComAndAtis) {
  const Bytes codes = bytes_of({130, 128, 139, 137, 132, 138, 136, 134});
  // 118.30 is stored as 30 18, the part behind the point first; the four runway values follow.
  const Bytes head = bytes_of({0x30, 0x18, 1, 2, 3, 4, 30, 55, 82, 60});
  // The block counts its own 3 leading bytes: 3 + 10 of head + 6 of text + the closing 0 = 20.
  // Messages 1 to 3 each get a blank, so "AB", "C" and "" become "AB C  ". In an atis block the
  // identifier and the eight codes stand between the first and second message; without "KX" it is
  // two bytes shorter, 31 instead of 33.
  const struct {
    bool atis;
    Bytes id;
    Bytes element;
  } cases[] = {
      {false, "KX",
       radio_leading(48, 300) + bytes_of({30, 20, 0}) + head + "AB C  " + bytes_of({0})},
      {true, "KX",
       radio_leading(61, 300) + bytes_of({30, 33, 0}) + head + "AB " + bytes_of({133}) + "KX" +
           codes + "C " + bytes_of({135, 140}) + " " + bytes_of({0})},
      {true, "",
       radio_leading(59, 300) + bytes_of({30, 31, 0}) + head + "AB " + bytes_of({133}) + codes +
           "C " + bytes_of({135, 140}) + " " + bytes_of({0})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.atis ? "atis " + c.id : "com");
    StoreFixture fx(radio_source().build());
    Placement p = placement();
    p.id = c.id;
    const ElementOutcome o = add_radio_element(fx.store, p, c.atis);
    EXPECT_EQ(kNavaid, o.type);
    // The source already holds one navaid, so the new one is number 2.
    EXPECT_EQ(std::vector<int>{2}, o.changed);
    SceneryBuilder expected = radio_source();
    expected.add(1, c.element);
    EXPECT_EQ(expected.build(), fx.store.image());
    // The blank after each message is the element's; the settings stay.
    EXPECT_EQ("AB", p.messages[1]);
    EXPECT_EQ("", p.messages[3]);
    EXPECT_TRUE(fx.report_lines().empty());
  }
}

TEST(AddNavaidElement, VorAndNdb) {
  StoreFixture fx(radio_source().build());
  Placement p = placement();
  p.freq = "113.90";
  // Both calls add to the same store, so the numbers 2 and 3 depend on their order.
  EXPECT_EQ(std::vector<int>{2}, add_navaid_element(fx.store, p, 29).changed);
  p.freq = "345";
  EXPECT_EQ(std::vector<int>{3}, add_navaid_element(fx.store, p, 5).changed);
  SceneryBuilder expected = radio_source();
  // The position comes twice: north before east near the front, then east before north at the end,
  // with the low halves 0 both times. 144 is 0x90, the 90 of 113.90.
  expected.add(1, bytes_of({62,  20,   0, 6, 0,    0xFC, 0xFF, 44, 1, 29,
                            144, 0x13, 0, 0, 0xFC, 0xFF, 0,    0,  6, 0}));
  expected.add(
      1, bytes_of({62, 20, 0, 6, 0, 0xFC, 0xFF, 44, 1, 5, 0x45, 3, 0, 0, 0xFC, 0xFF, 0, 0, 6, 0}));
  EXPECT_EQ(expected.build(), fx.store.image());
}

TEST(AddRadioElement, AByteOutOfRangeStoresNothing) {
  const Bytes scenery = radio_source().build();
  const struct {
    const char* name;
    void (*change)(Placement&);
    bool beacon;
    const char* text;
  } cases[] = {
      {"runway value 256", [](Placement& p) { p.rwysw = 256; }, false, "Illegal function call"},
      {"runway value -1", [](Placement& p) { p.rwyne = -1; }, false, "Illegal function call"},
      {"negative piece", [](Placement& p) { p.freq = "1-5.00"; }, false, "Illegal function call"},
      {"negative vor piece", [](Placement& p) { p.freq = "1-5.00"; }, true,
       "Illegal function call"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StoreFixture fx(scenery);
    Placement p = placement();
    c.change(p);
    // Exactly one of the two calls runs, since the fault of a first would keep a second from being
    // reached.
    const Fault fault = fault_of([&] {
      if (c.beacon) add_navaid_element(fx.store, p, 29);
      if (!c.beacon) add_radio_element(fx.store, p, false);
    });
    EXPECT_EQ(c.text, fault.text);
    // The count and the whole image must be as before: the fault has to come before the store is
    // touched.
    EXPECT_EQ(1, fx.store.count(kNavaid));
    EXPECT_EQ(scenery, fx.store.image());
  }
  // No scenery loaded: nothing to add to.
  ElementStore empty;
  Placement p = placement();
  // This placement is a good one, so the fault can only come from the empty store.
  EXPECT_EQ("Bad file name or number", fault_of([&] { add_radio_element(empty, p, false); }).text);
  EXPECT_EQ("Bad file name or number", fault_of([&] { add_navaid_element(empty, p, 5); }).text);
}

// The two stored bytes as numbers; for 118.30 low is 0x30 and high is 0x18.
struct FrequencyCase {
  const char* freq;
  bool ndb;
  int low, high;
};

// Without ndb, characters 2 and 3 give high and those from the fifth on give low. "109.5"
// therefore reads as 109.05, and "118.3" has low 3, not 0x30. With ndb, "345" splits into 3 and
// 45.
TEST(Frequency, PiecesByCharacterPosition) {
  const FrequencyCase cases[] = {
      {"118.30", false, 0x30, 0x18}, {"118.3", false, 3, 0x18}, {"", false, 0, 0},
      {"113.90", false, 0x90, 0x13}, {"109.05", false, 5, 9},   {"109.5", false, 5, 9},
      {"345", true, 0x45, 3},        {"", true, 0, 0},          {"1", true, 0, 1},
  };
  for (const FrequencyCase& c : cases) {
    SCOPED_TRACE(c.freq);
    const FrequencyBytes f = c.ndb ? ndb_frequency(c.freq) : radio_frequency(c.freq);
    EXPECT_EQ(c.low, f.low);
    EXPECT_EQ(c.high, f.high);
  }
  EXPECT_EQ(0x18, bcd_byte(18));
  EXPECT_EQ(0x90, bcd_byte(90));
  // -21 is 16 * -1 - 5. It fits no byte, which is why the piece "-5" of "1-5.00" has to end in a
  // fault.
  EXPECT_EQ(-21, bcd_byte(-5));
}

}  // namespace
}  // namespace vek
