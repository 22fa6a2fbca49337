#include "support/edit_run.h"

namespace vek {

std::vector<std::string> EditRun::edit_lines() {
  std::vector<std::string> lines;
  const std::string& text = report();
  bool after_report = false;
  size_t start = 0;
  for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
    const std::string line = text.substr(start, end - start);
    if (line.rfind(" Ref:", 0) == 0) {
      if (line.find("Instruction:report") != std::string::npos) after_report = true;
      continue;
    }
    if (after_report) lines.push_back(line);
  }
  return lines;
}

EditRun run_edit(const Bytes& scenery, const std::vector<std::string>& items) {
  EditRun run;
  run.files.files["SRC.BGL"] = scenery;
  std::string file = "input\r\nSRC.BGL\r\noutput\r\nOUT.BGL\r\nreport\r\n";
  for (const std::string& item : items) file += item + "\r\n";
  file += "save\r\nend\r\n";
  run.files.files["DEMO.DAT"] = file;
  run.status = run_vek({"demo"}, run.files, run.console);
  return run;
}

}  // namespace vek
