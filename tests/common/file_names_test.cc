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

}  // namespace
}  // namespace vek
