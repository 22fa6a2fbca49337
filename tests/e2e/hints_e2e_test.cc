// The real vek binary's hints on standard error: a command line without a
// base name, a base name given with ".DAT", a word that asks for help, and
// a fault about a file that its console line does not name. The console
// lines of those runs stay exactly as they were.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/centred_loading.h"
#include "e2e/run_binary.h"
#include "support/scenery_builder.h"

namespace vek::e2e {
namespace {

const std::string kStartUp = "\n VEK version 01 - batch editor for scenery files\n\n\n";

bool windows() { return vek_under_test(VEK_BINARY).windows(); }

Outcome vek(const TempFolder& folder, const std::vector<std::string>& arguments) {
  return run_vek(VEK_BINARY, folder.path(), arguments);
}

// The folder as the program names it from the root: Wine's drive Z: is
// this host's root.
std::string host_folder(const TempFolder& folder) {
  const std::string path = std::filesystem::canonical(folder.path()).string();
  return windows() ? "Z:" + path : path;
}

std::string on_this_host(std::string hint);

TEST(Hints, TheCommandLinePointsToHelpAndToTheBaseName) {
  struct Case {
    std::vector<std::string> arguments;
    const char* file;  // a file in the folder, besides none
    std::string console;
    int status;
    std::string errors;
  };
  const Case cases[] = {
      {{}, "", "         requires a command line argument.\n\n", 2, "Try 'vek --help'.\n"},
      {{"DEMO.DAT"},
       "DEMO.DAT",
       kStartUp + "File not found in DEMO.DAT.DAT\n",
       1,
       "vek: the base name is given without .DAT: vek DEMO\n"},
      {{"demo.dat"},
       "demo.dat",
       kStartUp + "File not found in DEMO.DAT.DAT\n",
       1,
       "vek: the base name is given without .DAT: vek DEMO\n"},
      {{"NONE.DAT"},
       "",
       kStartUp + "File not found in NONE.DAT.DAT\n",
       1,
       "vek: there is no \"NONE.DAT.DAT\", in any letter case, in the folder \"%FOLDER%\"\n"},
      {{"-h"}, "", kStartUp + "File not found in -H.DAT\n", 1, "Try 'vek --help'.\n"},
      {{"-H"}, "", kStartUp + "File not found in -H.DAT\n", 1, "Try 'vek --help'.\n"},
      {{"-?"}, "", kStartUp + "File not found in -?.DAT\n", 1, "Try 'vek --help'.\n"},
      {{"/?"}, "", kStartUp + "File not found in /?.DAT\n", 1, "Try 'vek --help'.\n"},
      {{"/h"}, "", kStartUp + "File not found in /H.DAT\n", 1, "Try 'vek --help'.\n"},
      {{"-x"},
       "",
       kStartUp + "File not found in -X.DAT\n",
       1,
       "vek: there is no \"-X.DAT\", in any letter case, in the folder \"%FOLDER%\"\n"},
      {{"sub/none"},
       "",
       kStartUp + "Path not found in SUB/NONE.DAT\n",
       1,
       "vek: the folder \"%FOLDER%/SUB\" of the command file does not exist\n"},
      // A command file of that name is run as ever.
      {{"-h"}, "-H.DAT", kStartUp + "\n VEK version 01 - batch editor for scenery files\n", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.empty() ? "(none)" : c.arguments.front() + " " + c.file);
    TempFolder folder;
    if (*c.file) folder.write(c.file, "end\r\n");
    const Outcome o = vek(folder, c.arguments);
    EXPECT_EQ(c.console, o.console);
    EXPECT_EQ(c.status, o.status);
    std::string errors = c.errors;
    if (const size_t at = errors.find("%FOLDER%"); at != std::string::npos) {
      errors = on_this_host(errors.replace(at, 8, host_folder(folder)));
    }
    EXPECT_EQ(errors, o.errors);
  }
}

// Lines 1-15 of the command file, 11 "report", 12 "library".
const char kCommands[] =
    "outdir\r\n"
    "%OUTDIR%\r\n"
    "indir\r\n"
    "IN\\\r\n"
    "output\r\n"
    "%OUTPUT%\r\n"
    "input\r\n"
    "SRC.BGL\r\n"
    "libdir\r\n"
    "lib\\\r\n"
    "report\r\n"
    "library\r\n"
    "TOWER.OBJ\r\n"
    "save\r\n"
    "end\r\n";

const char kSettingsLogged[] =
    " Ref: 2       Instruction:outdir\n"
    " Ref: 4       Instruction:indir\n"
    " Ref: 6       Instruction:output\n"
    " Ref: 8       Instruction:input\n"
    " Ref: 10      Instruction:libdir\n";

// What "report" shows of the one navaid of centred_builder(), and its log line.
const std::string kSourceLoads =
    centred_loading("IN\\SRC.BGL", ".\\OUT.BGL") + " Ref: 11      Instruction:report\n";

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  text.replace(text.find(from), from.size(), to);
  return text;
}

// A hint as this host writes it: Windows separates folders with
// backslashes and leaves letter case to its file system, so that "IN\"
// stays as spelled where Linux finds the folder "in".
std::string on_this_host(std::string hint) {
  if (!windows()) return hint;
  for (char& c : hint) c = c == '/' ? '\\' : c;
  for (size_t at; (at = hint.find("\"in\\")) != std::string::npos;) hint.replace(at, 4, "\"IN\\");
  return hint;
}

TEST(Hints, AFaultOfAFileNamesWhereItLeadsAndTheLinesOfItsName) {
  struct Case {
    const char* name;
    const char* outdir;
    const char* output;
    bool in_folder, source, short_source, lib_folder;
    std::string console;  // after the log lines of the settings
    std::string errors;   // as Linux writes it
  };
  const Case cases[] = {
      {"a missing source", ".\\", "OUT.BGL", true, false, false, true,
       "Bad source file request...\n",
       "vek: the source \"in/SRC.BGL\" (\"indir\" on line 3, \"input\" on line 7) does not "
       "exist\n"},
      {"a source in a missing folder", ".\\", "OUT.BGL", false, false, false, true,
       "Path not found in item 11 (report)\n",
       "vek: the folder \"IN\" of the source \"IN/SRC.BGL\" (\"indir\" on line 3, \"input\" on "
       "line 7) does not exist\n"},
      {"a short source", ".\\", "OUT.BGL", true, true, true, true, "Bad source file request...\n",
       "vek: the source \"in/SRC.BGL\" (\"indir\" on line 3, \"input\" on line 7) is 20 bytes "
       "long; a source has at least 50\n"},
      {"a missing output folder", ".\\", "NEW\\OUT.BGL", true, true, false, true,
       "Path not found in item 11 (report)\n",
       "vek: the folder \"./NEW\" of the output \"./NEW/OUT.BGL\" (\"outdir\" on line 1, "
       "\"output\" on line 5) does not exist\n"},
      {"a missing output directory", "OUT\\NEW\\", "OUT.BGL", true, true, false, true,
       "Path not found in item 11 (report)\n",
       "vek: the folder \"OUT\" of the patch file \"OUT/NEW/vek.xxx\" (\"outdir\" on line 1) does "
       "not exist\n"},
      {"a missing library object", ".\\", "OUT.BGL", true, true, false, true,
       kSourceLoads + std::string("Can't find scenery file (lib\\TOWER.OBJ), sorry...\n"
                                  "STOP in item 12 (library)\n"),
       "vek: the library object \"lib/TOWER.OBJ\" (\"libdir\" on line 9, \"library\" on line 12) "
       "does not exist\n"},
      {"a missing library folder", ".\\", "OUT.BGL", true, true, false, false,
       kSourceLoads + std::string("Path not found in item 12 (library)\n"),
       "vek: the folder \"lib\" of the library object \"lib/TOWER.OBJ\" (\"libdir\" on line 9, "
       "\"library\" on line 12) does not exist\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    if (c.in_folder) std::filesystem::create_directories(folder / "in");
    if (c.lib_folder) std::filesystem::create_directories(folder / "lib");
    const std::string source = centred_builder().build();
    if (c.source) folder.write("in/SRC.BGL", c.short_source ? source.substr(0, 20) : source);
    folder.write("DEMO.DAT",
                 replaced(replaced(kCommands, "%OUTDIR%", c.outdir), "%OUTPUT%", c.output));
    const Outcome o = vek(folder, {"DEMO"});
    EXPECT_EQ(1, o.status);
    EXPECT_EQ(kStartUp + kSettingsLogged + c.console, o.console);
    EXPECT_EQ(on_this_host(c.errors), o.errors);
  }
}

}  // namespace
}  // namespace vek::e2e
