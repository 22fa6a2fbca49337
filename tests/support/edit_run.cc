/*
 * Puts the given items between a fixed opening and a closing save and end, then runs the program
 * on that command file and returns its files, console and status.
 */
#include "support/edit_run.h"

#include "support/run_fixture.h"

namespace vek {

std::vector<std::string> EditRun::edit_lines() { return lines_after_report(report()); }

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
