/*
 * Runs command files against files held in memory, in two ways: through run_vek with the command
 * file stored as DEMO.DAT, or by filling a Run directly, which leaves its state open to a test
 * afterwards. Two helpers build command text and pick lines out of the report.
 */
#include "support/run_fixture.h"

#include "run/command_file.h"

namespace vek {

std::string crlf(std::initializer_list<std::string_view> lines) {
  std::string text;
  for (std::string_view line : lines) {
    text.append(line);
    text += "\r\n";
  }
  return text;
}

std::vector<std::string> lines_after_report(const std::string& report) {
  std::vector<std::string> lines;
  bool after_report = false;
  size_t start = 0;
  // Text after the last CR LF is not looked at.
  for (size_t end; (end = report.find("\r\n", start)) != std::string::npos; start = end + 2) {
    const std::string line = report.substr(start, end - start);
    if (line.rfind(" Ref:", 0) == 0) {
      if (line.find("Instruction:report") != std::string::npos) after_report = true;
      continue;
    }
    if (after_report) lines.push_back(line);
  }
  return lines;
}

RunResult run_demo(const std::string& command_file, std::map<std::string, Bytes> files) {
  RunResult result{ExitStatus::kNormal, "", MemoryFiles()};
  result.files.files = std::move(files);
  // This replaces a DEMO.DAT passed in files.
  result.files.files["DEMO.DAT"] = command_file;
  MemoryConsole console;
  result.status = run_vek({"demo"}, result.files, console);
  result.console = console.text;
  return result;
}

std::unique_ptr<InspectedRun> run_items(const std::string& command_file,
                                        std::map<std::string, Bytes> files) {
  auto r = std::make_unique<InspectedRun>();
  r->files.files = std::move(files);
  // Run is built from members of the heap object, whose address stays the same when r is returned.
  r->run = std::make_unique<Run>(r->files, r->console);
  r->run->base_name = "DEMO";
  load_command_file(command_file, r->run->commands);
  r->status = run_commands(*r->run);
  return r;
}

}  // namespace vek
