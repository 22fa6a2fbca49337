// The real vek binary with DOS drive letters: a drive is the folder in its
// variable, and absolute folders on drive Z: in any letter case.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "common/bytes.h"
#include "e2e/expected_output.h"
#include "e2e/run_binary.h"
#include "scenery/encodings.h"
#include "scenery/scenery_format.h"
#include "support/scenery_builder.h"

namespace vek::e2e {
namespace {
namespace fs = std::filesystem;

// --- Drives ---------------------------------------------------------------

TEST(Drives, ALetterDriveIsTheFolderInItsVariable) {
  TempFolder folder;
  folder.write("fs/Scen/Src.bgl", small_scenery());
  folder.write("DEMO.DAT",
               "indir\r\nc:\\SCEN\\\r\ninput\r\nSRC.BGL\r\noutdir\r\nC:\\scen\\\r\n"
               "output\r\nOUT.BGL\r\nreport\r\nsave\r\nend\r\n");
  const Outcome run = vek(folder, {"DEMO"}, {{"VEK_DRIVE_C", (folder / "fs").string()}});
  EXPECT_EQ(0, run.status) << run.console;
  EXPECT_NE(std::string::npos, run.console.find(" Source  file: c:\\SCEN\\SRC.BGL\n"));
  EXPECT_NE(std::string::npos, run.console.find(" Created file: C:\\scen\\OUT.BGL\n"));
  EXPECT_EQ(small_scenery(), folder.read("fs/Scen/OUT.BGL"));
  EXPECT_EQ((Files{"DEMO.DAT", "DEMO.RPT", "fs/Scen/OUT.BGL", "fs/Scen/Src.bgl"}), folder.files());

  EXPECT_EQ("", run.errors);

  // Without the variable the console is as ever; a host without drives
  // tells on standard error which variable to set, once. On Windows C: is
  // the host's own drive, which has no folder SCEN: the hint names it.
  const Outcome unset = vek(folder, {"DEMO"});
  EXPECT_EQ(kStartUp +
                " Ref: 2       Instruction:indir\n"
                " Ref: 4       Instruction:input\n"
                " Ref: 6       Instruction:outdir\n"
                " Ref: 8       Instruction:output\n"
                "Path not found in item 9 (report)\n",
            unset.console);
  EXPECT_EQ(1, unset.status);
  EXPECT_EQ(windows() ? "vek: the folder \"C:\\scen\" of the patch file \"C:\\scen\\vek.xxx\" "
                        "(\"outdir\" on line 5) does not exist\n"
                      : "vek: drive C: is not mapped: set VEK_DRIVE_C to the directory that "
                        "stands for it\n",
            unset.errors);
  EXPECT_EQ(small_scenery(), folder.read("fs/Scen/OUT.BGL"));  // the earlier output
}

// The folder `path` as an absolute name on drive Z:, which Windows under
// Wine maps to the root of this host ("Z:\\tmp\\vek-e2e-x\\In\\").
std::string on_drive_z(const fs::path& path) {
  std::string name = "Z:" + path.generic_string() + "/";
  std::replace(name.begin(), name.end(), '/', '\\');
  return name;
}

std::string other_letter_case(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') {
      c = static_cast<char>(c - 'a' + 'A');
    } else if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');
    }
  }
  return text;
}

// The bundled example with its folders as absolute names on drive Z:, as
// spelled and in other letter case, gives the bytes of the example run in
// one folder. On Windows Z: is the host's drive; elsewhere VEK_DRIVE_Z
// maps it to the root.
TEST(Drives, AbsoluteFoldersOnDriveZInAnyLetterCase) {
  std::ifstream commands(VEK_EXAMPLE_COMMANDS, std::ios::binary);
  const std::string demo(std::istreambuf_iterator<char>(commands), {});
  const std::string folders = "outdir\r\n.\\\r\nindir\r\n.\\\r\nlibdir\r\n.\\\r\n";
  ASSERT_EQ(0u, demo.rfind(folders, 0)) << "DEMO.DAT no longer begins with its three folders";

  TempFolder here;
  ASSERT_EQ(0, run_program(VEK_MAKE_EXAMPLE, here.path(), {here.path().string()}).status);
  here.write("DEMO.DAT", demo);
  const Outcome reference = vek(here, {"DEMO"});
  ASSERT_EQ(0, reference.status) << reference.console;

  std::map<std::string, std::optional<std::string>> environment;
  if (!windows()) environment["VEK_DRIVE_Z"] = "/";
  for (const bool other_case : {false, true}) {
    SCOPED_TRACE(other_case ? "other letter case" : "as spelled");
    TempFolder folder;
    ASSERT_EQ(0, run_program(VEK_MAKE_EXAMPLE, folder.path(), {folder.path().string()}).status);
    fs::create_directories(folder / "In");
    fs::create_directories(folder / "Lib");
    fs::create_directories(folder / "Out");
    fs::rename(folder / "EXAMPLE.BGL", folder / "In" / "EXAMPLE.BGL");
    fs::rename(folder / "TOWER.OBJ", folder / "Lib" / "TOWER.OBJ");
    auto spelled = [&](const char* sub) {
      const std::string name = on_drive_z(folder / sub);
      return other_case ? other_letter_case(name) : name;
    };
    const std::string in = spelled("In"), lib = spelled("Lib"), out = spelled("Out");
    ASSERT_EQ(0u, in.rfind(other_case ? "z:\\" : "Z:\\", 0)) << in;
    folder.write("DEMO.DAT", "outdir\r\n" + out + "\r\nindir\r\n" + in + "\r\nlibdir\r\n" + lib +
                                 "\r\n" + demo.substr(folders.size()));

    const Outcome run = vek(folder, {"DEMO"}, environment);
    EXPECT_EQ(0, run.status) << run.console;
    EXPECT_EQ("", run.errors);
    EXPECT_NE(std::string::npos, run.console.find(" Source  file: " + in + "EXAMPLE.BGL\n"))
        << run.console;
    EXPECT_NE(std::string::npos, run.console.find(" Created file: " + out + "DEMOOUT.BGL\n"));
    auto as_here = [&](std::string text) {
      for (const std::string& dir : {in, lib, out}) {
        for (size_t at; (at = text.find(dir)) != std::string::npos;)
          text.replace(at, dir.size(), ".\\");
      }
      return text;
    };
    EXPECT_EQ(reference.console, as_here(run.console));
    EXPECT_EQ(here.read("DEMO.RPT").value_or("-"), as_here(folder.read("DEMO.RPT").value_or("")));
    EXPECT_EQ(here.read("DEMOOUT.BGL"), folder.read("Out/DEMOOUT.BGL"));
    EXPECT_EQ((Files{"DEMO.DAT", "DEMO.RPT", "In/EXAMPLE.BGL", "Lib/TOWER.OBJ", "Out/DEMOOUT.BGL"}),
              folder.files());
  }
}

}  // namespace
}  // namespace vek::e2e
