/*
 * Compares what windows_long_path returns with paths written out by hand, first over a table of
 * path shapes and then at the exact length where the prefix appears. The current folder is handed
 * in as kHere, so the expected results do not depend on where the tests run. Paths that go out
 * unchanged and paths that are rewritten share one table, and a failure is traced by the row's
 * name.
 */
#include "host/windows_paths.h"

#include <gtest/gtest.h>

#include <string>

namespace vek {
namespace {

// Three parts of 100 letters: any path holding them is over 300 characters.
const std::wstring kA(100, L'a'), kB(100, L'b'), kC(100, L'c');
// 302 characters: three parts of 100 and two separators.
const std::wstring kLong = kA + L"\\" + kB + L"\\" + kC;
const std::wstring kHere = L"C:\\WORK";

struct PathCase {
  const char* name;
  std::wstring path;
  std::wstring expected;
};

TEST(WindowsPaths, LongFullPathsTakeTheLongFormAndShortOnesGoAsTheyAre) {
  // The drive letter is matched to kHere's without regard to case: "c:" continues from C:\WORK,
  // while "E:" starts at its own root. A path already in the long form keeps its "." as it is.
  const PathCase cases[] = {
      {"short, absolute", L"C:\\FS\\SCENERY\\AREA.BGL", L"C:\\FS\\SCENERY\\AREA.BGL"},
      {"short, with slashes and dots", L"C:/FS/./x/../AREA.BGL", L"C:/FS/./x/../AREA.BGL"},
      {"short, relative", L"OUT\\AREA.BGL", L"OUT\\AREA.BGL"},
      {"long, absolute", L"C:\\" + kLong + L"\\AREA.BGL", L"\\\\?\\C:\\" + kLong + L"\\AREA.BGL"},
      {"long, slashes", L"d:/" + kA + L"/" + kB + L"/" + kC + L"/AREA.BGL",
       L"\\\\?\\d:\\" + kLong + L"\\AREA.BGL"},
      {"long, dots and doubled separators",
       L"C:\\" + kA + L"\\.\\x\\..\\\\" + kB + L"\\" + kC + L"\\AREA.BGL",
       L"\\\\?\\C:\\" + kLong + L"\\AREA.BGL"},
      {"long, \"..\" past the root", L"C:\\..\\..\\" + kLong, L"\\\\?\\C:\\" + kLong},
      {"long, trailing dots and blanks of the last part", L"C:\\" + kLong + L"\\AREA. .",
       L"\\\\?\\C:\\" + kLong + L"\\AREA"},
      {"long, a share", L"\\\\server\\share\\" + kLong, L"\\\\?\\UNC\\server\\share\\" + kLong},
      {"long, relative", kLong + L"\\AREA.BGL", L"\\\\?\\C:\\WORK\\" + kLong + L"\\AREA.BGL"},
      {"long, rooted without a drive", L"\\" + kLong, L"\\\\?\\C:\\" + kLong},
      {"long, relative to the current drive", L"c:" + kLong, L"\\\\?\\C:\\WORK\\" + kLong},
      {"long, relative to another drive", L"E:" + kLong, L"\\\\?\\E:\\" + kLong},
      {"in the long form already", L"\\\\?\\C:\\" + kLong + L"\\.\\x",
       L"\\\\?\\C:\\" + kLong + L"\\.\\x"},
      {"a device", L"\\\\.\\COM1", L"\\\\.\\COM1"},
  };
  for (const PathCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.expected, windows_long_path(c.path, kHere));
  }
}

// The form begins where the full path reaches 260 characters.
TEST(WindowsPaths, TheLongFormBeginsAt260Characters) {
  // 3 + 246 + 1 = 250, so nine more characters make 259 and the path stays as it is, while ten
  // make 260 and it gains the prefix.
  const std::wstring folder = L"C:\\" + std::wstring(246, L'f') + L"\\";  // 250 characters
  EXPECT_EQ(folder + L"123456789", windows_long_path(folder + L"123456789", kHere));
  EXPECT_EQ(L"\\\\?\\" + folder + L"1234567890", windows_long_path(folder + L"1234567890", kHere));
}

}  // namespace
}  // namespace vek
