#include "support/demo_run.h"

namespace vek {

DemoRun& DemoRun::run(const std::vector<std::string>& items) {
  std::string text;
  for (const std::string& item : items) text += item + "\r\n";
  files.files["DEMO.DAT"] = text + "END\r\n";
  status = run_vek({"demo"}, files, console);
  return *this;
}

Bytes DemoRun::file(const std::string& name) const {
  auto it = files.files.find(name);
  return it == files.files.end() ? Bytes() : it->second;
}

std::vector<std::string> DemoRun::report_lines_without_log() const {
  std::vector<std::string> lines;
  const std::string text = report();
  bool after_report = false;
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find("\r\n", start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    start = end + 2;
    if (line.rfind(" Ref:", 0) == 0) {
      after_report = true;
    } else if (after_report) {
      lines.push_back(line);
    }
  }
  return lines;
}

std::vector<std::string> load_items(MemoryFiles& files, const Bytes& source) {
  files.files["SRC.BGL"] = source;
  return {"input", "SRC.BGL", "output", "OUT.BGL", "report"};
}

}  // namespace vek
