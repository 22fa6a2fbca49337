// The real vek binary at "report" on real files: the early ends and faults
// of a source that does not load, and the files each leaves.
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

// --- Early ends of "report" ---------------------------------------------

struct SameFileCase {
  const char* name;
  // Items are numbered across commands and arguments alike, so one command with one argument takes
  // two: "input" is item 1 and its file name item 2.
  std::vector<Command> commands;  // before "report"
  const char* source;             // the source's name in the folder
  const char* patch = "vek.xxx";  // where the patch file is made
};

// The cases reach the source by the same name, other letter case, a dot folder, a path that goes
// up and back, and a symbolic link. The run has to see past the spelling, stop at "report" with
// exit status 1 and leave the source's bytes as they were.
TEST(Report, OutputNamingTheSourceEndsTheRunEarly) {
  const SameFileCase cases[] = {
      {"same name", {{"input", {"SRC.BGL"}}, {"output", {"SRC.BGL"}}}, "SRC.BGL"},
      {"case variant", {{"input", {"SRC.BGL"}}, {"output", {"src.bgl"}}}, "SRC.BGL"},
      {"dot folder",
       {{"input", {"SRC.BGL"}}, {"outdir", {".\\"}}, {"output", {"SRC.BGL"}}},
       "SRC.BGL"},
      {"up and back",
       {{"indir", {"SUB\\"}},
        {"input", {"SRC.BGL"}},
        {"outdir", {"SUB\\X\\..\\"}},
        {"output", {"SRC.BGL"}}},
       "SUB/SRC.BGL",
       "SUB/vek.xxx"},
      {"link", {{"input", {"SRC.BGL"}}, {"output", {"LINK.BGL"}}}, "SRC.BGL"},
  };
  for (const SameFileCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    folder.write(c.source, small_scenery());
    // The host walks through X to resolve "SUB\X\..\", so X has to exist for the "up and back"
    // case. The other cases can have it too, since files() leaves folders out.
    fs::create_directories(folder / "SUB" / "X");
    // The link's target is relative and resolves against the folder that holds the link, so it
    // reaches the SRC.BGL written above.
    if (std::string(c.name) == "link") fs::create_symlink("SRC.BGL", folder / "LINK.BGL");
    std::vector<Command> commands = c.commands;
    commands.push_back({"report", {}});
    commands.push_back({"save", {}});
    folder.write("DEMO.DAT", command_file(commands));
    // Taken before the run, so that the comparison at the end allows exactly two new files, the
    // report and the patch file.
    const Files before = folder.files();

    const Outcome run = vek(folder, {"DEMO"});
    std::string console = kStartUp;
    // The log lines cover the commands before "report" and no more: neither "report" nor "save"
    // may show up in the console of a run that ends here.
    for (const std::string& line : log_lines(c.commands)) console += line + "\n";
    console += "Output file cannot be the same as input, please correct.\n";
    EXPECT_EQ(console, run.console);
    EXPECT_EQ(1, run.status);
    // read() gives nullopt for an absent file, so this equality also demands that the report was
    // created. It holds the opening lines and nothing after them.
    EXPECT_EQ(crlf(report_opening()), folder.read("DEMO.RPT"));
    EXPECT_EQ(small_scenery(), folder.read(c.source));
    Files after = before;
    after.insert({"DEMO.RPT", c.patch});
    EXPECT_EQ(after, folder.files());
  }
}

// A source that is absent and one of 49 zero bytes must end alike: the same message, the same exit
// status, a report with the opening alone and no OUT.BGL.
TEST(Report, MissingOrShortSourceIsABadSourceFileRequest) {
  struct Case {
    const char* name;
    // nullopt means that the file is not created. The same value is compared with read() after the
    // run, so an absent source must still be absent then.
    std::optional<Bytes> source;
  };
  const Case cases[] = {{"missing", std::nullopt}, {"49 bytes", Bytes(49, '\0')}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    if (c.source) folder.write("SRC.BGL", *c.source);
    folder.write("DEMO.DAT", "input\r\nSRC.BGL\r\noutput\r\nOUT.BGL\r\nreport\r\nsave\r\nend\r\n");
    const Outcome run = vek(folder, {"DEMO"});
    EXPECT_EQ(kStartUp + log_line(2, "input") + "\n" + log_line(4, "output") + "\n" +
                  "Bad source file request...\n",
              run.console);
    EXPECT_EQ(1, run.status);
    EXPECT_EQ(crlf(report_opening()), folder.read("DEMO.RPT"));
    // The patch file is left behind, while OUT.BGL must not appear: "report" fails before "save"
    // is reached.
    Files left = {"DEMO.DAT", "DEMO.RPT", "vek.xxx"};
    if (c.source) left.insert("SRC.BGL");
    EXPECT_EQ(left, folder.files());
    EXPECT_EQ(c.source, folder.read("SRC.BGL"));
  }
}

// A folder that does not exist gives another message than a file missing from an existing folder,
// and this one names the item. Three commands with one argument each take items 1 to 6, which
// makes "report" item 7.
TEST(Report, ASourceInAMissingFolderIsPathNotFound) {
  TempFolder folder;
  folder.write("DEMO.DAT",
               "indir\r\nNONE\\\r\ninput\r\nSRC.BGL\r\noutput\r\nOUT.BGL\r\nreport\r\nend\r\n");
  const Outcome run = vek(folder, {"DEMO"});
  EXPECT_EQ(1, run.status);
  const std::string tail = log_line(6, "output") + "\nPath not found in item 7 (report)\n";
  // Without this check a console shorter than the tail would wrap the unsigned subtraction below,
  // and substr would throw instead of the test failing with a message.
  ASSERT_GE(run.console.size(), tail.size());
  EXPECT_EQ(tail, run.console.substr(run.console.size() - tail.size()));
  EXPECT_EQ((Files{"DEMO.DAT", "DEMO.RPT", "vek.xxx"}), folder.files());
}

TEST(Report, DamagedSourceIsABadSceneryFileAndWritesNoOutput) {
  SceneryBuilder b;
  b.add(kPolygon, make_record(kPolygon, 4, 40, 5, 16390.25, 16380.0, 37));
  b.add(kPolygon, make_record(kPolygon, 4, 40, 5, 16390.25, 16380.0, 37));
  b.add(9, make_record(9, 9, 60, 1, 16000, 17000));
  const Bytes good = b.build();
  // The faults of each kind of damage: tests/scenery/load_test.cc.
  struct Case {
    const char* name;
    Bytes source;
    const char* names;  // what the fault text names
  };
  // The fault must name the kind of element being read where the bytes run out. The first cut
  // falls among the polygon records; the second takes off the last byte of the file, behind the
  // building record.
  const Case cases[] = {
      {"cut inside a record", good.substr(0, 100), "polygon"},
      {"cut after the last record", good.substr(0, good.size() - 1), "building"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    folder.write("SRC.BGL", c.source);
    folder.write("OUT.BGL", "an old output");
    folder.write("DEMO.DAT", "input\r\nSRC.BGL\r\noutput\r\nOUT.BGL\r\nreport\r\nsave\r\nend\r\n");
    const Outcome run = vek(folder, {"DEMO"});
    // The leading line feed makes sure that the fault starts a line of its own; fault + 1 below
    // then skips it.
    const size_t fault = run.console.find("\nBad scenery file");
    ASSERT_NE(std::string::npos, fault) << run.console;
    const std::string fault_line = run.console.substr(fault + 1);
    EXPECT_NE(std::string::npos, fault_line.find(c.names)) << fault_line;
    EXPECT_EQ(std::string::npos, fault_line.find("STOP"));
    EXPECT_EQ(fault_line.size() - 1, fault_line.find('\n'));  // the last line: no closing lines
    EXPECT_EQ(1, run.status);
    EXPECT_EQ(c.source, folder.read("SRC.BGL"));
    EXPECT_EQ("an old output", folder.read("OUT.BGL"));
    // rfind with position 0 tests for a prefix. A missing report turns into an empty text and
    // fails; what follows the opening is not compared here.
    EXPECT_EQ(0u, folder.read("DEMO.RPT").value_or("").rfind(crlf(report_opening()), 0));
  }
}

// A run whose source does not load removes nothing: yesterday's output and
// the source itself stay as they were, whatever the output name reaches.
TEST(Report, ASourceThatDoesNotLoadCostsNoFile) {
  Bytes damaged = small_scenery();
  put_u16(damaged, 36 + 1, 5000);  // the polygon runs past the end
  struct Case {
    const char* name;
    // These files are written before the run and must be found again with the same bytes after it.
    std::map<std::string, Bytes> files;  // besides DEMO.DAT
    std::vector<Command> commands;       // before "report"
    std::string fault;                   // the last console line
  };
  // The input name has two letters swapped against in/AIRPORT.SCN on the disk. Correcting the
  // spelling here would let the source load and the case would lose its point.
  const std::vector<Command> typo = {{"indir", {"in\\"}},
                                     {"input", {"AIRPROT.SCN"}},
                                     {"outdir", {"out\\"}},
                                     {"output", {"NEW.SCN"}}};
  // The same commands with the right name: the source is found, so the faults of these cases come
  // from its contents.
  const std::vector<Command> named = {{"indir", {"in\\"}},
                                      {"input", {"AIRPORT.SCN"}},
                                      {"outdir", {"out\\"}},
                                      {"output", {"NEW.SCN"}}};
  // Four commands with one argument each take items 1 to 8, hence "item 9 (report)" in the text
  // for the damaged source.
  const Case cases[] = {
      {"a typo in the source name",
       {{"in/AIRPORT.SCN", small_scenery()}, {"out/NEW.SCN", "yesterday's output"}},
       typo,
       "Bad source file request..."},
      {"a source of 49 bytes",
       {{"in/AIRPORT.SCN", Bytes(49, 'x')}, {"out/NEW.SCN", "yesterday's output"}},
       named,
       "Bad source file request..."},
      {"a damaged source",
       {{"in/AIRPORT.SCN", damaged}, {"out/NEW.SCN", "yesterday's output"}},
       named,
       "Bad scenery file: element 1 of type 2 (polygon) at offset 23h runs past the end "
       "of the file in item 9 (report)"},
      // A line feed inside the quoted input name reaches no file, while the
      // output reaches the source through other letter case.
      {"an output that reaches the source",
       {{"in/SRC.SCN", small_scenery()}},
       {{"indir", {"in\\"}},
        {"input", {"\"SRC.SCN\n\""}},
        {"outdir", {"IN\\"}},
        {"output", {"src.scn"}}},
       "Bad source file request..."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    for (const auto& [name, bytes] : c.files) folder.write(name, bytes);
    std::vector<Command> commands = c.commands;
    commands.push_back({"report", {}});
    commands.push_back({"save", {}});
    folder.write("DEMO.DAT", command_file(commands));
    const Outcome run = vek(folder, {"DEMO"});
    EXPECT_EQ(1, run.status);
    const std::string tail = "\n" + c.fault + "\n";
    ASSERT_GE(run.console.size(), tail.size()) << run.console;
    EXPECT_EQ(tail, run.console.substr(run.console.size() - tail.size()));
    // For these faults nothing but the log lines may come before the message, so the whole console
    // is compared. The damaged source is held to its last line alone.
    if (c.fault.rfind("Bad source", 0) == 0) {
      std::string console = kStartUp;
      for (const std::string& line : log_lines(c.commands)) console += line + "\n";
      EXPECT_EQ(console + c.fault + "\n", run.console);
    }
    for (const auto& [name, bytes] : c.files) EXPECT_EQ(bytes, folder.read(name)) << name;
    Files left = {"DEMO.DAT", "DEMO.RPT"};
    for (const auto& [name, bytes] : c.files) left.insert(name);
    // The patch file goes to the output folder. In the last case that is "IN\", which reaches the
    // existing folder "in" through other letter case. The std::string makes this a comparison of
    // text, not of pointers.
    left.insert(c.name == std::string("an output that reaches the source") ? "in/vek.xxx"
                                                                           : "out/vek.xxx");
    EXPECT_EQ(left, folder.files());
  }
}

// The first "report" is item 5 and succeeds. The second must stop the run before it is logged, so
// "save" does not run and the patch file remains without an output.
TEST(Report, ASecondReportStopsTheRun) {
  TempFolder folder;
  folder.write("SRC.BGL", small_scenery());
  folder.write("DEMO.DAT",
               "input\r\nSRC.BGL\r\noutput\r\nOUT.BGL\r\nreport\r\nreport\r\nsave\r\nend\r\n");
  const Outcome run = vek(folder, {"DEMO"});
  EXPECT_EQ(1, run.status);
  const size_t second = run.console.find(log_line(5, "report") + "\n");
  ASSERT_NE(std::string::npos, second) << run.console;
  // The text after the first report's log line. It must hold a line starting with STOP and no
  // further "Instruction:", which rules out log lines for both the second "report" and "save".
  const std::string rest = run.console.substr(second + log_line(5, "report").size() + 1);
  EXPECT_NE(std::string::npos, rest.find("\nSTOP")) << rest;
  EXPECT_EQ(std::string::npos, rest.find("Instruction:"));
  EXPECT_EQ((Files{"DEMO.DAT", "DEMO.RPT", "SRC.BGL", "vek.xxx"}), folder.files());
}

}  // namespace
}  // namespace vek::e2e
