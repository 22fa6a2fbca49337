// The bundled example is a model command file: its check finds nothing.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "e2e/run_binary.h"

namespace vek::e2e {
namespace {

// Builds the example's files in a temporary folder, adds the bundled commands as DEMO.DAT, then
// has vek check them and compares its output, status and the folder's contents.
TEST(Example, ItsCheckFindsNothing) {
  TempFolder folder;
  ASSERT_EQ(0, run_program(VEK_MAKE_EXAMPLE, folder.path(), {folder.path().string()}).status);
  // Binary mode keeps the line ends as bundled.
  std::ifstream commands(VEK_EXAMPLE_COMMANDS, std::ios::binary);
  folder.write("DEMO.DAT", std::string(std::istreambuf_iterator<char>(commands), {}));
  const Outcome check = run_vek(VEK_BINARY, folder.path(), {"--check", "DEMO"});
  EXPECT_EQ("DEMO.DAT: 0 warnings, 0 errors; the run would write .\\DEMOOUT.BGL (868 bytes)\n",
            check.console);
  EXPECT_EQ("", check.errors);
  EXPECT_EQ(0, check.status);
  // DEMOOUT.BGL must be absent: a check only names the file a run would write.
  EXPECT_EQ((std::set<std::string>{"DEMO.DAT", "EXAMPLE.BGL", "TOWER.OBJ"}), folder.files());
}

}  // namespace
}  // namespace vek::e2e
