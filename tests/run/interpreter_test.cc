/*
 * Runs whole command files against files and a console held in memory, and compares the console
 * text, the report, the files left behind and the exit status. The interpreter walks the items in
 * order: a command word takes the items after it as arguments, and any other item is logged as a
 * comment. A fault or a stop ends the run at once and names the item. Most tests go through
 * run_demo or inspect; those that need a failing file call or their own arguments call run_vek
 * themselves.
 */
#include <gtest/gtest.h>

#include <string>

#include "run/run.h"
#include "support/demo_run.h"
#include "support/failing_files.h"
#include "support/scenery_builder.h"

namespace vek {
namespace {

// A run that ends normally prints both; one that faults while loading or running prints the
// opening but not the closing.
const std::string kOpening = std::string("\n") + kBannerLine + "\n\n\n";
const std::string kClosing = std::string("\n") + kBannerLine + "\n";

// One element of type 2, enough for "report" to load and count.
Bytes small_source() {
  SceneryBuilder b;
  b.add(2, make_record(2, 7, 30, 3, 16390.0, 16380.0, 4));
  return b.build();
}

// The number after Ref is that of the last item a command took, not of its word: Find is item 2
// and takes items 3 and 4, so it is logged as 4. The word keeps the letter case it was typed in.
TEST(Interpreter, LogsEveryCommandWithItsLastItem) {
  DemoRun r = run_demo(crlf({"first", "  Find  ", "number", "2", "x\ty", "fsnorth", "7", "end"}));
  EXPECT_EQ(ExitStatus::kNormal, r.status);
  EXPECT_EQ(kOpening +
                " Ref: 1       Comment:first\n"
                " Ref: 4       Instruction:Find\n"
                " Ref: 5       Comment:x\ty\n"
                " Ref: 7       Instruction:fsnorth\n" +
                kClosing,
            r.console.text);
  // Without "report" nothing is written, so reading the command file is the only file call.
  EXPECT_EQ((std::vector<std::string>{"read DEMO.DAT"}), r.files.log);
}

TEST(Interpreter, AFileThatBeginsWithEndRunsNothing) {
  DemoRun r = run_demo(crlf({"END", "report"}));
  EXPECT_EQ(ExitStatus::kNormal, r.status);
  EXPECT_EQ(kOpening + kClosing, r.console.text);
}

// "north" takes the word "east" as its number, which reads as 0, and 17000 is left over as a
// comment.
TEST(Interpreter, AForgottenArgumentShiftsTheRest) {
  auto r = inspect(crlf({"north", "east", "17000", "end"}));
  EXPECT_EQ(0.0, r->state->settings.place.north);
  EXPECT_EQ(" Ref: 2       Instruction:north\n Ref: 3       Comment:17000\n" + kClosing,
            r->console.text);
}

// An argument may swallow the END item: "msg1" stores the text "end". "find" wants two, so it gets
// "end" and then an empty item, which reads as 0.
TEST(Interpreter, ArgumentsPastTheLastItemAreTheEndItemThenEmpty) {
  auto r = inspect(crlf({"msg1", "end"}));
  EXPECT_EQ("end", r->state->settings.place.messages[1]);
  auto two = inspect(crlf({"find", "end"}));
  EXPECT_EQ("end", two->state->settings.edit.find_option);
  EXPECT_EQ(0, two->state->settings.edit.find_value);
}

TEST(Interpreter, ReportLinesReachTheReportFileFromReportOn) {
  DemoRun r = run_demo(crlf({"input", "SRC.BGL", "output", "OUT.BGL", "REPORT ", "fsnorth", "3", "end"}),
                         {{"SRC.BGL", small_source()}});
  ASSERT_EQ(ExitStatus::kNormal, r.status);
  const std::string& report = r.file("DEMO.RPT");
  // The report file is opened by "report", so the commands before it are on the console only.
  EXPECT_EQ(std::string::npos, report.find("Instruction:input"));
  // A command is logged after it has run, so the line of "report" follows the inventory it wrote.
  // Lines end with a carriage return and line feed here, but with a line feed alone on the
  // console.
  const std::string tail = "              Total: 1 \r\n Ref: 5       Instruction:REPORT\r\n"
                           " Ref: 7       Instruction:fsnorth\r\n";
  ASSERT_GE(report.size(), tail.size());
  EXPECT_EQ(tail, report.substr(report.size() - tail.size()));
  EXPECT_FALSE(r.files.has("vek.xxx"));  // the end of the run deletes the patch file
}

// The second "report" is item 6 and has no Ref line, since it never finished. The "save" after it
// does not run, so there is no output file.
TEST(Interpreter, ASecondReportStopsAndChangesNothing) {
  DemoRun r = run_demo(crlf({"input", "SRC.BGL", "output", "OUT.BGL", "report", "report", "save", "end"}),
                         {{"SRC.BGL", small_source()}});
  EXPECT_EQ(ExitStatus::kFault, r.status);
  const std::string tail =
      " Ref: 5       Instruction:report\n"
      "A second \"report\" is not allowed: the scenery is already loaded.\n"
      "STOP in item 6 (report)\n";
  ASSERT_GE(r.console.text.size(), tail.size());
  EXPECT_EQ(tail, r.console.text.substr(r.console.text.size() - tail.size()));
  EXPECT_FALSE(r.files.has("OUT.BGL"));
  EXPECT_TRUE(r.files.has("vek.xxx"));  // a stop leaves the patch file
  EXPECT_EQ(small_source(), r.file("SRC.BGL"));
}

// The old output is removed before the scenery is loaded. When that fails, the console shows no
// inventory and the report holds just its heading.
TEST(Interpreter, AFailedRemovalOfTheOldOutputShowsNoLoadingLine) {
  MemoryFiles files;
  files.files["DEMO.DAT"] = crlf({"input", "SRC.BGL", "output", "OUT.BGL", "report", "end"});
  files.files["SRC.BGL"] = small_source();
  files.files["OUT.BGL"] = "an earlier output";
  FailingFiles failing(files);
  // The 1 picks the first remove call of the run.
  failing.fail_at(CallKind::kRemove, 1, HostError::kAccess);
  MemoryConsole console;
  EXPECT_EQ(ExitStatus::kFault, run_vek({"demo"}, failing, console));
  EXPECT_EQ(kOpening +
                " Ref: 2       Instruction:input\n"
                " Ref: 4       Instruction:output\n"
                "Permission denied in item 5 (report)\n",
            console.text);
  EXPECT_EQ(std::string(kBannerLine) + "\r\n\r\n    This file: DEMO.RPT\r\n", files.files["DEMO.RPT"]);
  EXPECT_EQ("an earlier output", files.files["OUT.BGL"]);
}

// The inventory of a large source reaches the report in blocks while it
// is written; a block that cannot be written is the fault of the "report"
// item once it is done, as any report line that cannot be written is.
TEST(Interpreter, AReportBlockThatCannotBeWrittenIsTheFaultOfItsItem) {
  SceneryBuilder b;
  // A thousand elements make the inventory long enough to be written in blocks while "report" is
  // still running.
  for (int i = 0; i < 1000; ++i) b.add(2, make_record(2, 7, 30, 3, 16390.0, 16380.0, 4));
  MemoryFiles files;
  files.files["DEMO.DAT"] = crlf({"input", "SRC.BGL", "output", "OUT.BGL", "report", "end"});
  files.files["SRC.BGL"] = b.build();
  FailingFiles failing(files);
  failing.fail_at(CallKind::kWriteAt, 1);
  MemoryConsole console;
  EXPECT_EQ(ExitStatus::kFault, run_vek({"demo"}, failing, console));
  // Makes sure the failure hit the report and not some other write.
  EXPECT_EQ("write_at DEMO.RPT", failing.failed_call());
  const std::string tail =
      "             Total: 1000 \n"
      " Ref: 5       Instruction:report\n"
      "Device I/O error in item 5 (report)\n";
  ASSERT_GE(console.text.size(), tail.size());
  EXPECT_EQ(tail, console.text.substr(console.text.size() - tail.size()));
  // The report is written out whole when it closes.
  const std::string report = files.files["DEMO.RPT"];
  // The last element and the log line are both there, so the failed block has cost the report
  // nothing.
  EXPECT_NE(std::string::npos, report.find(" 1000     R: 3  N:16390.0000 E:16380.0000 Color: 4 \r\n"));
  EXPECT_NE(std::string::npos, report.find(" Ref: 5       Instruction:report\r\n"));
}

// The items before a fault still count: in the first case "first" is item 1, so "map" is item 2.
// In the last one fsnorth 800 is accepted, and only the next heading fails: 10 - 800 is -790,
// which leaves -70 by 360, and a heading below 0 is a fault.
TEST(Interpreter, AFaultNamesItsItemAndEndsWithStatusOne) {
  struct Case {
    const char* file;
    const char* line;
  } cases[] = {
      {"first\r\nmap\r\n16\r\n1\r\n1\r\nend\r\n", "Subscript out of range in item 2 (map)\n"},
      {"dots\r\n40000\r\nend\r\n", "Overflow in item 1 (dots)\n"},
      {"north\r\n50000\r\nend\r\n", "Overflow in item 1 (north)\n"},
      {"save\r\nend\r\n", "Bad file name or number in item 1 (save)\n"},
      {"heading\r\n10\r\nfsnorth\r\n800\r\nheading\r\n10\r\nend\r\n",
       "Illegal function call in item 5 (heading)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    DemoRun r = run_demo(c.file);
    EXPECT_EQ(ExitStatus::kFault, r.status);
    ASSERT_GE(r.console.text.size(), std::string(c.line).size());
    // Only the end is compared, as the lines logged before the fault differ from case to case.
    EXPECT_EQ(c.line, r.console.text.substr(r.console.text.size() - std::string(c.line).size()));
  }
}

// The first run serves only to set up the files; the command file is then erased and the run
// repeated. Faults in loading name the file, since no item is being run yet.
TEST(Interpreter, CommandFileFaults) {
  DemoRun missing = run_demo("");
  missing.files.files.erase("DEMO.DAT");
  MemoryConsole console;
  EXPECT_EQ(ExitStatus::kFault, run_vek({"demo"}, missing.files, console));
  EXPECT_EQ(kOpening + "File not found in DEMO.DAT\n", console.text);

  DemoRun no_end = run_demo(crlf({"fsnorth", "3"}));
  EXPECT_EQ(ExitStatus::kFault, no_end.status);
  EXPECT_EQ(kOpening + "Input past end of file in DEMO.DAT\n", no_end.console.text);
}

// The message comes before the screen is cleared, hence no clears. Arguments of blanks and tabs
// alone count as none.
TEST(Interpreter, NoArgumentPath) {
  MemoryFiles files;
  MemoryConsole console;
  EXPECT_EQ(ExitStatus::kUsageError, run_vek({}, files, console));
  EXPECT_EQ("         requires a command line argument.\n\n", console.text);
  EXPECT_EQ(0, console.clears);
  EXPECT_EQ(ExitStatus::kUsageError, run_vek({" ", "\t"}, files, console));
}

// The file is stored as DEMO.DAT, so it is found only if "  demo" loses its blanks and is put in
// upper case. The second argument has no effect.
TEST(Interpreter, ABaseNameIsUsedInUpperCaseAndOnlyTheFirstWord) {
  MemoryFiles files;
  files.files["DEMO.DAT"] = "end\r\n";
  MemoryConsole console;
  EXPECT_EQ(ExitStatus::kNormal, run_vek({"  demo", "other"}, files, console));
  EXPECT_EQ(1, console.clears);
  EXPECT_EQ(kOpening + kClosing, console.text);
}

}  // namespace
}  // namespace vek
