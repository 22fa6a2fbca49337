/*
 * Exercises the store that holds a loaded scenery together with the changed copies of its
 * elements, and that builds the whole file image on demand. Changes go in through store, add,
 * store_spliced or set_element_range; fetch then gives the newest copy, while image puts the
 * elements back in file order and adjusts the total length and the section offsets in the header.
 * Loading has to come first. The expected images are made by hand from the source, with string
 * indexes counted from 0 but get_u16 and put_u16 positions from 1.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/fault.h"
#include "scenery/element_store.h"
#include "scenery/scenery_scan.h"
#include "support/memory_files.h"
#include "support/scenery_builder.h"
#include "support/fault_text.h"

namespace vek {
namespace {

// A store loaded with two polygons, a line and a building.
struct LoadedStore {
  ElementStore store;
  Bytes source;

  LoadedStore() {
    SceneryBuilder b;
    // Lengthens the header from 34 to 38 bytes. With the end marker of the empty section 1 after
    // it, polygon 1 starts at offset 39 and polygon 2 at 69.
    b.header_tail = "TAIL";
    b.header_unread = "abcdef";
    // The two polygons differ in length, range and colour, so an entry taken from the wrong one
    // shows.
    b.add(2, make_record(2, 7, 30, 5, 1, 1, 2));
    b.add(2, make_record(2, 7, 31, 6, 1, 1, 3));
    b.add(5, make_record(5, 5, 28, 0, 1, 1, 4));
    b.add(9, make_record(9, 9, 40, 0, 1, 1));
    source = b.build();
    store.load(source, scan_scenery(source));
  }
  Bytes saved() const { return store.image(); }
  Bytes fetched(int type, int number) const { return Bytes(store.fetch(type, number)); }
};

TEST(ElementStore, SavingWithoutAStoreGivesTheSource) {
  LoadedStore r;
  EXPECT_EQ(r.source, r.saved());
  EXPECT_EQ(2, r.store.count(2));
  EXPECT_EQ(6, r.store.entry(2, 2).range);
  EXPECT_EQ(3, r.store.entry(2, 2).colour);
  // A building has no colour field, which its entry reports as -1.
  EXPECT_EQ(-1, r.store.entry(9, 1).colour);
}

TEST(ElementStore, AStoreOfTheSameLengthChangesNoHeaderByte) {
  LoadedStore r;
  Bytes polygon = r.fetched(2, 2);
  polygon[9] = 'Z';
  r.store.store(2, 2, polygon);
  Bytes expected = r.source;
  expected[38 + 1 + 30 + 9] = 'Z';
  EXPECT_EQ(expected, r.saved());
}

TEST(ElementStore, ASizeChangeShiftsTheLaterSectionsOnly) {
  LoadedStore r;
  Bytes line = r.fetched(5, 1) + "+++";
  // The length field inside the record has to follow the added bytes: 28 + 3 = 31.
  put_u16(line, 2, static_cast<long>(line.size()));
  r.store.store(5, 1, line);
  const Bytes out = r.saved();
  EXPECT_EQ(r.source.size() + 3, out.size());
  EXPECT_EQ(static_cast<int>(out.size()), get_u16(out, 1));
  for (int type = 1; type <= 9; ++type) {
    // The line section still starts where it did; only sections 6 to 9 begin 3 bytes later.
    const int shift = type > 5 ? 3 : 0;
    EXPECT_EQ(get_u16(r.source, section_offset_pos(type)) + shift, get_u16(out, section_offset_pos(type)))
        << type;
  }
  EXPECT_EQ(r.source.substr(2, 6), out.substr(2, 6));
  EXPECT_EQ("TAIL", out.substr(34, 4));
}

TEST(ElementStore, AStoreOfTypeNineChangesOnlyTheTotal) {
  LoadedStore r;
  Bytes building = r.fetched(9, 1).substr(0, 20);
  put_u16(building, 2, 20);
  r.store.store(9, 1, building);
  const Bytes out = r.saved();
  EXPECT_EQ(r.source.size() - 20, out.size());
  // Section 9 is the last one, so a building cut from 40 to 20 bytes moves no section start, and
  // header bytes 2-37 stay as they were.
  EXPECT_EQ(r.source.substr(2, 36), out.substr(2, 36));
  EXPECT_EQ(static_cast<int>(out.size()), get_u16(out, 1));
}

TEST(ElementStore, TheLastStoreWinsAndBothCopiesStayInThePatchFile) {
  LoadedStore r;
  Bytes a = r.fetched(2, 1);
  Bytes b = a;
  a[10] = 'A';
  b[10] = 'B';
  r.store.store(2, 1, a);
  r.store.store(2, 1, b);
  EXPECT_EQ(b, r.fetched(2, 1));
  MemoryFiles files;
  files.files["vek.xxx"] = Bytes(80, '.');  // an earlier run's, longer than these copies
  std::unique_ptr<OpenFile> patch;
  ASSERT_EQ(HostError::kNone, files.open_for_update("vek.xxx", patch));
  r.store.attach_patch_file(std::move(patch));
  // With true the copies are written over the start of the file: 30 + 30 bytes replace the first
  // 60 of the 80. The file is not truncated, so its last 20 bytes remain.
  EXPECT_EQ(HostError::kNone, r.store.close_patch_file(true));
  ASSERT_EQ(30u, a.size());
  EXPECT_EQ(a + b + Bytes(20, '.'), files.files["vek.xxx"]);
  EXPECT_TRUE(files.open_names.empty());
}

TEST(ElementStore, AtTheNormalEndThePatchFileIsRemovedUnwritten) {
  LoadedStore r;
  MemoryFiles files;
  std::unique_ptr<OpenFile> patch;
  ASSERT_EQ(HostError::kNone, files.open_for_update("vek.xxx", patch));
  r.store.attach_patch_file(std::move(patch));
  r.store.add(8, make_record(8, 8, 12, 0, 1, 1));
  // With false nothing is written, although the added gate exists only as a copy; the log shows
  // the removal straight after the opening.
  EXPECT_EQ(HostError::kNone, r.store.close_patch_file(false));
  EXPECT_FALSE(files.has("vek.xxx"));
  EXPECT_EQ((std::vector<std::string>{"open vek.xxx", "remove_and_close vek.xxx"}), files.log);
}

TEST(ElementStore, AStoreOfItsOwnFetchedBytesIsSafe) {
  LoadedStore r;
  r.store.add(8, make_record(8, 8, 12, 0, 1, 1));
  // The argument can refer to the store's own storage, which may move as copies are added. 50
  // rounds of 12 bytes give it the chance to grow while the source bytes are still being read.
  for (int i = 0; i < 50; ++i) r.store.store(8, 1, r.store.fetch(8, 1));
  EXPECT_EQ(make_record(8, 8, 12, 0, 1, 1), r.fetched(8, 1));
}

TEST(ElementStore, AnAddedElementComesLastInItsSection) {
  LoadedStore r;
  Bytes gate = make_record(8, 8, 12, 0, 1, 1);
  EXPECT_EQ(1, r.store.add(8, gate));
  EXPECT_EQ(gate, r.fetched(8, 1));
  const Bytes out = r.saved();
  // The offset in the header counts from 0, so it serves directly as a string index: 12 gate
  // bytes, then the end marker y.
  const long gates = get_u16(out, section_offset_pos(8));
  EXPECT_EQ(gate + "y", out.substr(static_cast<size_t>(gates), 13));
  EXPECT_EQ(get_u16(r.source, section_offset_pos(9)) + 12, get_u16(out, section_offset_pos(9)));
}

TEST(ElementStore, CopiesStoredOutOfOrderComeOutInElementOrder) {
  LoadedStore r;
  Bytes first = r.fetched(2, 1);
  Bytes second = r.fetched(2, 2);
  first[9] = 'A';
  second[9] = 'B';
  r.store.store(2, 2, second);
  r.store.store(2, 1, first);
  r.store.store(2, 2, second);
  const Bytes added = make_record(2, 7, 25, 0, 1, 1, 4, 'n');
  EXPECT_EQ(3, r.store.add(2, added));
  // The range takes two bytes at offsets 7-8 of the record, low byte first: 0x0102 becomes 02 01.
  // The length stays the same.
  r.store.set_element_range(9, 1, 0x0102);

  // The header (38 bytes), the empty section 1, the polygons 30 and 31
  // bytes long, then the new one; the sections after it 25 bytes later.
  Bytes expected = r.source;
  expected[38 + 1 + 9] = 'A';
  expected[38 + 1 + 30 + 9] = 'B';
  expected.insert(38 + 1 + 30 + 31, added);
  // Taken after the insert and counted from the end, so the 25 new bytes need no correction: the
  // building's 40 bytes and its end marker are the last 41.
  const size_t building = expected.size() - 40 - 1;
  expected[building + 7] = '\x02';
  expected[building + 8] = '\x01';
  put_u16(expected, 1, get_u16(r.source, 1) + 25);
  for (int type = 3; type <= 9; ++type) {
    put_u16(expected, section_offset_pos(type), get_u16(r.source, section_offset_pos(type)) + 25);
  }
  EXPECT_EQ(expected, r.saved());
}

// Copies of neighbouring elements written one after the other are saved as
// one piece; copies that lie back to back but belong to elements apart, or
// neighbours whose copies lie apart, must each keep their own place.
TEST(ElementStore, CopiesKeepTheirPlacesWhetherOrNotTheyLieBackToBack) {
  // In {1, 3} an unchanged element stands between the two copied ones, and joining the copies
  // would lose it. {2, 1, 2, 3} sets element 2 twice, which must still leave one element 2 in the
  // image.
  const std::vector<std::vector<int>> orders = {
      {1, 2, 3}, {1, 3}, {3, 1}, {1, 3, 2}, {2, 1, 2, 3}, {3, 2, 1}};
  for (const std::vector<int>& order : orders) {
    SceneryBuilder b;
    for (int i = 0; i < 3; ++i) b.add(2, make_record(2, 7, 30, 5, 1, 1, 2));
    b.add(5, make_record(5, 5, 28, 0, 1, 1, 4));
    const Bytes source = b.build();
    ElementStore store;
    store.load(source, scan_scenery(source));
    // The header (34 bytes), the empty section 1, then the polygons, 30
    // bytes each; range 0x0A0B on element n goes to bytes 7-8 of it.
    Bytes expected = source;
    for (const int n : order) {
      store.set_element_range(2, n, 0x0A0B + n);
      // For n = 2 this is offset 34 + 1 + 30 + 7 = 72, which gets 0x0D, the low byte of 0x0A0D.
      expected[static_cast<size_t>(34 + 1 + 30 * (n - 1) + 7)] = static_cast<char>(0x0B + n);
      expected[static_cast<size_t>(34 + 1 + 30 * (n - 1) + 8)] = '\x0A';
    }
    std::string named;
    for (const int n : order) named += std::to_string(n);
    EXPECT_EQ(expected, store.image()) << "ranges set in the order " << named;
  }
}

TEST(ElementStore, ASpliceReplacesBytesAndSetsTheLength) {
  LoadedStore r;
  Bytes line = r.fetched(5, 1);
  ASSERT_EQ(28u, line.size());
  line[7] = '\x07';
  line[8] = '\0';
  // Position 24 counts from 1, so 23 bytes stay in front, 2 are dropped and 10 put in: 28 - 2 + 10
  // = 36, or 0x24 in the length field.
  Bytes expected = line.substr(0, 23) + "0123456789" + line.substr(25);
  expected[1] = '\x24';
  expected[2] = '\0';
  // Set before the splice, so range 7 survives only if the splice works on the current copy and
  // not on the loaded record.
  r.store.set_element_range(5, 1, 7);
  r.store.store_spliced(5, 1, 24, 2, "0123456789");
  EXPECT_EQ(expected, r.fetched(5, 1));
  // Spliced again and again from its own copy while the copies grow.
  for (int i = 0; i < 40; ++i) r.store.store_spliced(5, 1, 24, 10, "0123456789");
  EXPECT_EQ(expected, r.fetched(5, 1));
  const Bytes out = r.saved();
  EXPECT_EQ(r.source.size() + 8, out.size());
  EXPECT_EQ(get_u16(r.source, 1) + 8, get_u16(out, 1));
  EXPECT_EQ(get_u16(r.source, section_offset_pos(5)), get_u16(out, section_offset_pos(5)));
  EXPECT_EQ(get_u16(r.source, section_offset_pos(6)) + 8, get_u16(out, section_offset_pos(6)));
  const size_t lines = static_cast<size_t>(get_u16(out, section_offset_pos(5)));
  EXPECT_EQ(expected + "y", out.substr(lines, 37));
}

TEST(ElementStore, ATotalOutside64KiBIsRefusedBeforeAnythingChanges) {
  LoadedStore r;
  // 70000 bytes cannot be expressed in the 16-bit total. The count has to stay 0 as well, so the
  // size must be checked before the element is entered.
  const Bytes huge(70000, 'x');
  EXPECT_EQ("Illegal function call", fault_of([&] { r.store.add(8, huge); }));
  EXPECT_EQ(0, r.store.count(8));
  EXPECT_EQ(r.source, r.saved());
}

TEST(ElementStore, SetrangeChecksTheTypeBeforeTheNumber) {
  LoadedStore r;
  // A wrong type must fault here too, which keeps the type check independent of whether a scenery
  // is loaded.
  ElementStore unloaded;
  for (ElementStore* store : {&r.store, &unloaded}) {
    for (int number : {0, 1, 99}) {
      EXPECT_EQ("Subscript out of range", fault_of([&] { store->set_element_range(10, number, 5); }));
      EXPECT_EQ("Subscript out of range", fault_of([&] { store->set_element_range(0, number, 5); }));
    }
    // A number outside 1..count does nothing, loaded or not.
    EXPECT_EQ("no fault", fault_of([&] { store->set_element_range(2, 0, 5); }));
    EXPECT_EQ("no fault", fault_of([&] { store->set_element_range(2, 3, 5); }));
  }
  EXPECT_EQ(r.source, r.saved());
}

TEST(ElementStore, NothingWorksBeforeLoading) {
  ElementStore store;
  // The plus signs turn the lambdas into plain function pointers; without them each has its own
  // type and the list has no common one.
  for (auto op : {+[](ElementStore& x) { x.fetch(1, 1); }, +[](ElementStore& x) { x.image(); },
                  +[](ElementStore& x) { x.add(1, "abc"); }}) {
    EXPECT_EQ("Bad file name or number", fault_of([&] { op(store); }));
  }
}

}  // namespace
}  // namespace vek
