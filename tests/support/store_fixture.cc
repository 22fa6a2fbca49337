/*
 * Loads a scenery into an element store and catches the console and report output in two strings,
 * which are cut into lines on request.
 */
#include "support/store_fixture.h"

#include "scenery/scenery_scan.h"

namespace vek {
namespace {

std::vector<std::string> split(const std::string& text, const std::string& line_end) {
  std::vector<std::string> lines;
  // A last line without its line end is left out.
  for (size_t start = 0, end; (end = text.find(line_end, start)) != std::string::npos;
       start = end + line_end.size()) {
    lines.push_back(text.substr(start, end - start));
  }
  return lines;
}

}  // namespace

// The writers' callbacks hold this, so the fixture must stay where it was built.
StoreFixture::StoreFixture(const Bytes& scenery)
    : console_([this](std::string_view t) { console_text_.append(t); }, kConsoleWidth, "\n"),
      report_([this](std::string_view t) { report_text_.append(t); }, 0, "\r\n") {
  store.load(scenery, scan_scenery(scenery));
}

std::vector<std::string> StoreFixture::console_lines() const { return split(console_text_, "\n"); }
std::vector<std::string> StoreFixture::report_lines() const { return split(report_text_, "\r\n"); }

}  // namespace vek
