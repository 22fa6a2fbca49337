// The real vek binary on folders whose paths are longer than 260
// characters, the limit of Windows' file calls for paths in their plain
// form: the bundled example run there gives the bytes of its run in a
// folder of its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "e2e/run_binary.h"

namespace vek::e2e {
namespace {
namespace fs = std::filesystem;

bool windows() { return vek_under_test(VEK_BINARY).windows(); }

// The folder `path` as an absolute name on drive Z:, which Windows under
// Wine gives to the root, and VEK_DRIVE_Z gives to it elsewhere.
std::string on_drive_z(const fs::path& path) {
  std::string name = "Z:" + path.generic_string();
  for (char& c : name) c = c == '/' ? '\\' : c;
  return name + "\\";
}

std::string example_commands() {
  std::ifstream commands(VEK_EXAMPLE_COMMANDS, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(commands), {});
}

TEST(LongPaths, TheExampleRunsInFoldersOfPathsOver260Characters) {
  const std::string demo = example_commands();
  const std::string folders = "outdir\r\n.\\\r\nindir\r\n.\\\r\nlibdir\r\n.\\\r\n";
  ASSERT_EQ(0u, demo.rfind(folders, 0)) << "DEMO.DAT no longer begins with its three folders";
  TempFolder here;
  ASSERT_EQ(0, run_program(VEK_MAKE_EXAMPLE, here.path(), {here.path().string()}).status);
  here.write("DEMO.DAT", demo);
  const Outcome reference = run_vek(VEK_BINARY, here.path(), {"DEMO"});
  ASSERT_EQ(0, reference.status) << reference.console;

  // Four folders of 70 letters each, below the temporary folder.
  const std::string deep = std::string(70, 'a') + "/" + std::string(70, 'b') + "/" +
                           std::string(70, 'c') + "/" + std::string(70, 'd');
  for (const bool absolute : {true, false}) {
    SCOPED_TRACE(absolute ? "absolute names" : "names relative to the current folder");
    TempFolder folder;
    ASSERT_EQ(0, run_program(VEK_MAKE_EXAMPLE, folder.path(), {folder.path().string()}).status);
    for (const char* sub : {"in", "lib", "out"}) fs::create_directories(folder / deep / sub);
    fs::rename(folder / "EXAMPLE.BGL", folder / deep / "in" / "EXAMPLE.BGL");
    fs::rename(folder / "TOWER.OBJ", folder / deep / "lib" / "TOWER.OBJ");
    auto name = [&](const char* sub) {
      const fs::path path = fs::path(deep) / sub;
      if (absolute) return on_drive_z(folder / path);
      std::string relative = path.generic_string() + "/";
      for (char& c : relative) c = c == '/' ? '\\' : c;
      return relative;
    };
    const std::string in = name("in"), lib = name("lib"), out = name("out");
    ASSERT_GT((folder / deep / "out" / "DEMOOUT.BGL").string().size(), 300u);
    folder.write("DEMO.DAT", "outdir\r\n" + out + "\r\nindir\r\n" + in + "\r\nlibdir\r\n" + lib +
                                 "\r\n" + demo.substr(folders.size()));

    std::map<std::string, std::optional<std::string>> environment;
    if (!windows()) environment["VEK_DRIVE_Z"] = "/";
    const Outcome run = run_vek(VEK_BINARY, folder.path(), {"DEMO"}, environment);
    EXPECT_EQ(0, run.status) << run.console;
    EXPECT_EQ("", run.errors);
    // The name is longer than a console line: it starts a line of its own.
    EXPECT_NE(std::string::npos, run.console.find(" Created file: \n" + out + "DEMOOUT.BGL\n"))
        << run.console;
    EXPECT_EQ(here.read("DEMOOUT.BGL"), folder.read(deep + "/out/DEMOOUT.BGL"));
    EXPECT_EQ((std::set<std::string>{"DEMO.DAT", "DEMO.RPT", deep + "/in/EXAMPLE.BGL",
                                     deep + "/lib/TOWER.OBJ", deep + "/out/DEMOOUT.BGL"}),
              folder.files());
  }
}

}  // namespace
}  // namespace vek::e2e
