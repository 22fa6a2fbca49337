#include "support/demo_run.h"

#include "support/run_fixture.h"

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

std::vector<std::string> DemoRun::edit_lines() const {
  return lines_after_report(report());
}

std::vector<std::string> load_items(MemoryFiles& files, const Bytes& source) {
  files.files["SRC.BGL"] = source;
  return {"input", "SRC.BGL", "output", "OUT.BGL", "report"};
}

DemoRun run_edit(const Bytes& scenery, const std::vector<std::string>& items) {
  DemoRun run;
  std::vector<std::string> all = load_items(run.files, scenery);
  all.insert(all.end(), items.begin(), items.end());
  all.push_back("save");
  run.run(all);
  return run;
}

}  // namespace vek
