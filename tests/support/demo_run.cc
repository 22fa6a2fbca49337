/*
 * Builds command files as text, runs them against files held in memory and picks the results out
 * of that memory. The member run ends in run_file, which stores DEMO.DAT and calls run_vek;
 * run_demo and run_edit go the same way once their input files are in place. The function inspect
 * instead builds a Run by hand and starts its commands itself, so that the Run is still there
 * afterwards.
 */
#include "support/demo_run.h"

#include <gtest/gtest.h>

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
  for (size_t end; (end = report.find("\r\n", start)) != std::string::npos; start = end + 2) {
    const std::string line = report.substr(start, end - start);
    if (line.rfind(" Ref:", 0) == 0) {
      // The flag is set before the line is skipped, so the "report" log line itself is not
      // returned. Text after the last CR LF is not returned either.
      if (line.find("Instruction:report") != std::string::npos) after_report = true;
      continue;
    }
    if (after_report) lines.push_back(line);
  }
  return lines;
}

DemoRun& DemoRun::run(const std::vector<std::string>& items) {
  std::string text;
  for (const std::string& item : items) text += item + "\r\n";
  return run_file(text + "END\r\n");
}

DemoRun& DemoRun::run_file(const std::string& command_file) {
  files.files["DEMO.DAT"] = command_file;
  status = run_vek({"demo"}, files, console);
  return *this;
}

Bytes DemoRun::file(const std::string& name) const {
  auto it = files.files.find(name);
  return it == files.files.end() ? Bytes() : it->second;
}

void expect_fault_in_item(const DemoRun& run, const std::string& text) {
  EXPECT_EQ(ExitStatus::kFault, run.status);
  // The line feed before the text and " in item " after it pin both ends, so a fault that merely
  // contains the text does not match.
  EXPECT_NE(std::string::npos, run.console.text.find("\n" + text + " in item ")) << run.console.text;
  EXPECT_FALSE(run.saved());
}

DemoRun run_demo(const std::string& command_file, std::map<std::string, Bytes> files) {
  DemoRun r;
  r.files.files = std::move(files);
  r.run_file(command_file);
  return r;
}

std::unique_ptr<DemoRun> inspect(const std::string& command_file,
                                 std::map<std::string, Bytes> files) {
  auto r = std::make_unique<DemoRun>();
  r->files.files = std::move(files);
  r->state = std::make_unique<Run>(r->files, r->console);
  r->state->base_name = "DEMO";
  load_command_file(command_file, r->state->commands);
  r->status = run_commands(*r->state);
  return r;
}

std::vector<std::string> load_items(MemoryFiles& files, const Bytes& source) {
  files.files["SRC.BGL"] = source;
  return {"input", "SRC.BGL", "output", "OUT.BGL", "report"};
}

DemoRun run_edit(const Bytes& scenery, const std::vector<std::string>& items) {
  DemoRun run;
  // With the one item "x" the run reads input, SRC.BGL, output, OUT.BGL, report, x, save, END.
  std::vector<std::string> all = load_items(run.files, scenery);
  all.insert(all.end(), items.begin(), items.end());
  all.push_back("save");
  run.run(all);
  return run;
}

}  // namespace vek
