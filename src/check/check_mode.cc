/*
 * Runs a command file over an overlay of the real files with a checker watching, then writes one
 * line per finding and a summary. The run has to come first, because the file name, the findings
 * and the stop line are read from the checker afterwards. The same overlay that took the run's
 * writes then gives the file names and the output's size for the report.
 */
#include "check/check_mode.h"

#include "check/checker.h"
#include "check/finding_text.h"
#include "check/kept_console.h"
#include "check/overlay_files.h"
#include "run/interpreter.h"

namespace vek {
namespace {


std::string counted(int n, const char* what) {
  return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
}

// The command file's name as the user gave it and as the host spells it:
// the folder part of `base_name` as typed, the file's own name as found.
std::string shown_name(const std::string& base_name, const std::string& file, HostFiles& files) {
  // A colon ends the folder part too, so "C:DEMO" gives the folder "C:" and the found name follows
  // it directly.
  const size_t separator = base_name.find_last_of("\\/:");
  const std::string folder =
      separator == std::string::npos ? "" : base_name.substr(0, separator + 1);
  return folder + files.found_name(file);
}

std::string summary(const Checker& checker, const std::string& name, OverlayFiles& files) {
  std::string line = name + ": " + counted(checker.warnings(), "warning") + ", " +
                     counted(checker.errors(), "error") + "; ";
  // Asked before the line is looked at, since a stop line of 0 is also what a run with a normal
  // end has.
  if (checker.stopped()) {
    if (checker.stop_line() == 0) return line + "the run would stop before its first command";
    return line + "the run would stop at line " + std::to_string(checker.stop_line());
  }
  if (!checker.saved()) return line + "the run would write no output scenery";
  const std::string& output = checker.output_name();
  line += "the run would write " + output;
  std::string where = on_disk(output, files.locate(output).path);
  // " (on disk "FS/NEW.BGL")" and the size: " (on disk "FS/NEW.BGL", 868 bytes)".
  if (const Bytes* bytes = files.written(output)) {
    // The size brings its own closing parenthesis, so the one that ends `where` is cut off before
    // the two are joined.
    const std::string size = std::to_string(bytes->size()) + " bytes)";
    where = where.empty() ? " (" + size : where.substr(0, where.size() - 1) + ", " + size;
  }
  return line + where;
}

}  // namespace

std::string one_line(std::string_view text) {
  std::string out;
  for (char c : text) {
    // As a signed char, a byte from 128 up would be negative and pass the test for control bytes
    // below; unsigned, it is copied as it stands.
    const unsigned char u = static_cast<unsigned char>(c);
    if (c == '\t') {
      out += "\\t";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\n') {
      out += "\\n";
    } else if (u < 32 || u == 127) {
      const char* digits = "0123456789ABCDEF";
      out += "\\x";
      out += digits[u >> 4];
      out += digits[u & 15];
    } else {
      out += c;
    }
  }
  return out;
}

CheckStatus check_command_file(const std::string& base_name, HostFiles& files,
                               const std::function<void(std::string_view)>& out) {
  OverlayFiles overlay(files);
  KeptConsole console;
  Checker checker;
  run_vek({base_name}, overlay, console, &checker);
  const std::string name = shown_name(base_name, checker.file_name(), overlay);
  for (const Finding& f : checker.findings()) {
    std::string line = name + ":";
    if (f.line > 0) line += std::to_string(f.line) + ":";
    line += f.error ? " error: " : f.note ? " note: " : " warning: ";
    out(one_line(line + f.text) + "\n");
  }
  out(one_line(summary(checker, name, overlay)) + "\n");
  // Notes count in neither sum, so a file whose only finding is the byte-order mark note still
  // gives kClean.
  return checker.warnings() + checker.errors() == 0 ? CheckStatus::kClean : CheckStatus::kFindings;
}

}  // namespace vek
