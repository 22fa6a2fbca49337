/*
 * Runs whole command lines against an in-memory file store and console, and checks the exit
 * status, both output streams, the console text and the log of file accesses. The tests go through
 * one helper that builds fresh files and a fresh console for each call, so no case sees what an
 * earlier one left. The expected usage text is put together from one constant, to which the test
 * of an added option appends its own line. The split under test is between words handled as
 * options, which touch no file, and words that start a run.
 */
#include "run/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/memory_files.h"

namespace vek {
namespace {

// Ends in a newline because other text follows directly: the body of the help, the usage line of
// an added option, or the closing hint of a usage error.
const std::string kUsageLines =
    "Usage: vek BASENAME\n"
    "       vek --help [COMMAND]\n"
    "       vek --version\n";

// Holds copies of what one call left, so a test can compare them after the files and the console
// are gone. The console text is kept apart from the two streams, since a run writes its banner
// there and the options write nothing to it.
struct Outcome {
  int status;
  std::string out, errors, console;
  std::vector<std::string> file_log;
};

// The store holds one command file whose only item is "end", so a run of DEMO ends normally and a
// run of another base name faults for want of its file.
Outcome run(const std::vector<std::string>& arguments, std::span<const Option> options = {}) {
  MemoryFiles files;
  files.files["DEMO.DAT"] = "end\r\n";
  MemoryConsole console;
  Outcome o{};
  // Both writers append to the outcome by reference, so text written in several pieces arrives
  // whole and in order.
  Program program{files, console, [&](std::string_view t) { o.out += t; },
                  [&](std::string_view t) { o.errors += t; }};
  o.status = run_command_line(arguments, program, options);
  o.console = console.text;
  o.file_log = files.log;
  return o;
}

TEST(Options, HelpAndVersionWriteToStandardOutputAndTouchNoFile) {
  const Outcome help = run({"--help"});
  EXPECT_EQ(exit_code(ExitStatus::kNormal), help.status);
  // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
  EXPECT_EQ(0u, help.out.rfind(kUsageLines + "\nRuns the command file BASENAME.DAT", 0))
      << help.out;
  for (const char* part : {"\nFiles:\n", "\nOptions:\n", "\nEnvironment:\n  VEK_DRIVE_X ",
                           "\nExit status:\n  0 ", "\n  1 ", "\n  2 ", "\n  --help ",
                           "\n  --version "}) {
    EXPECT_NE(std::string::npos, help.out.find(part)) << part;
  }
  EXPECT_EQ('\n', help.out.back());
  EXPECT_EQ("", help.errors);

  const Outcome version = run({"--version"});
  EXPECT_EQ(exit_code(ExitStatus::kNormal), version.status);
  EXPECT_EQ(0u, version.out.rfind("vek ", 0));
  EXPECT_EQ(version.out.size() - 1, version.out.find('\n'));  // one line
  EXPECT_EQ("", version.errors);

  for (const Outcome& o : {help, version}) {
    EXPECT_EQ("", o.console);
    EXPECT_TRUE(o.file_log.empty());
  }
}

TEST(Options, AnyOtherDoubleDashWordIsAUsageError) {
  // Option words are matched by case, so "--HELP" is unknown, although base names are taken in
  // either case. Each error is its own first line, then the usage, then the hint.
  const struct {
    std::vector<std::string> arguments;
    std::string first_line;
  } cases[] = {
      {{"--bogus"}, "vek: unknown option '--bogus'\n"},
      {{"--HELP"}, "vek: unknown option '--HELP'\n"},
      {{"--help", "DEMO"}, "vek: 'DEMO' is no command word; 'vek --help commands' lists them\n"},
      {{"--help", "poly", "x"}, "vek: --help takes one command word at most\n"},
      {{"--version", "--help"}, "vek: --version takes no argument, not '--help'\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.front());
    const Outcome o = run(c.arguments);
    EXPECT_EQ(exit_code(ExitStatus::kUsageError), o.status);
    // Pins the number itself, which a renumbered enumeration would change without failing the
    // check above.
    EXPECT_EQ(2, static_cast<int>(o.status));
    EXPECT_EQ(c.first_line + kUsageLines + "Try 'vek --help' for more information.\n", o.errors);
    EXPECT_EQ("", o.out);
    EXPECT_EQ("", o.console);
    EXPECT_TRUE(o.file_log.empty());
  }
}

// An option that a folder above run/ adds: it is listed with ours and
// gets the words after it.
TEST(Options, AnAddedOptionIsListedAndGetsItsOperands) {
  // Static, so that the lambda can reach it without a capture.
  static std::vector<std::string> seen;
  const Option added[] = {{"--echo", "WORD...", "write the words",
                           [](const std::vector<std::string>& operands, Program& program) {
                             seen = operands;
                             program.out("echo\n");
                             // A status other than normal shows that the handler's result is
                             // passed on unchanged.
                             return exit_code(ExitStatus::kFault);
                           }}};
  // "--b" follows the option, so it is an operand in spite of its dashes.
  const Outcome echo = run({"--echo", "a", "--b"}, added);
  EXPECT_EQ(exit_code(ExitStatus::kFault), echo.status);
  EXPECT_EQ((std::vector<std::string>{"a", "--b"}), seen);
  EXPECT_EQ("echo\n", echo.out);

  const std::string usage = kUsageLines + "       vek --echo WORD...\n";
  const Outcome help = run({"--help"}, added);
  EXPECT_EQ(0u, help.out.rfind(usage + "\n", 0)) << help.out;
  EXPECT_NE(std::string::npos,
            help.out.find("\n  --version   show the name and version and exit\n"
                          "  --echo WORD...  write the words\n"))
      << help.out;
  EXPECT_EQ("vek: unknown option '--ech'\n" + usage + "Try 'vek --help' for more information.\n",
            run({"--ech"}, added).errors);
}

// Only a first word that begins with "--" is an option; "--" ends the
// options, and the run after it is the run of the words that follow.
TEST(Options, EveryOtherCommandLineIsARunAsBefore) {
  // The base name is put in upper case and gets ".DAT": "demo" reads DEMO.DAT. One dash or a
  // leading space does not make an option; " --help" loses its space and becomes the file
  // --HELP.DAT.
  const struct {
    std::vector<std::string> arguments;
    ExitStatus status;
    std::string read;  // the command file read; empty for none
    std::string errors = "";
  } cases[] = {
      {{"DEMO"}, ExitStatus::kNormal, "DEMO.DAT"},
      {{"demo", "--help"}, ExitStatus::kNormal, "DEMO.DAT"},
      {{"-x"}, ExitStatus::kFault, "-X.DAT"},
      {{" --help"}, ExitStatus::kFault, "--HELP.DAT"},
      {{"--", "--help"}, ExitStatus::kFault, "--HELP.DAT"},
      {{"--", "demo"}, ExitStatus::kNormal, "DEMO.DAT"},
      {{"--"}, ExitStatus::kUsageError, "", "Try 'vek --help'.\n"},
      {{}, ExitStatus::kUsageError, "", "Try 'vek --help'.\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.empty() ? "(none)" : c.arguments.front());
    const Outcome o = run(c.arguments);
    EXPECT_EQ(exit_code(c.status), o.status);
    EXPECT_EQ("", o.out);
    EXPECT_EQ(c.errors, o.errors);
    // Without a base name the message goes to the console and the hint to the error stream, before
    // a file is touched.
    if (c.read.empty()) {
      EXPECT_EQ("         requires a command line argument.\n\n", o.console);
      EXPECT_TRUE(o.file_log.empty());
    } else {
      ASSERT_FALSE(o.file_log.empty());
      // The log records the attempt even where the file does not exist, so the faulting cases also
      // show which name was tried.
      EXPECT_EQ("read " + c.read, o.file_log.front());
      EXPECT_EQ(0u, o.console.rfind("\n VEK version 01 - batch editor for scenery files\n", 0));
    }
  }
}

}  // namespace
}  // namespace vek
