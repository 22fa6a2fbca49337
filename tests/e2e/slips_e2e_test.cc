// The real vek binary on the slips a user makes in a first command file:
// a folder item without its final backslash, a command file saved with a
// UTF-8 byte-order mark, and names that lead elsewhere on the disk than
// they read. The console lines stay as they were; the check and standard
// error say what happened.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "e2e/centred_loading.h"
#include "e2e/expected_output.h"
#include "e2e/run_binary.h"
#include "support/sample_scenery.h"
#include "support/scenery_builder.h"

namespace vek::e2e {
namespace {

// A line as this host writes it: Windows separates the folders of its
// paths with backslashes.
std::string on_this_host(std::string line) {
  if (windows()) {
    for (char& c : line) c = c == '/' ? '\\' : c;
  }
  return line;
}

const char kJoined[] =
    "outdir\r\nFS\\SCENERY\r\ninput\r\nSRC.BGL\r\noutput\r\nNEW.BGL\r\nreport\r\nsave\r\nend\r\n";

TEST(Slips, AnOutdirWithoutItsFinalBackslashIsAWarningAndTheRunSaysWhereTheOutputWent) {
  TempFolder folder;
  std::filesystem::create_directories(folder / "FS" / "SCENERY");
  const std::string source = centred_builder().build();
  folder.write("SRC.BGL", source);
  folder.write("DEMO.DAT", kJoined);

  const Outcome check = vek(folder, {"--check", "DEMO"});
  EXPECT_EQ(1, check.status);
  EXPECT_EQ("DEMO.DAT:2: warning: \"outdir\" \"FS\\SCENERY\" has no final separator: with "
            "\"NEW.BGL\" it gives \"FS\\SCENERYNEW.BGL\"; did you mean \"FS\\SCENERY\\\"?\n"
            "DEMO.DAT: 1 warning, 0 errors; the run would write FS\\SCENERYNEW.BGL (" +
                std::to_string(source.size()) + " bytes)\n",
            check.console);
  EXPECT_EQ("", check.errors);
  EXPECT_EQ((Files{"DEMO.DAT", "SRC.BGL"}), folder.files());

  // The run joins the two as ever, and says so once the output is there.
  const Outcome run = vek(folder, {"DEMO"});
  EXPECT_EQ(0, run.status);
  EXPECT_EQ(kStartUp +
                " Ref: 2       Instruction:outdir\n"
                " Ref: 4       Instruction:input\n"
                " Ref: 6       Instruction:output\n" +
                centred_loading("SRC.BGL", "FS\\SCENERYNEW.BGL") +
                " Ref: 7       Instruction:report\n"
                " Ref: 8       Instruction:save\n" + kClosing,
            run.console);
  EXPECT_EQ(on_this_host("vek: the output went to \"FS/SCENERYNEW.BGL\", beside the folder "
                         "\"FS/SCENERY\", not into it: \"outdir\" \"FS\\SCENERY\" on line 2 has no "
                         "final separator (\"FS\\SCENERY\\\" puts it into the folder)\n"),
            run.errors);
  EXPECT_EQ(source, folder.read("FS/SCENERYNEW.BGL"));

  // Where no such folder is, nothing went elsewhere than the item says.
  TempFolder plain;
  std::filesystem::create_directories(plain / "FS");
  plain.write("SRC.BGL", source);
  plain.write("DEMO.DAT", kJoined);
  const Outcome beside = vek(plain, {"DEMO"});
  EXPECT_EQ(0, beside.status);
  EXPECT_EQ("", beside.errors);
  EXPECT_EQ(source, plain.read("FS/SCENERYNEW.BGL"));
}

TEST(Slips, EveryFolderItemIsCheckedWhereItsNameIsMadeAndOnlyThere) {
  struct Case {
    const char* name;
    std::string commands;
    std::string findings;
  };
  const std::string tail = "report\r\nlibrary\r\nOBJ.LIB\r\nlibrary\r\nOBJ.LIB\r\nsave\r\nend\r\n";
  const Case cases[] = {
      {"indir", "indir\r\nIN\r\ninput\r\nSRC.BGL\r\noutput\r\nNEW.BGL\r\n" + tail,
       "DEMO.DAT:2: warning: \"indir\" \"IN\" has no final separator: with \"SRC.BGL\" it gives "
       "\"INSRC.BGL\"; did you mean \"IN\\\"?\n"
       "DEMO.DAT:3: error: \"input\" names the file \"SRC.BGL\" (on disk \"INSRC.BGL\"), which "
       "does not exist: the run stops at line 7: Bad source file request...\n"},
      // Once for the value, however many objects it serves; a slash asks
      // for a slash.
      {"libdir", "libdir\r\nlib/objects\r\ninput\r\nSRC.BGL\r\noutput\r\nNEW.BGL\r\n" + tail,
       "DEMO.DAT:2: warning: \"libdir\" \"lib/objects\" has no final separator: with "
       "\"OBJ.LIB\" it gives \"lib/objectsOBJ.LIB\"; did you mean \"lib/objects/\"?\n"
       "DEMO.DAT: 1 warning, 0 errors; the run would write NEW.BGL ("},
      // Folders with their separators join as meant.
      {"folders with their separators",
       "outdir\r\nOUT\\\r\nindir\r\n.\\\r\nlibdir\r\nC:\r\ninput\r\nSRC.BGL\r\noutput\r\nNEW.BGL\r\n"
       "report\r\nsave\r\nend\r\n",
       "DEMO.DAT: 0 warnings, 0 errors; the run would write OUT\\NEW.BGL ("},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    std::filesystem::create_directories(folder / "OUT");
    folder.write("SRC.BGL", centred_builder().build());
    folder.write("lib/objectsOBJ.LIB", sample_library_object());
    folder.write("DEMO.DAT", c.commands);
    const Outcome check = vek(folder, {"--check", "DEMO"});
    EXPECT_EQ(0u, check.console.rfind(c.findings, 0)) << check.console;
    EXPECT_EQ(c.findings.find("0 warnings, 0 errors") == std::string::npos, check.status != 0)
        << check.console;
  }
}

TEST(Slips, AByteOrderMarkBeforeTheFirstItemIsSkippedAndNoted) {
  TempFolder folder;
  const std::string source = centred_builder().build();
  folder.write("SRC.BGL", source);
  std::filesystem::create_directories(folder / "OUT");
  folder.write("DEMO.DAT",
               "\xEF\xBB\xBFoutdir\r\nOUT\\\r\ninput\r\nSRC.BGL\r\noutput\r\nNEW.BGL\r\nreport\r\n"
               "save\r\nend\r\n");

  const Outcome check = vek(folder, {"--check", "DEMO"});
  EXPECT_EQ(0, check.status);
  EXPECT_EQ("DEMO.DAT:1: note: the command file begins with a UTF-8 byte-order mark, which the "
            "run skips\n"
            "DEMO.DAT: 0 warnings, 0 errors; the run would write OUT\\NEW.BGL (" +
                std::to_string(source.size()) + " bytes)\n",
            check.console);

  const Outcome run = vek(folder, {"DEMO"});
  EXPECT_EQ(0, run.status);
  EXPECT_EQ(kStartUp +
                " Ref: 2       Instruction:outdir\n"
                " Ref: 4       Instruction:input\n"
                " Ref: 6       Instruction:output\n" +
                centred_loading("SRC.BGL", "OUT\\NEW.BGL") +
                " Ref: 7       Instruction:report\n"
                " Ref: 8       Instruction:save\n" + kClosing,
            run.console);
  EXPECT_EQ("", run.errors);
  EXPECT_EQ(source, folder.read("OUT/NEW.BGL"));
  // The mark only at the very start: later, its bytes are an item's.
  folder.write("DEMO.DAT", "\r\n\xEF\xBB\xBFoutdir\r\nend\r\n");
  EXPECT_EQ(kStartUp + " Ref: 1       Comment:\xEF\xBB\xBFoutdir\n" + kClosing,
            vek(folder, {"DEMO"}).console);
}

// Where a name matches a folder that differs in letter case, the check
// gives the folder it found; Windows finds the name as spelled.
TEST(Slips, TheCheckGivesTheHostPathBesideTheDosName) {
  TempFolder folder;
  std::filesystem::create_directories(folder / "Fs" / "scenery");
  const std::string source = centred_builder().build();
  folder.write("SRC.BGL", source);
  folder.write("DEMO.DAT",
               "outdir\r\nFS\\SCENERY\\\r\nlibdir\r\nFS\\LIB\\\r\ninput\r\nSRC.BGL\r\noutput\r\n"
               "NEW.BGL\r\nreport\r\nsave\r\nlibrary\r\nOBJ.LIB\r\nend\r\n");
  const Outcome check = vek(folder, {"--check", "DEMO"});
  EXPECT_EQ(1, check.status);
  const std::string lib = windows() ? "" : " (on disk \"Fs/LIB\")";
  EXPECT_EQ("DEMO.DAT:3: error: \"libdir\" names the folder \"FS\\LIB\\\"" + lib +
                ", which does not exist: the run stops at line 11: Path not found\n"
                "DEMO.DAT: 0 warnings, 1 error; the run would stop at line 11\n",
            check.console);

  folder.write("DEMO.DAT",
               "outdir\r\nFS\\SCENERY\\\r\ninput\r\nSRC.BGL\r\noutput\r\nNEW.BGL\r\nreport\r\n"
               "save\r\nend\r\n");
  const std::string output = windows() ? "" : "on disk \"Fs/scenery/NEW.BGL\", ";
  EXPECT_EQ("DEMO.DAT: 0 warnings, 0 errors; the run would write FS\\SCENERY\\NEW.BGL (" +
                output + std::to_string(source.size()) + " bytes)\n",
            vek(folder, {"--check", "DEMO"}).console);
}

TEST(Slips, TheCheckOfAMissingCommandFileHasTheHintsOfTheRun) {
  TempFolder folder;
  folder.write("AREA.DAT", "end\r\n");
  const Outcome dat = vek(folder, {"--check", "AREA.DAT"});
  EXPECT_EQ(1, dat.status);
  EXPECT_EQ("AREA.DAT.DAT: error: the command file cannot be read: File not found; the base name "
            "is given without .DAT: vek --check AREA\n"
            "AREA.DAT.DAT: 0 warnings, 1 error; the run would stop before its first command\n",
            dat.console);
  EXPECT_EQ("", dat.errors);
  const std::string root = std::filesystem::canonical(folder.path()).string();
  EXPECT_EQ("NONE.DAT: error: the command file cannot be read: File not found; there is no "
            "\"NONE.DAT\", in any letter case, in the folder \"" +
                on_this_host(windows() ? "Z:" + root : root) +
                "\"\n"
                "NONE.DAT: 0 warnings, 1 error; the run would stop before its first command\n",
            vek(folder, {"--check", "none"}).console);
}

}  // namespace
}  // namespace vek::e2e
