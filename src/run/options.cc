#include "run/options.h"

#include <algorithm>
#include <array>

#ifndef VEK_VERSION
#error "VEK_VERSION comes from the project version in CMakeLists.txt"
#endif

namespace vek {
namespace {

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
std::string synopsis() {
  std::string text = "Usage: vek BASENAME\n";
  for (const Option& option : options()) text += "       vek " + with_operands(option) + "\n";
  return text;
}

ExitStatus usage_error(Program& program, const std::string& line) {
  program.errors("vek: " + line + "\n" + synopsis() +
                 "Try 'vek --help' for more information.\n");
  return ExitStatus::kUsageError;
}

ExitStatus no_operands(const std::vector<std::string>& operands, Program& program,
                       std::string_view word) {
  return usage_error(program, std::string(word) + " takes no argument, not '" +
                                  operands.front() + "'");
}

ExitStatus help(const std::vector<std::string>& operands, Program& program) {
  if (!operands.empty()) return no_operands(operands, program, "--help");
  program.out(usage_text());
  return ExitStatus::kNormal;
}

ExitStatus version(const std::vector<std::string>& operands, Program& program) {
  if (!operands.empty()) return no_operands(operands, program, "--version");
  program.out(version_line() + "\n");
  return ExitStatus::kNormal;
}

constexpr std::array kOptions = {
    Option{"--help", "", "show this help and exit", help},
    Option{"--version", "", "show the name and version and exit", version},
};

}  // namespace

std::span<const Option> options() { return kOptions; }

std::string version_line() { return std::string("vek ") + VEK_VERSION; }

std::string usage_text() {
  std::string text = synopsis();
  text +=
      "\n"
      "Runs the command file BASENAME.DAT of the current directory, a batch of\n"
      "edits of a scenery file: it loads the source scenery, lists its elements\n"
      "in a report, changes and adds elements and saves the result as a new\n"
      "scenery file. The source is only ever read. The base name is taken in\n"
      "upper case; words after it are ignored.\n"
      "\n"
      "Files:\n"
      "  BASENAME.DAT  the command file, in any letter case\n"
      "  BASENAME.RPT  the report, written from \"report\" on\n"
      "  vek.xxx       scratch copies of changed elements, in the output\n"
      "                directory; deleted at the normal end of the run\n"
      "  and the source, output and library object files the command file names\n"
      "  (\"indir\", \"input\", \"outdir\", \"output\", \"libdir\", \"library\").\n"
      "\n"
      "Options:\n";
  for (const Option& option : options()) {
    std::string left = "  ";
    left += with_operands(option);
    left.resize(std::max<size_t>(left.size() + 2, 14), ' ');
    text += left + std::string(option.summary) + "\n";
  }
  text +=
      "  --          end of options: the next word is the base name\n"
      "\n"
      "Environment:\n"
      "  VEK_DRIVE_X  the directory that stands for drive X: (a letter A to Z)\n"
      "               in the command file's names, e.g. VEK_DRIVE_C=$HOME/fs;\n"
      "               on Windows a drive without its variable is the drive itself\n"
      "\n"
      "Exit status:\n"
      "  0  the normal end of the run\n"
      "  1  a stop, a fatal fault, or an early end of the run\n"
      "  2  no base name, or a usage error\n";
  return text;
}

ExitStatus run_command_line(const std::vector<std::string>& arguments, Program& program) {
  if (arguments.empty() || arguments.front().rfind("--", 0) != 0) {
    return run_vek(arguments, program.host, program.console);
  }
  const std::string& word = arguments.front();
  const std::vector<std::string> rest(arguments.begin() + 1, arguments.end());
  if (word == "--") return run_vek(rest, program.host, program.console);
  for (const Option& option : options()) {
    if (word == option.word) return option.run(rest, program);
  }
  return usage_error(program, "unknown option '" + word + "'");
}

}  // namespace vek
