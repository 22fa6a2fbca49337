// The real vek binary on names the run cannot use as they stand: an output
// name that is a folder (no "output" item after "outdir"), and names that
// hold a NUL byte.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "e2e/centred_loading.h"
#include "e2e/run_binary.h"
#include "support/scenery_builder.h"

namespace vek::e2e {
namespace {
using Files = std::set<std::string>;

Outcome vek(const TempFolder& folder, const std::vector<std::string>& arguments) {
  return run_vek(VEK_BINARY, folder.path(), arguments);
}

// One navaid of range 4 at N 16384, E 16384; the centre N 16390.25,
// E 16380.5.
std::string source() { return centred_builder().build(); }

// The loading lines of the console with `output` as the created file.
std::string loading(const std::string& output) { return centred_loading("in/SRC.SCN", output); }

std::string report_of(const std::string& report_name, const std::string& output) {
  std::string text =
      " VEK version 01 - batch editor for scenery files\r\n"
      "\r\n"
      "    This file: " + report_name + "\r\n"
      " Source  file: in/SRC.SCN\r\n"
      " Created file: " + output + "\r\n"
      "\r\n"
      " East  center: 16380.5000 \r\n"
      " North center: 16390.2500 \r\n"
      "\r\n"
      "\r\n"
      " 1     R: 4  N:16384.0000 E:16384.0000\r\n";
  for (const char* name : {"navaid      ", "polygon     ", "river       ", "road        ",
                           "line        ", "runway      ", "mountain    ", "gates       ",
                           "building    "}) {
    text += std::string(" -----------------\r\n Object class: ") + name + " total: " +
            (name[0] == 'n' ? " 1 " : " 0 ") + "\r\n\r\n";
  }
  return text + "=====================================================================\r\n" +
         "              Total: 1 \r\n";
}

const char kStartUp[] = "\n VEK version 01 - batch editor for scenery files\n\n\n";
const char kClosing[] = "\n VEK version 01 - batch editor for scenery files\n";

// A command file that only wants the inventory: with an output folder and
// no "output" item, the output's name is the folder itself, which
// "report" leaves as it is.
TEST(ReportOnly, AnOutputNameThatIsAFolderIsLeftAndTheRunGoesOn) {
  struct Case {
    const char* name;
    std::string commands;
    std::string console;
    std::string output;  // as the loading lines name it
  };
  const Case cases[] = {
      {"with an output folder",
       "outdir\r\nout/\r\nindir\r\nin/\r\ninput\r\nSRC.SCN\r\nreport\r\nend\r\n",
       " Ref: 2       Instruction:outdir\n"
       " Ref: 4       Instruction:indir\n"
       " Ref: 6       Instruction:input\n",
       "out/"},
      {"without one",
       "indir\r\nin/\r\ninput\r\nSRC.SCN\r\nreport\r\nend\r\n",
       " Ref: 2       Instruction:indir\n"
       " Ref: 4       Instruction:input\n",
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    folder.write("in/SRC.SCN", source());
    folder.write("out/EARLIER.BGL", "an earlier output");
    folder.write("INV.DAT", c.commands);
    const Outcome run = vek(folder, {"INV"});
    EXPECT_EQ(0, run.status) << run.errors;
    const std::string report_line = c.output.empty() ? " Ref: 5       Instruction:report\n"
                                                     : " Ref: 7       Instruction:report\n";
    EXPECT_EQ(kStartUp + c.console + loading(c.output) + report_line + kClosing, run.console);
    EXPECT_EQ(report_of("INV.RPT", c.output) +
                  (c.output.empty() ? " Ref: 5       Instruction:report\r\n"
                                    : " Ref: 7       Instruction:report\r\n"),
              folder.read("INV.RPT"));
    EXPECT_EQ(source(), folder.read("in/SRC.SCN"));
    EXPECT_EQ("an earlier output", folder.read("out/EARLIER.BGL"));
    EXPECT_EQ((Files{"INV.DAT", "INV.RPT", "in/SRC.SCN", "out/EARLIER.BGL"}), folder.files());
  }
}

// A "save" to the folder then fails on its own, and leaves no temporary.
TEST(ReportOnly, ASaveToTheFolderIsItsFaultAndLeavesNoTemporary) {
  TempFolder folder;
  folder.write("in/SRC.SCN", source());
  folder.write("out/EARLIER.BGL", "an earlier output");
  folder.write("INV.DAT",
               "outdir\r\nout/\r\nindir\r\nin/\r\ninput\r\nSRC.SCN\r\nreport\r\nsave\r\nend\r\n");
  const Outcome run = vek(folder, {"INV"});
  EXPECT_EQ(1, run.status);
  EXPECT_EQ(std::string(kStartUp) +
                " Ref: 2       Instruction:outdir\n"
                " Ref: 4       Instruction:indir\n"
                " Ref: 6       Instruction:input\n" +
                loading("out/") + " Ref: 7       Instruction:report\n" +
                "Permission denied in item 8 (save)\n",
            run.console);
  EXPECT_EQ("an earlier output", folder.read("out/EARLIER.BGL"));
  // The patch file stays, as at every fault.
  EXPECT_EQ((Files{"INV.DAT", "INV.RPT", "in/SRC.SCN", "out/EARLIER.BGL", "out/vek.xxx"}),
            folder.files());
}

// A name cut short at a NUL byte would name another file: each such name
// is "Bad file name" where the run uses it, and the file its first part
// names is neither read, written nor removed.
TEST(NulInNames, EachKindOfNameIsABadFileNameWhereItIsUsed) {
  const std::string nul(1, '\0');
  struct Case {
    const char* name;
    std::string settings;  // before "report"
    std::string after;     // between "report" and "save"
    std::string fault;     // the last console line
    Files left;            // besides INV.DAT, INV.RPT and in/SRC.SCN
  };
  const std::string in = "indir\r\nin/\r\ninput\r\nSRC.SCN\r\n";
  const Case cases[] = {
      {"the source", "indir\r\nin/\r\ninput\r\n\"SRC.SCN" + nul + ".OLD\"\r\noutdir\r\nout/\r\n" +
                         "output\r\nNEW.SCN\r\n",
       "", "Bad file name in item 9 (report)", {"out/NEW.SCN", "out/vek.xxx"}},
      {"the output", in + "outdir\r\nout/\r\noutput\r\n\"NEW" + nul + ".SCN\"\r\n", "",
       "Bad file name in item 9 (report)", {"out/NEW", "out/vek.xxx"}},
      {"the patch file's folder", in + "outdir\r\n\"out" + nul + "x/\"\r\noutput\r\nNEW.SCN\r\n",
       "", "Bad file name in item 9 (report)", {"out/NEW.SCN"}},
      {"a library object", in + "outdir\r\nout/\r\noutput\r\nLIB.SCN\r\n",
       "library\r\n\"OBJ" + nul + ".LIB\"\r\n", "Bad file name in item 10 (library)",
       {"out/vek.xxx", "OBJ"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    folder.write("in/SRC.SCN", source());
    folder.write("in/SRC.SCN.OLD", "not a scenery");
    // Files under the shorter names: an earlier output, a library object.
    folder.write("out/NEW", "earlier");
    folder.write("out/NEW.SCN", "earlier");
    folder.write("OBJ", std::string(40, '\x08'));
    folder.write("INV.DAT", c.settings + "report\r\n" + c.after + "save\r\nend\r\n");
    const Outcome run = vek(folder, {"INV"});
    EXPECT_EQ(1, run.status);
    const std::string tail = "\n" + c.fault + "\n";
    ASSERT_GE(run.console.size(), tail.size());
    EXPECT_EQ(tail, run.console.substr(run.console.size() - tail.size()));
    EXPECT_EQ("earlier", folder.read("out/NEW"));
    EXPECT_EQ("earlier", folder.read("out/NEW.SCN"));
    EXPECT_EQ(std::string(40, '\x08'), folder.read("OBJ"));
    Files left = {"INV.DAT", "INV.RPT", "in/SRC.SCN", "in/SRC.SCN.OLD", "out/NEW", "OBJ",
                  "out/NEW.SCN"};
    left.insert(c.left.begin(), c.left.end());
    EXPECT_EQ(left, folder.files());
  }
}

}  // namespace
}  // namespace vek::e2e
