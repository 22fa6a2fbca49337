// Library objects added to a store loaded from bytes written out here,
// from settings given by hand: every placeholder, the element type, the
// report line, the outcome, and the stops and faults that add nothing.
#include "create/library.h"

#include <gtest/gtest.h>

#include "support/bytes_of.h"
#include "support/command_sceneries.h"
#include "support/library_file.h"
#include "support/memory_files.h"
#include "support/scenery_builder.h"
#include "support/store_fixture.h"

namespace vek {
namespace {

// The placement after a reset, with centre codes 00 40 06 00 (north) and
// 00 80 FC FF (east).
Placement placement() {
  Placement p;
  p.north_code = bytes_of({0, 0x40, 6, 0});
  p.east_code = bytes_of({0, 0x80, 0xFC, 0xFF});
  p.a_code = Bytes(4, '\0');
  p.heading_code = p.pitch_code = p.bank_code = p.x_code = p.y_code = p.z_code = Bytes(2, '\0');
  p.object_type = 8;
  p.size = 128;
  // A scale of -1 counts as not set, and an 's' entry then leaves the file's byte alone.
  p.scale = -1;
  // 0.5 is the mark of a custom value not set, so a test has to give another number to see it
  // written.
  for (float& v : p.custom_values) v = 0.5f;
  return p;
}

// A fresh store and file system for one run, so that an element added in one case can't shift the
// numbers of the next. channels is built from files and must be declared after it.
struct Added {
  MemoryFiles files;
  StoreFixture fx{library_source().build()};
  Channels channels{files};
};

TEST(AddLibraryObject, EveryPlaceholder) {
  Added a;
  a.files.files["LIB\\OBJ.DAT"] = every_placeholder_library();
  Placement p = placement();
  // 0 is no element type, so the object goes to type 8, as the expected outcome shows.
  p.object_type = 0;
  // 300 and 513 need two bytes, low byte first: 300 is 44, 1 and 513 is 1, 2. A byte dropped or
  // swapped would show.
  p.scale = 300;
  p.size = 513;
  p.heading_code = bytes_of({0, 64});
  p.pitch_code = bytes_of({0, 192});
  p.bank_code = bytes_of({0, 32});
  p.x_code = bytes_of({2, 1});
  p.y_code = bytes_of({0xFE, 0xFF});
  p.z_code = bytes_of({103, 0});
  p.custom_values[1] = 7;
  const ElementOutcome o =
      add_library_object(a.fx.store, p, a.channels, "LIB\\OBJ.DAT", a.fx.report());
  EXPECT_EQ(kGates, o.type);
  // The source already has ten elements of this type, so the new one is number 11.
  EXPECT_EQ(std::vector<int>{11}, o.changed);
  SceneryBuilder expected = library_source();
  expected.add(8, bytes_of({9,  40, 0,   0x00, 0x40, 0x06, 0x00, 0xFC, 0xFF, 1,   2,    44,  1, 0,
                            64, 0,  192, 0,    32,   2,    1,    0xFE, 0xFF, 103, 0,    0,   0, 0,
                            0,  0,  0,   0x00, 0x80, 0xFC, 0xFF, 6,    0,    7,   0x00, 0x40}));
  EXPECT_EQ(expected.build(), a.fx.store.image());
  EXPECT_EQ(std::vector<std::string>{" Executed: LIB\\OBJ.DAT as element type 8   # 11 "},
            a.fx.report_lines());
}

// An entry's target counts from the start of the file, where two bytes of n precede the object, so
// target 7 is byte 5 of the object. Custom values 0.5 and 0.45 both count as not set and keep
// 0xEE, while 0.39 writes 0 and 0.61 writes 1. Ties go to even: 2.5 writes 2 and 3.5 writes 4.
TEST(AddLibraryObject, UnsetValuesKeepTheFilesBytesAndLaterEntriesWin) {
  Added a;
  // n is 14; "e" overwrites "r".
  a.files.files["TWO.DAT"] = make_library(
      library_object(12),
      {{1, 5}, {2, 6}, {3, 7}, {4, 8}, {5, 9}, {6, 10}, {'s', 11}, {'r', 12}, {'e', 12}});
  Placement p = placement();
  const float values[] = {0.5f, 0.45f, 0.39f, 0.61f, 2.5f, 3.5f};
  // Entry codes 1 to 6 pick custom_values[1] to [6], so index 0 is passed over.
  for (size_t i = 0; i < 6; ++i) p.custom_values[i + 1] = values[i];
  add_library_object(a.fx.store, p, a.channels, "TWO.DAT", a.fx.report());
  SceneryBuilder expected = library_source();
  expected.add(8, bytes_of({9, 12, 0, 0xEE, 0xEE, 0, 1, 2, 4, 0xEE, 0xFC, 0xFF}));
  EXPECT_EQ(expected.build(), a.fx.store.image());
}

TEST(AddLibraryObject, ObjectTypeOutsideOneToNineIsGates) {
  const std::pair<int, int> cases[] = {{0, 8}, {10, 8}, {-1, 8}, {3, 3}, {1, 1}};
  for (const auto& [type, expected_type] : cases) {
    SCOPED_TRACE(type);
    Added a;
    a.files.files["O.DAT"] = make_library(library_object(6), {});
    Placement p = placement();
    p.object_type = type;
    const ElementOutcome o = add_library_object(a.fx.store, p, a.channels, "O.DAT", a.fx.report());
    SceneryBuilder expected = library_source();
    expected.add(expected_type, library_object(6));
    EXPECT_EQ(expected.build(), a.fx.store.image());
    // Elements are numbered from 1 and added at the end, so the size of the expected section after
    // the add is the new element's number.
    const int number =
        static_cast<int>(expected.sections[static_cast<size_t>(expected_type)].size());
    EXPECT_EQ(expected_type, o.type);
    EXPECT_EQ(std::vector<int>{number}, o.changed);
  }
}

// With an object of 4 bytes the list begins at byte 6, and an entry takes three bytes, a code and
// a two-byte target. Cutting the file to 9 bytes therefore leaves the entry whole but drops the
// end code, and cutting it to 8 splits the target. The custom values are rounded before the check,
// so -0.6 becomes -1 and is refused.
TEST(AddLibraryObject, StopsAndFaultsAddNothing) {
  const std::string bad = "Bad library file (X.DAT): ";
  const std::string outside = bad + "the list offset lies outside the file";
  const std::string runs_out = bad + "the substitution list runs past the end of the file";
  const std::string target = bad + "a target offset lies outside the object";
  const std::string missing = "Can't find scenery file (X.DAT), sorry...";
  const struct {
    const char* name;
    Bytes file;  // X.DAT; empty: an empty file
    // Matters only in the rows with an entry of code 1; the others pass the 0.5 that means not
    // set.
    float custom;
    FaultKind kind;
    std::string text;  // the message of a stop, the text of a fault
  } cases[] = {
      {"empty file", "", 0.5f, FaultKind::kStop, missing},
      {"code 0", make_library(library_object(4), {{0, 2}}), 0.5f, FaultKind::kStop,
       "case: 0 not supported.  Sorry."},
      {"code Q", make_library(library_object(4), {{'Q', 2}}), 0.5f, FaultKind::kStop,
       "case: 81 not supported.  Sorry."},
      {"one byte", "\x05", 0.5f, FaultKind::kFatal, outside},
      {"n at the end", bytes_of({4, 0, 9, 4}), 0.5f, FaultKind::kFatal, outside},
      {"n beyond", bytes_of({50, 0, 9, 4, 0, 255}), 0.5f, FaultKind::kFatal, outside},
      {"n negative", bytes_of({0xFE, 0xFF, 9, 4, 0, 255}), 0.5f, FaultKind::kFatal, outside},
      {"no end code", make_library(library_object(4), {{'r', 2}}).substr(0, 9), 0.5f,
       FaultKind::kFatal, runs_out},
      {"cut inside an entry", make_library(library_object(4), {{'r', 2}}).substr(0, 8), 0.5f,
       FaultKind::kFatal, runs_out},
      {"target above n", make_library(library_object(4), {{'r', 7}}), 0.5f, FaultKind::kFatal,
       target},
      {"target below 0", make_library(library_object(4), {{'r', -1}}), 0.5f, FaultKind::kFatal,
       target},
      {"custom 256", make_library(library_object(4), {{1, 2}}), 256, FaultKind::kFatal,
       "Illegal function call"},
      {"custom -1", make_library(library_object(4), {{1, 2}}), -0.6f, FaultKind::kFatal,
       "Illegal function call"},
  };
  const Bytes scenery = library_source().build();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Added a;
    a.files.files["X.DAT"] = c.file;
    Placement p = placement();
    p.custom_values[1] = c.custom;
    const Fault fault =
        fault_of([&] { add_library_object(a.fx.store, p, a.channels, "X.DAT", a.fx.report()); });
    EXPECT_EQ(c.kind, fault.kind);
    // A stop carries its words in message and a fatal fault in text, so the kind decides which one
    // to compare.
    EXPECT_EQ(c.text, c.kind == FaultKind::kStop ? fault.message : fault.text);
    // Some of these faults arise only after the object has been read, and even then the store must
    // hold exactly the bytes it was loaded with.
    EXPECT_EQ(scenery, a.fx.store.image());
    EXPECT_EQ(c.file, a.files.files.at("X.DAT"));
  }
  // A missing file is not created.
  Added a;
  Placement p = placement();
  // A missing file gives the same message as an empty one, so the check that follows is what shows
  // that no empty file was left behind.
  EXPECT_EQ(missing, fault_of([&] {
                       add_library_object(a.fx.store, p, a.channels, "X.DAT", a.fx.report());
                     }).message);
  EXPECT_TRUE(a.files.files.empty());
}

}  // namespace
}  // namespace vek
