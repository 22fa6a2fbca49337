// "library" and "lib" in a run: the settings commands that fill the
// placeholders, the reset after each object, and the stops and faults as
// a run shows them.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>

#include "support/bytes_of.h"
#include "support/command_sceneries.h"
#include "support/demo_run.h"
#include "support/library_file.h"
#include "support/scenery_builder.h"

namespace vek {
namespace {

std::vector<std::string> with(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(LibraryObject, EveryPlaceholderThenTheResetDefaults) {
  DemoRun run;
  run.files.files["LIB\\OBJ.DAT"] = every_placeholder_library();
  // n is 14; code 1 is unset again after the first object; 'e' overwrites 'r'.
  run.files.files["LIB\\TWO.DAT"] = make_library(
      library_object(12),
      {{1, 5}, {2, 6}, {3, 7}, {4, 8}, {5, 9}, {6, 10}, {'s', 11}, {'r', 12}, {'e', 12}});
  std::vector<std::string> items = load_items(run.files, library_source().build());
  run.run(with(items, {"libdir",  "LIB\\",   "type",   "0",    "scale",  "300",    "size", "513",
                       "heading", "90",      "pitch",  "-90",  "bank",   "45",     "x",    "258",
                       "y",       "-2",      "z",      "100",  "custom", "1",      "7",    "lib",
                       "OBJ.DAT", "custom",  "2",      "0.45", "custom", "3",      "0.39", "custom",
                       "4",       "0.61",    "custom", "5",    "2.5",    "custom", "6",    "3.5",
                       "library", "TWO.DAT", "save"}));
  ASSERT_EQ(ExitStatus::kNormal, run.status) << run.console.text;

  const Bytes first =
      bytes_of({9,  40, 0,   0x00, 0x40, 0x06, 0x00, 0xFC, 0xFF, 1,   2,    44,  1, 0,
                64, 0,  192, 0,    32,   2,    1,    0xFE, 0xFF, 103, 0,    0,   0, 0,
                0,  0,  0,   0x00, 0x80, 0xFC, 0xFF, 6,    0,    7,   0x00, 0x40});
  const Bytes second = bytes_of({9, 12, 0, 0xEE, 0xEE, 0, 1, 2, 4, 0xEE, 0xFC, 0xFF});
  SceneryBuilder expected = library_source();
  expected.add(8, first).add(8, second);
  EXPECT_EQ(expected.build(), run.output());
  EXPECT_EQ((std::vector<std::string>{" Executed: LIB\\OBJ.DAT as element type 8   # 11 ",
                                      " Executed: LIB\\TWO.DAT as element type 8   # 12 "}),
            run.edit_lines());
}

// An object file is read once while the run writes no file; "save" writes
// one (which may be the object file), so the next object reads it again.
TEST(LibraryObject, TheFileIsReadAgainOnlyAfterTheRunWroteAFile) {
  DemoRun run;
  run.files.files["O.DAT"] = make_library(library_object(6), {{'r', 2}});
  run.run(with(load_items(run.files, library_source().build()),
               {"lib", "O.DAT", "lib", "O.DAT", "save", "lib", "O.DAT", "lib", "O.DAT"}));
  ASSERT_EQ(ExitStatus::kNormal, run.status) << run.console.text;
  EXPECT_EQ(2, std::count(run.files.log.begin(), run.files.log.end(), "read O.DAT"));
  EXPECT_EQ((std::vector<std::string>{" Executed: O.DAT as element type 8   # 11 ",
                                      " Executed: O.DAT as element type 8   # 12 ",
                                      " Executed: O.DAT as element type 8   # 13 ",
                                      " Executed: O.DAT as element type 8   # 14 "}),
            run.edit_lines());
}

TEST(LibraryObject, AnEmptyFileIsAMissingOne) {
  DemoRun run;
  run.files.files["E.DAT"] = "";
  run.run(with(load_items(run.files, library_source().build()), {"lib", "E.DAT", "save"}));
  EXPECT_EQ(ExitStatus::kFault, run.status);
  EXPECT_NE(std::string::npos,
            run.console.text.find("\nCan't find scenery file (E.DAT), sorry...\nSTOP in item 6 "))
      << run.console.text;
  EXPECT_FALSE(run.files.has("OUT.BGL"));
}

TEST(LibraryObject, BeforeReportIsBadFileNameOrNumber) {
  DemoRun run;
  run.files.files["O.DAT"] = make_library(library_object(6), {{'r', 2}});
  run.run({"lib", "O.DAT", "input", "SRC.BGL"});
  EXPECT_EQ(ExitStatus::kFault, run.status);
  EXPECT_NE(std::string::npos, run.console.text.find("\nBad file name or number in item 1 "))
      << run.console.text;
  EXPECT_EQ(run.files.files.size(), 2u);  // DEMO.DAT and O.DAT, nothing left behind
}

}  // namespace
}  // namespace vek
