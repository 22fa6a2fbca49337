#include "common/file_names.h"

#include <gtest/gtest.h>

namespace vek {
namespace {

TEST(FileNames, EachNameAndItsReading) {
  EXPECT_EQ("DEMO.DAT", command_file_name("DEMO"));
  EXPECT_EQ("DEMO.RPT", report_name("DEMO"));
  EXPECT_EQ("C:\\OUT\\vek.xxx", patch_file_name("C:\\OUT\\"));
  EXPECT_EQ("OUT.BGL.vek-ab12cd34", temporary_name("OUT.BGL", "ab12cd34"));

  EXPECT_EQ("DEMO", base_of_command_file("DEMO.DAT"));
  EXPECT_EQ("", base_of_command_file(".DAT"));
  EXPECT_EQ("", base_of_command_file("DEMO.dat"));
  EXPECT_EQ("", base_of_command_file("DEMO"));
}

TEST(FileNames, ATemporaryOfItsStemWithEightLettersOrDigits) {
  struct Row {
    const char* leaf;
    bool temporary;
  };
  const Row rows[] = {
      {"OUT.BGL.vek-ab12cd34", true},  {"OUT.BGL.vek-ab12cd3", false},
      {"OUT.BGL.vek-ab12cd345", false}, {"OUT.BGL.vek-AB12CD34", false},
      {"OUT.BGX.vek-ab12cd34", false}, {"OUT.BGL.vak-ab12cd34", false},
      {"OUT.BGL.vek-ab12-d34", false},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(row.temporary, is_temporary_name(row.leaf, "OUT.BGL")) << row.leaf;
  }
}

// A name too long for a temporary beside it gives a shorter stem, cut
// before a character of several bytes rather than inside it.
TEST(FileNames, TheStemOfALongNameLeavesRoomForTheTemporary) {
  struct Row {
    const char* name;
    std::string leaf;
    size_t name_max;
    std::string stem;
  };
  const Row rows[] = {
      {"short", "OUT.BGL", 255, "OUT.BGL"},
      {"as long as fits", std::string(242, 'y'), 255, std::string(242, 'y')},
      {"one byte too long", std::string(243, 'y'), 255, std::string(242, 'y')},
      {"the longest name", std::string(255, 'y'), 255, std::string(242, 'y')},
      {"a folder of short names", "ABCDEFGHIJKLMNOP", 20, "ABCDEFG"},
      // "\xC3\xA9" (e with an accent) across the cut at byte 7.
      {"not inside a character", "ABCDEF\xC3\xA9XYZ", 20, "ABCDEF"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(row.stem, temporary_stem(row.leaf, row.name_max)) << row.name;
  }
}

}  // namespace
}  // namespace vek
