// What the vek under test is expected to write, from the rules of its
// output, and the helpers that run it: shared by the end-to-end tests.
#ifndef VEK_TESTS_E2E_EXPECTED_OUTPUT_H_
#define VEK_TESTS_E2E_EXPECTED_OUTPUT_H_

#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/bytes.h"
#include "e2e/run_binary.h"
#include "scenery/scenery_format.h"
#include "support/scenery_builder.h"

namespace vek::e2e {

using Files = std::set<std::string>;

inline const std::string kBanner = " VEK version 01 - batch editor for scenery files";
inline const std::string kStartUp = "\n" + kBanner + "\n\n\n";
inline const std::string kClosing = "\n" + kBanner + "\n";
inline const std::string kRule(69, '=');
inline const char* const kClassNames[] = {"",     "navaid", "polygon",  "river", "road",
                                          "line", "runway", "mountain", "gates", "building"};

// True when the vek under test is a Windows program (run under Wine).
inline bool windows() { return vek_under_test(VEK_BINARY).windows(); }

inline Outcome vek(const TempFolder& folder, const std::vector<std::string>& arguments,
                   const std::map<std::string, std::optional<std::string>>& environment = {}) {
  return run_vek(VEK_BINARY, folder.path(), arguments, environment);
}

// Lines joined with CR LF, each line ended.
inline std::string crlf(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// --- The texts the program writes, from the rules of its output ---------

// A blank or the minus sign, the digits, one blank.
inline std::string padded(long n) {
  std::string text(1, n < 0 ? '-' : ' ');
  text += std::to_string(n < 0 ? -n : n);
  text += ' ';
  return text;
}

// "#####.####": four decimals, a tie away from zero, right-aligned in ten
// characters, or "%" and the value when it does not fit. Exact for the
// multiples of 1/65536 that coordinate codes hold.
inline std::string four_decimals(double value) {
  const long long units = static_cast<long long>(std::floor(std::fabs(value) * 10000.0 + 0.5));
  char digits[40];
  std::snprintf(digits, sizeof digits, "%s%lld.%04lld", value < 0 && units != 0 ? "-" : "",
                units / 10000, units % 10000);
  const std::string text = digits;
  return text.size() <= 10 ? std::string(10 - text.size(), ' ') + text : "%" + text;
}

// The page.byte form of a 1-based position, as a padded single.
inline std::string padded_page_byte(long position) {
  const long o = position - 1;
  const float value = static_cast<float>(o / 256) + static_cast<float>(o % 256) / 1000.0f;
  char text[40];
  std::snprintf(text, sizeof text, "%.7g", static_cast<double>(value));
  std::string s = text;
  if (s.rfind("0.", 0) == 0) s.erase(0, 1);
  return " " + s + " ";
}

inline std::string hex(long value) {
  char text[20];
  std::snprintf(text, sizeof text, "%lX", value);
  return text;
}

inline std::string class_name(int type) {
  std::string name = kClassNames[type];
  return name + std::string(12 - name.size(), ' ');
}

inline double decoded(const std::string& file, long pos) {
  return get_s32(file, pos) / 65536.0 + 16384.0;
}

// A command with its argument items, as the command file holds it.
struct Command {
  std::string word;
  std::vector<std::string> arguments;
  bool recognised = true;
};

inline std::string command_file(const std::vector<Command>& commands,
                                const std::string& end = "end") {
  std::string text;
  for (const Command& c : commands) {
    text += c.word + "\r\n";
    for (const std::string& a : c.arguments) text += a + "\r\n";
  }
  return text + end + "\r\n";
}

// " Ref:", the item of the command's last argument, a zone tab, the label
// and the command as typed. `item` is the number before the label.
inline std::string log_line(long item, const std::string& word, bool recognised = true) {
  std::string line = " Ref:" + padded(item);
  line += std::string(14 - line.size() % 14, ' ');
  return line + (recognised ? "Instruction:" : "Comment:") + word;
}

// The log lines of `commands`, the first of them at item `first`.
inline std::vector<std::string> log_lines(const std::vector<Command>& commands, long first = 1) {
  std::vector<std::string> lines;
  long item = first - 1;
  for (const Command& c : commands) {
    item += 1 + static_cast<long>(c.arguments.size());
    lines.push_back(log_line(item, c.word, c.recognised));
  }
  return lines;
}

// Where the elements of a built scenery start: a position per element,
// by type, found from the layout the builder writes.
inline std::array<std::vector<long>, 10> element_starts(const SceneryBuilder& b) {
  std::array<std::vector<long>, 10> starts;
  long pos = 34 + static_cast<long>(b.header_tail.size()) + 1;
  for (int type = 1; type <= kTypeCount; ++type) {
    for (const Bytes& r : b.sections[static_cast<size_t>(type)]) {
      starts[static_cast<size_t>(type)].push_back(pos);
      pos += static_cast<long>(r.size());
    }
    ++pos;  // the end marker
  }
  return starts;
}

struct Expected {
  std::string console;              // from the " Source  file:" line to the total
  std::vector<std::string> report;  // from the " Source  file:" line to the total
};

// What "report" writes for `b` built into `file`.
inline Expected expected_inventory(const SceneryBuilder& b, const std::string& file,
                                   const std::string& input, const std::string& output,
                                   bool diagnose) {
  Expected e;
  const std::string east = four_decimals(decoded(file, 27));
  const std::string north = four_decimals(decoded(file, 31));
  e.console = " Source  file: " + input + "\n Created file: " + output +
              "\n East  center: " + east + " \n North center: " + north + " \n";
  e.report = {" Source  file: " + input,
              " Created file: " + output,
              "",
              " East  center: " + east + " ",
              " North center: " + north + " ",
              "",
              ""};
  const auto starts = element_starts(b);
  long total = 0;
  for (int type = 1; type <= kTypeCount; ++type) {
    const RecordFields& layout = kRecordFields[static_cast<size_t>(type)];
    const auto& positions = starts[static_cast<size_t>(type)];
    for (size_t i = 0; i < positions.size(); ++i) {
      const long pos = positions[i];
      const std::string window = bytes_at(file, pos, layout.window);
      std::string line = padded(static_cast<long>(i + 1)) + "  ";
      if (window.substr(23, 3) == std::string("\x0b\x05\x00", 3)) {
        e.report.push_back(line + "****");
        continue;
      }
      line += "  R:" + padded(get_s16(window, 8));
      line += " N:" + four_decimals(decoded(window, layout.north_pos));
      line += " E:" + four_decimals(decoded(window, layout.east_pos));
      if (layout.colour_pos > 0)
        line += " Color:" + padded(byte_at(window, layout.colour_pos) % 16);
      e.report.push_back(line);
      if (diagnose) {
        e.report.push_back(" Checkout:" + padded(byte_at(window, 1)) + "/" +
                           padded(byte_at(window, 10)) + "/" + padded(byte_at(window, 24)) + "/" +
                           padded(0) + "/" + padded_page_byte(pos) + " (" + hex(pos - 1) + ")");
      }
    }
    const long count = static_cast<long>(positions.size());
    total += count;
    e.console += " # of " + class_name(type) + ": " + padded(count) + "\n";
    e.report.push_back(" -----------------");
    e.report.push_back(" Object class: " + class_name(type) + " total: " + padded(count));
    e.report.push_back("");
  }
  e.console += kRule + "\n             Total:" + padded(total) + "\n";
  e.report.push_back(kRule);
  e.report.push_back("              Total:" + padded(total));
  return e;
}

inline std::vector<std::string> report_opening(const std::string& report_name = "DEMO.RPT") {
  return {kBanner, "", "    This file: " + report_name};
}

// A small scenery every run can load: one polygon, one building.
inline Bytes small_scenery() {
  SceneryBuilder b;
  b.add(kPolygon, make_record(kPolygon, 4, 40, 5, 16390.25, 16380.0, 37));
  b.add(9, make_record(9, 9, 40, 1, 16000, 17000));
  return b.build();
}

// --- A successful run, spelled out ---------------------------------------

}  // namespace vek::e2e
#endif  // VEK_TESTS_E2E_EXPECTED_OUTPUT_H_
