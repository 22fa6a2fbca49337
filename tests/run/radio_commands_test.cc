// "atis", "com", "atc", "vor" and "ndb" in a run: the settings commands
// that fill their elements, the reset after a radio element, and the
// faults as a run shows them.
#include <gtest/gtest.h>

#include <initializer_list>

#include "support/bytes_of.h"
#include "support/command_sceneries.h"
#include "support/demo_run.h"
#include "support/scenery_builder.h"

namespace vek {
namespace {

// The 28 leading bytes of a radio element of length `length`.
Bytes radio_leading(int length, int size) {
  // The size is stored low byte first: 300 gives 44, 1 and 128 gives 128, 0. The length counts the
  // whole element, these 28 bytes included.
  return bytes_of({62, length, 0, 6, 0, 0xFC, 0xFF, size & 0xFF, size >> 8, 11, 14, 0}) +
         Bytes(11, ' ') + bytes_of({11, 5, 0, 'X', 'X'});
}

// The four runway values differ so that the bytes 1, 2, 3, 4 in the element prove their order: ne,
// se, sw, nw. The third message is left unset to cover an empty one.
const std::vector<std::string> kRadioSettings = {"freq",  "118.30", "rwyne", "1", "rwyse", "2",
                                                 "rwysw", "3",      "rwynw", "4", "size",  "300",
                                                 "msg1",  "AB",     "msg2",  "C"};

// Takes the first list by value and extends that copy, so calls can be nested and the caller's
// list stays as it was.
std::vector<std::string> with(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(RadioElement, ComThenComAgainAfterTheReset) {
  DemoRun run;
  std::vector<std::string> items = load_items(run.files, radio_source().build());
  // "atc" must write the same kind of element as "com"; only the reset between them makes the two
  // differ.
  items = with(with(items, kRadioSettings), {"com", "atc", "save"});
  run.run(items);
  ASSERT_EQ(ExitStatus::kNormal, run.status) << run.console.text;

  // Each message is followed by one space, an empty one too: "AB ", "C " and " " make six bytes.
  // The element is then 28 + 13 + 6 + 1 = 48 long and its inner part 20. The frequency 118.30 is
  // held as two decimal digits a byte, low byte first and without the leading 1: 0x30, 0x18.
  const Bytes first = radio_leading(48, 300) +
                      bytes_of({30, 20, 0, 0x30, 0x18, 1, 2, 3, 4, 30, 55, 82, 60}) + "AB C  " +
                      bytes_of({0});
  // The reset after "com": size 128, every message empty.
  const Bytes second = radio_leading(45, 128) +
                       bytes_of({30, 17, 0, 0x30, 0x18, 1, 2, 3, 4, 30, 55, 82, 60}) + "   " +
                       bytes_of({0});
  SceneryBuilder expected = radio_source();
  expected.add(1, first).add(1, second);
  EXPECT_EQ(expected.build(), run.output());
  EXPECT_TRUE(run.edit_lines().empty());
}

TEST(RadioElement, AtisCarriesTheIdentifierAndItsCodes) {
  DemoRun run;
  std::vector<std::string> items = load_items(run.files, radio_source().build());
  run.run(with(with(items, kRadioSettings), {"id", "KX", "atis", "atis", "save"}));
  ASSERT_EQ(ExitStatus::kNormal, run.status) << run.console.text;

  // These bytes follow the identifier KX in both elements, since the reset leaves the identifier
  // alone.
  const Bytes codes = bytes_of({130, 128, 139, 137, 132, 138, 136, 134});
  const Bytes head = bytes_of({0x30, 0x18, 1, 2, 3, 4, 30, 55, 82, 60});
  const Bytes first = radio_leading(61, 300) + bytes_of({30, 33, 0}) + head + "AB " +
                      bytes_of({133}) + "KX" + codes + "C " + bytes_of({135, 140}) + " " +
                      bytes_of({0});
  // Three bytes shorter than the first, 58 against 61, because the texts "AB" and "C" are gone
  // while their spaces stay. The frequency and the runway values outlive the reset.
  const Bytes second = radio_leading(58, 128) + bytes_of({30, 30, 0}) + head + " " +
                       bytes_of({133}) + "KX" + codes + " " + bytes_of({135, 140}) + " " +
                       bytes_of({0});
  SceneryBuilder expected = radio_source();
  expected.add(1, first).add(1, second);
  EXPECT_EQ(expected.build(), run.output());
}

TEST(NavaidElement, VorTwiceAndNdbKeepTheSettings) {
  DemoRun run;
  std::vector<std::string> items = load_items(run.files, radio_source().build());
  // The size is given once and is still 300 (44, 1) in all three elements, so neither "vor" nor
  // "ndb" resets it.
  run.run(
      with(items, {"size", "300", "freq", "113.90", "vor", "vor", "freq", "345", "ndb", "save"}));
  ASSERT_EQ(ExitStatus::kNormal, run.status) << run.console.text;
  const Bytes vor =
      bytes_of({62, 20, 0, 6, 0, 0xFC, 0xFF, 44, 1, 29, 144, 0x13, 0, 0, 0xFC, 0xFF, 0, 0, 6, 0});
  // Differs from the other element in three bytes: 345 is stored as 0x45, 3, where 113.90 gave
  // 0x90 (144), 0x13, and the byte before them is 5, not 29.
  const Bytes ndb =
      bytes_of({62, 20, 0, 6, 0, 0xFC, 0xFF, 44, 1, 5, 0x45, 3, 0, 0, 0xFC, 0xFF, 0, 0, 6, 0});
  SceneryBuilder expected = radio_source();
  expected.add(1, vor).add(1, vor).add(1, ndb);
  EXPECT_EQ(expected.build(), run.output());
}

}  // namespace
}  // namespace vek
