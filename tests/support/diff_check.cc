/*
 * Checks the program's diff and list against results reached by another way, and returns the first
 * disagreement as text, empty when there is none. The diff is held against the tests' own walk of
 * the same two files, first as a value and then as lines parsed back by named_in_text. The list is
 * held against the inventory cut out of the report of a run over the same file. check_diff_of_run
 * makes its own files to compare by running a command file in memory, then passes each result to
 * check_diff_of_files.
 */
#include "support/diff_check.h"

#include <algorithm>
#include <array>
#include <exception>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

#include "common/fault.h"
#include "diff/listing.h"
#include "diff/scenery_diff.h"
#include "diff/scenery_list.h"
#include "run/interpreter.h"
#include "support/independent_walk.h"
#include "support/json_syntax.h"
#include "support/memory_files.h"
#include "support/sample_scenery.h"

namespace vek {
namespace {

// Indexed by element type, 1 to 9. Entry 0 is a filler that the search by name must skip, since
// its prefix would be a lone space.
constexpr std::array<const char*, 10> kClassNames = {
    "", "navaid", "polygon", "river", "road", "line", "runway", "mountain", "gates", "building"};

bool ends_with(const std::string& s, const std::string& end) {
  // The size test comes first because the subtraction would wrap around for a string shorter than
  // the ending.
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// (type, number, state) of each element line of the diff's text, in order;
// "?" as the state of a line that is none of the diff's forms.
std::vector<std::tuple<int, int, std::string>> named_in_text(const std::string& text,
                                                             const std::string& before_name) {
  std::vector<std::tuple<int, int, std::string>> named;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find('\n', start);
    const std::string line = text.substr(start, end - start);
    // A last line without a line feed gives npos. Adding 1 to that would wrap to 0 and start the
    // text again, so the end is set by hand.
    start = end == std::string::npos ? text.size() : end + 1;
    if (line.rfind("header: ", 0) == 0 || line.rfind("outside the sections: ", 0) == 0 ||
        line.rfind("summary: ", 0) == 0) {
      continue;
    }
    int type = 0, number = 0;
    for (int t = 1; t <= 9; ++t) {
      const std::string prefix = std::string(kClassNames[static_cast<size_t>(t)]) + " ";
      if (line.rfind(prefix, 0) == 0) type = t;
    }
    const size_t colon = line.find(": ");
    if (type == 0 || colon == std::string::npos) {
      // Types start at 1, so this entry equals no walked element and an unknown line makes the
      // comparison fail instead of passing unseen.
      named.push_back({0, 0, "?"});
      continue;
    }
    // For "polygon 12: new:" the name and its space take 8 characters, and atoi reads 12 and stops
    // at the colon.
    number = std::atoi(
        line.substr(std::string(kClassNames[static_cast<size_t>(type)]).size() + 1).c_str());
    const std::string rest = line.substr(colon + 2);
    // Text that matches neither of the first two forms counts as "changed", so the wording of a
    // change is not checked here.
    const std::string state = rest.rfind("new:", 0) == 0                           ? "new"
                              : rest.rfind("only in " + before_name + ":", 0) == 0 ? "gone"
                                                                                   : "changed";
    named.push_back({type, number, state});
  }
  return named;
}

std::string state_word(PairState state) {
  return state == PairState::kChanged ? "changed" : state == PairState::kNew ? "new" : "gone";
}

// The listing of `file`, or nullopt when it is refused with a fault.
std::optional<Listing> try_listing(const Bytes& file) {
  // Only a Fault means a refused file; another exception passes through to the caller.
  try {
    return read_listing(file);
  } catch (const Fault&) {
    return std::nullopt;
  }
}

}  // namespace

std::string check_diff_of_files(const Bytes& source, const std::string& source_name,
                                const Bytes& output, const std::string& name) {
  const auto walked_source = walk_scenery(source);
  const auto walked_output = walk_scenery(output);
  const std::optional<Listing> before = try_listing(source), after = try_listing(output);
  // The two readers must agree file by file. This also lets the code below dereference the walks
  // after testing only the listings.
  if (walked_source.has_value() != before.has_value() ||
      walked_output.has_value() != after.has_value()) {
    return "the diff and the walk disagree on whether a file is damaged";
  }
  if (!before || !after) return "";
  const SceneryDiff diff = diff_sceneries(*before, *after);
  const ElementStates expected = differing_elements(*walked_source, *walked_output);
  ElementStates in_value;
  for (const ElementDifference& d : diff.elements) {
    in_value.insert({d.either().type, d.either().number, state_word(d.state)});
  }
  if (in_value != expected) return name + ": the diff's elements are not those that differ";
  // Checked in both directions: files that differ only outside their elements must not be called
  // the same, though no element is named for them.
  if ((source == output) != diff.same) return name + ": same bytes and a same diff disagree";
  if (!is_json(diff_json(diff, source_name, name))) return name + ": the diff's JSON is no JSON";
  const std::string text = diff_text(diff, source_name, name);
  if (diff.same) {
    return text == source_name + " and " + name + " are the same\n"
               ? ""
               : name + ": the same files in more than one line";
  }
  const auto in_text = named_in_text(text, source_name);
  // The counts are compared as well as the contents, so that a line repeating an element fails
  // even where the collection keeps it once.
  if (ElementStates(in_text.begin(), in_text.end()) != expected ||
      in_text.size() != expected.size()) {
    return name + ": the diff's lines do not name the elements that differ, once each";
  }
  // Type decides first, then number: (2,3) before (3,1) passes, (2,3) before (2,1) fails.
  for (size_t i = 1; i < in_text.size(); ++i) {
    if (std::get<0>(in_text[i - 1]) > std::get<0>(in_text[i]) ||
        (std::get<0>(in_text[i - 1]) == std::get<0>(in_text[i]) &&
         std::get<1>(in_text[i - 1]) > std::get<1>(in_text[i]))) {
      return name + ": the diff's lines are not in the order of the file";
    }
  }
  const SceneryDiff itself = diff_sceneries(*after, *after);
  if (!itself.same || diff_text(itself, name, name) != name + " and " + name + " are the same\n") {
    return name + ": a file compared with itself is not the same in one line";
  }
  return "";
}

std::string without_station_lines(const std::string& list) {
  std::string lines;
  for (size_t start = 0; start < list.size();) {
    // When the last line has no line feed, the search gives npos and the minimum picks the last
    // character, so the line runs to the end and the loop stops. The loop condition keeps the list
    // non-empty here, so the subtraction cannot wrap.
    const size_t end = std::min(list.find('\n', start), list.size() - 1);
    const std::string line = list.substr(start, end + 1 - start);
    if (line.rfind("      = ", 0) != 0) lines += line;
    start = end + 1;
  }
  return lines;
}

std::string inventory_of(const std::string& report) {
  std::string lines;
  bool in = false;
  size_t start = 0;
  while (start < report.size()) {
    const size_t end = report.find("\r\n", start);
    const std::string line = report.substr(start, end - start);
    start = end == std::string::npos ? report.size() : end + 2;
    // Copying starts before the append and stops after it, so the centre line and the total line
    // are both included. Without a total line, everything up to the end of the report is returned.
    if (line.rfind(" East  center: ", 0) == 0) in = true;
    if (in) lines += line + "\n";
    if (in && line.rfind("              Total:", 0) == 0) break;
  }
  return lines;
}

std::string check_list_of_file(const Bytes& file) {
  const std::optional<Listing> listing = try_listing(file);
  if (file.size() < 50) return "";  // no run loads it
  MemoryFiles files;
  files.files["DEMO.DAT"] = "input\r\nS.BGL\r\noutput\r\nO.BGL\r\nreport\r\nend\r\n";
  files.files["S.BGL"] = file;
  MemoryConsole console;
  const ExitStatus status = run_vek({"demo"}, files, console);
  // A refused file needs both the fault status and the bad scenery message; a run that fails for
  // another reason does not count as agreement.
  if (!listing) {
    return status == ExitStatus::kFault &&
                   console.text.find("\nBad scenery file: ") != std::string::npos
               ? ""
               : "the list refuses a file that a run loads";
  }
  if (status != ExitStatus::kNormal) return "a run refuses a file that the list reads";
  if (without_station_lines(list_text(*listing)) != inventory_of(files.files["DEMO.RPT"])) {
    return "the list's lines are not the inventory of the report";
  }
  if (!is_json(list_json(*listing, "S.BGL"))) return "the list's JSON is no JSON";
  return "";
}

DiffCheck check_diff_of_run(const Bytes& command_file) {
  MemoryFiles files;
  files.files["DEMO.DAT"] = command_file;
  files.files["SRC.BGL"] = sample_scenery();
  files.files["OBJ.LIB"] = sample_library_object();
  // Copied before the run, which works on these files in place. The copy shows which files changed
  // and keeps the source even when the run saves over SRC.BGL.
  const std::map<std::string, Bytes> before_run = files.files;
  MemoryConsole console;
  run_vek({"demo"}, files, console);
  DiffCheck check;
  for (const auto& [name, bytes] : files.files) {
    const auto earlier = before_run.find(name);
    // A file that holds the same bytes as before is not counted as an output, even if the run
    // wrote it again.
    if (earlier != before_run.end() && earlier->second == bytes) continue;
    if (name == "DEMO.RPT" || ends_with(name, "vek.xxx")) continue;
    ++check.outputs;
    check.failure = check_diff_of_files(before_run.at("SRC.BGL"), "SRC.BGL", bytes, name);
    // Stops at the first failure; the output that failed is already in the count.
    if (!check.failure.empty()) break;
  }
  return check;
}

}  // namespace vek
