// The real vek binary at its start and end: no argument, the base name,
// the command file missing or without END, the options, and a run that
// loads no scenery.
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

// --- Start-up ------------------------------------------------------------

TEST(StartUp, NoArgumentWritesTheNoticeOnly) {
  TempFolder folder;
  const Outcome run = vek(folder, {});
  // The notice goes to standard output, while a wrong option or an unknown help word puts its
  // message on standard error; all three end with status 2.
  EXPECT_EQ("         requires a command line argument.\n\n", run.console);
  EXPECT_EQ(2, run.status);
  EXPECT_EQ(Files{}, folder.files());

  // An argument of nothing but blanks and a tab counts as no argument at all, so it gets the same
  // notice and status.
  const Outcome blank = vek(folder, {" \t "});
  EXPECT_EQ(run.console, blank.console);
  EXPECT_EQ(2, blank.status);
}

TEST(StartUp, LowerCaseBaseNameFindsDemoDatAndASecondWordIsIgnored) {
  TempFolder folder;
  folder.write("src.bgl", small_scenery());
  // Written on Unix: line feeds only.
  folder.write("demo.dat", "input\nSrc.Bgl\noutput\nout.bgl\nreport\nsave\nend\n");
  // Neither source name matches letter for letter: the command file asks for Src.Bgl and the
  // folder holds src.bgl. On a file system that tells the cases apart, the run passes only when
  // the lookup ignores case.
  const Outcome run = vek(folder, {"demo", "other"});
  EXPECT_EQ(0, run.status) << run.console;
  // The console shows the source name as the command file spells it, not as the folder does.
  EXPECT_NE(std::string::npos, run.console.find(" Source  file: Src.Bgl\n"));
  // No edit stands between loading and "save", so the output must equal the source byte for byte.
  EXPECT_EQ(small_scenery(), folder.read("out.bgl"));
  // The report takes the base name in capitals although "demo" was typed, while the output keeps
  // the spelling of the command file. The whole folder is compared, so a file left behind would
  // fail the test too.
  EXPECT_EQ((Files{"DEMO.RPT", "demo.dat", "out.bgl", "src.bgl"}), folder.files());
}

TEST(StartUp, MissingCommandFileIsFileNotFound) {
  TempFolder folder;
  const Outcome run = vek(folder, {"DEMO"});
  // rfind with position 0 tests for a prefix. It is an ASSERT because substr below throws when the
  // console is shorter than kStartUp.
  ASSERT_EQ(0u, run.console.rfind(kStartUp, 0)) << run.console;
  const std::string fault = run.console.substr(kStartUp.size());
  EXPECT_EQ(0u, fault.rfind("File not found", 0)) << fault;
  EXPECT_EQ('\n', fault.back());
  EXPECT_EQ(fault.size() - 1, fault.find('\n'));  // one line
  // A run that fails on its files ends with 1; status 2 is kept for a command line that cannot be
  // used.
  EXPECT_EQ(1, run.status);
  EXPECT_EQ(Files{}, folder.files());
}

TEST(StartUp, CommandFileWithoutEndIsInputPastEndOfFile) {
  TempFolder folder;
  folder.write("DEMO.DAT", "diagnose\r\nreport\r\n");
  const Outcome run = vek(folder, {"DEMO"});
  // The fault follows kStartUp directly, with no " Ref: 1" line for "diagnose" such as a complete
  // file gives. The missing END is thus met before the commands show any effect.
  EXPECT_EQ(0u, run.console.rfind(kStartUp + "Input past end of file", 0)) << run.console;
  EXPECT_EQ(1, run.status);
  // The file asked for a report, yet no DEMO.RPT may remain after this fault.
  EXPECT_EQ(Files{"DEMO.DAT"}, folder.files());
}

// --- Options ---------------------------------------------------------------

// The entry of a command word, in any letter case, and the list of them.
TEST(Options, HelpOfACommandWord) {
  TempFolder folder;
  const Outcome setrange = vek(folder, {"--help", "SetRange"});
  EXPECT_EQ(0, setrange.status);
  EXPECT_EQ(
      "setrange type number range\n"
      "    Sets the range of one element (type 1 to 9).\n"
      "\n"
      "  Of every command under \"Edits\":\n"
      "    Edits select elements by the values the source held when it was loaded\n"
      "    (colour and range), so repeating a command selects the same elements. An\n"
      "    element that vek already altered is refused with \"  VEK will not alter\n"
      "    already altered elements\"; a colour outside 0 to 255 writes \"Error:\n"
      "    value over 255 or under 0 [ v ]\" to the report and leaves the element\n"
      "    alone; an element too short for its edit is skipped with a \" Skipped:\n"
      "    ...\" report line.\n",
      setrange.console);
  EXPECT_EQ("", setrange.errors);

  const Outcome all = vek(folder, {"--help", "commands"});
  EXPECT_EQ(0, all.status);
  // Only the start of the list is compared, up to its first entry, so later entries can change
  // without touching this check.
  EXPECT_EQ(0u, all.console.find("The commands of a command file, by group; 'vek --help WORD' "
                                 "shows the\nentry of one.\n\nFiles:\n"
                                 "  outdir    Sets the folder put before the output file's name "
                                 "and before\n            vek.xxx.\n"))
      << all.console;
  // The leading line feed ties the match to the start of a line, so the word "lib" inside another
  // entry's text does not satisfy it.
  EXPECT_NE(std::string::npos,
            all.console.find("\n  lib       Adds a library object as an element, its "
                             "placeholders filled from\n            the settings.\n"))
      << all.console;

  // An unknown word is a usage error: standard output stays empty, so a caller that pipes the help
  // gets nothing mistaken for an entry.
  const Outcome none = vek(folder, {"--help", "polygon"});
  EXPECT_EQ(2, none.status);
  EXPECT_EQ("", none.console);
  EXPECT_EQ(0u, none.errors.find("vek: 'polygon' is no command word; 'vek --help commands' "
                                 "lists them\nUsage: vek BASENAME\n"))
      << none.errors;
  EXPECT_EQ(Files{}, folder.files());
}

TEST(Options, HelpVersionAndAnUnknownOption) {
  TempFolder folder;
  const Outcome help = vek(folder, {"--help"});
  EXPECT_EQ(0, help.status);
  EXPECT_EQ(0u,
            help.console.rfind("Usage: vek BASENAME\n       vek --help [COMMAND]\n"
                               "       vek --version\n"
                               "       vek --check BASENAME\n"
                               "       vek --map SOURCE [--after OUTPUT] [-o FILE.svg|FILE.html]\n"
                               "       vek --list SCENERY [--json]\n"
                               "       vek --diff BEFORE AFTER [--json]\n\n",
                               0))
      << help.console;
  EXPECT_EQ("", help.errors);

  const Outcome version = vek(folder, {"--version"});
  EXPECT_EQ(0, version.status);
  // VEK_PROJECT_VERSION has to be a string literal, since the compiler joins it with the literals
  // on both sides.
  EXPECT_EQ("vek " VEK_PROJECT_VERSION "\n", version.console);
  EXPECT_EQ("", version.errors);

  // The folder has no DEMO.DAT, so looking up the base name would end in "File not found" and
  // status 1. Status 2 shows that the option is refused before that.
  const Outcome bogus = vek(folder, {"--bogus", "DEMO"});
  EXPECT_EQ(2, bogus.status);
  EXPECT_EQ("", bogus.console);
  EXPECT_EQ(
      "vek: unknown option '--bogus'\n"
      "Usage: vek BASENAME\n"
      "       vek --help [COMMAND]\n"
      "       vek --version\n"
      "       vek --check BASENAME\n"
      "       vek --map SOURCE [--after OUTPUT] [-o FILE.svg|FILE.html]\n"
      "       vek --list SCENERY [--json]\n"
      "       vek --diff BEFORE AFTER [--json]\n"
      "Try 'vek --help' for more information.\n",
      bogus.errors);
  EXPECT_EQ(Files{}, folder.files());
}

// --- Runs without a loaded scenery --------------------------------------

TEST(EndOfRun, WithoutReportDeletesNothingAndEndsNormally) {
  TempFolder folder;
  folder.write("DEMO.DAT", "diagnose\r\n  North  \r\n16400\r\nnot a command\r\nend\r\n");
  const Outcome run = vek(folder, {"DEMO"});
  EXPECT_EQ(kStartUp +
                " Ref: 1       Instruction:diagnose\n"
                " Ref: 3       Instruction:North\n"
                " Ref: 4       Comment:not a command\n" +
                kClosing,
            run.console);
  EXPECT_EQ(0, run.status);
  EXPECT_EQ(Files{"DEMO.DAT"}, folder.files());

  // Reading stops at END in any letter case, so the "diagnose" after it leaves no line on the
  // console.
  folder.write("DEMO.DAT", "END\r\ndiagnose\r\n");
  const Outcome empty = vek(folder, {"DEMO"});
  EXPECT_EQ(kStartUp + kClosing, empty.console);
  EXPECT_EQ(0, empty.status);
}

}  // namespace
}  // namespace vek::e2e
