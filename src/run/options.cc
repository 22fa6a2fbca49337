/*
 * Decides from the first word whether the command line is a run or an option, and builds the help
 * and usage texts. run_command_line hands a run to run_vek, answers --help and --version itself,
 * and looks any other "--" word up in the options its caller passed. The same list goes into the
 * synopsis and the help, so an added option shows up in both without a change here. Each path
 * returns the program's exit status, and a misuse passes through usage_error.
 */
#include "run/options.h"

#include <algorithm>
#include <array>

#include "common/file_names.h"
#include "run/command_reference.h"

#ifndef VEK_VERSION
#error "VEK_VERSION comes from the project version in CMakeLists.txt"
#endif

namespace vek {
namespace {

// Where a user finds the manual.
#if defined(_WIN32)
#define VEK_MANUAL_PLACE "vek.html, beside vek.exe."
#else
// This must stay a string literal: usage_text joins it to the literals around it at compile time.
#define VEK_MANUAL_PLACE "man vek."
#endif

// The options of this file, as the usage lists them; they run below.
constexpr std::array<Option, 2> kOwnOptions = {
    Option{"--help", "[COMMAND]", "show this help, or the entry of a command word, and exit",
           nullptr},
    Option{"--version", "", "show the name and version and exit", nullptr},
};

// Calls `each` for every option the usage lists: ours, then `more`.
template <typename F>
void for_every_option(std::span<const Option> more, F each) {
  // Ours come first, in the synopsis as in the option list.
  for (const Option& option : kOwnOptions) each(option);
  for (const Option& option : more) each(option);
}

// "--help", or the word with its operands: "--check BASENAME".
std::string with_operands(const Option& option) {
  std::string text(option.word);
  if (!option.operands.empty()) {
    text += ' ';
    text += option.operands;
  }
  return text;
}

// The usage lines: the run, then every option.
std::string synopsis(std::span<const Option> more) {
  std::string text = "Usage: vek BASENAME\n";
  for_every_option(more, [&](const Option& option) {
    text += "       vek ";
    text += with_operands(option);
    text += '\n';
  });
  return text;
}

int usage_error(Program& program, std::span<const Option> more, const std::string& line) {
  // The complaint, the synopsis and the pointer to the help go out in one call, to the error text
  // and not to the console.
  program.errors("vek: " + line + "\n" + synopsis(more) +
                 "Try 'vek --help' for more information.\n");
  return exit_code(ExitStatus::kUsageError);
}

// A file's name in the column of the help text's files.
std::string file_column(std::string name) {
  // The column is 14 wide, but at least two blanks follow the name: one of 12 characters is filled
  // to 14, one of 13 to 15.
  name.resize(std::max<size_t>(name.size() + 2, 14), ' ');
  return name;
}

// `vek --help WORD`: the entry of a command word, or every word.
int help_for_word(const std::string& word, Program& program, std::span<const Option> more) {
  // This word is taken before the lookup, so a command of that name could not have its entry
  // shown.
  if (word == "commands") {
    program.out(commands_help());
    return exit_code(ExitStatus::kNormal);
  }
  const CommandEntry* entry = find_command_entry(word);
  // An unknown word is a usage error with status 2, while the two lookups that succeed return 0.
  if (entry == nullptr) {
    return usage_error(program, more,
                       "'" + word + "' is no command word; 'vek --help commands' lists them");
  }
  program.out(command_help(*entry));
  return exit_code(ExitStatus::kNormal);
}

}  // namespace

// There is no line end here; run_command_line adds it when it prints the line.
std::string version_line() { return std::string("vek ") + VEK_VERSION; }

// The file names come from the functions and the constant that name the files, so the help follows
// a change there.
std::string usage_text(std::span<const Option> options) {
  std::string text = synopsis(options);
  text +=
      "\n"
      "Runs the command file " + command_file_name("BASENAME") +
      " of the current directory, a batch of\n"
      "edits of a scenery file: it loads the source scenery, lists its elements\n"
      "in a report, changes and adds elements and saves the result as a new\n"
      "scenery file. The source is only ever read. The base name is taken in\n"
      "upper case; words after it are ignored.\n"
      "\n"
      "Files:\n"
      "  " + file_column(command_file_name("BASENAME")) + "the command file, in any letter case\n"
      "  " + file_column(report_name("BASENAME")) + "the report, written from \"report\" on\n"
      "  " + file_column(std::string(kPatchFileName)) +
      "scratch copies of changed elements, in the output\n"
      "                directory; deleted at the normal end of the run\n"
      "  and the source, output and library object files the command file names\n"
      "  (\"indir\", \"input\", \"outdir\", \"output\", \"libdir\", \"library\").\n"
      "\n"
      "Options:\n";
  for_every_option(options, [&](const Option& option) {
    std::string left = "  ";
    left += with_operands(option);
    // The summary starts in column 14, counted from 0, or two blanks after a longer left part: "
    // --version" has 11 characters and is filled to 14, "  --help [COMMAND]" has 18 and is filled
    // to 20. The "--" line below is laid out by hand for the same column.
    left.resize(std::max<size_t>(left.size() + 2, 14), ' ');
    text += left;
    text += option.summary;
    text += '\n';
  });
  text +=
      "  --          end of options: the next word is the base name\n"
      "\n"
      "Environment:\n"
      "  VEK_DRIVE_X  the directory that stands for drive X: (a letter A to Z)\n"
      "               in the command file's names, e.g. VEK_DRIVE_C=$HOME/fs;\n"
      "               on Windows a drive without its variable is the drive itself\n"
      "\n"
      "Commands:\n"
      "  'vek --help commands' lists the command words of a command file, one\n"
      "  line each; 'vek --help WORD' shows the entry of one (vek --help poly).\n"
      "  The manual has them all: " VEK_MANUAL_PLACE "\n"
      "\n"
      "Exit status:\n"
      "  0  the normal end of the run; --check without findings; --diff of two\n"
      "     files that are the same\n"
      "  1  a stop, a fatal fault, or an early end of the run; a console that\n"
      "     cannot be written; --check with findings; --diff of two files that\n"
      "     differ; --map or --list of a file that cannot be read or is damaged\n"
      "  2  no base name, or a usage error; a copy installed set-user-ID or\n"
      "     set-group-ID; --diff with trouble (a file that cannot be read, a\n"
      "     damaged scenery)\n"
      "  128 + N  a run ended by the signal N (Ctrl-C: 130)\n";
  return text;
}

int run_command_line(const std::vector<std::string>& arguments, Program& program,
                     std::span<const Option> options) {
  // rfind with position 0 looks at the start of the word only, so "A--B" is still a base name. No
  // arguments at all also go to run_vek, which reports the missing base name.
  if (arguments.empty() || arguments.front().rfind("--", 0) != 0) {
    return exit_code(run_vek(arguments, program.host, program.console, nullptr, program.errors));
  }
  const std::string& word = arguments.front();
  const std::vector<std::string> rest(arguments.begin() + 1, arguments.end());
  if (word == "--") {
    // Only the words after "--" are passed on, and they are not looked at again: a second "--"
    // would be part of the run's words.
    return exit_code(run_vek(rest, program.host, program.console, nullptr, program.errors));
  }
  if (word == "--help" && rest.size() == 1) return help_for_word(rest.front(), program, options);
  if (word == "--help" && rest.size() > 1) {
    return usage_error(program, options, "--help takes one command word at most");
  }
  // "--help" gets here only when no word follows it, so the complaint below can only be about
  // "--version".
  if (word == "--help" || word == "--version") {
    if (!rest.empty()) {
      return usage_error(program, options,
                         word + " takes no argument, not '" + rest.front() + "'");
    }
    program.out(word == "--help" ? usage_text(options) : version_line() + "\n");
    return exit_code(ExitStatus::kNormal);
  }
  // The first match wins. Our own two are answered above and not searched here, which is why their
  // null `run` is not called; a caller's option with one of their words would never be reached.
  for (const Option& option : options) {
    if (word == option.word) return option.run(rest, program);
  }
  return usage_error(program, options, "unknown option '" + word + "'");
}

}  // namespace vek
