#include "support/diff_check.h"

#include <array>
#include <exception>
#include <map>
#include <tuple>
#include <vector>

#include "common/fault.h"
#include "diff/listing.h"
#include "diff/scenery_diff.h"
#include "run/interpreter.h"
#include "support/independent_walk.h"
#include "support/memory_files.h"
#include "support/sample_scenery.h"

namespace vek {
namespace {

constexpr std::array<const char*, 10> kClassNames = {
    "", "navaid", "polygon", "river", "road", "line", "runway", "mountain", "gates", "building"};

bool ends_with(const std::string& s, const std::string& end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// (type, number, state) of each element line of the diff's text, in order;
// "?" as the state of a line that is none of the diff's forms.
std::vector<std::tuple<int, int, std::string>> named_in_text(const std::string& text) {
  std::vector<std::tuple<int, int, std::string>> named;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find('\n', start);
    const std::string line = text.substr(start, end - start);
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
      named.push_back({0, 0, "?"});
      continue;
    }
    number = std::atoi(
        line.substr(std::string(kClassNames[static_cast<size_t>(type)]).size() + 1).c_str());
    const std::string rest = line.substr(colon + 2);
    const std::string state = rest.rfind("new:", 0) == 0               ? "new"
                              : rest.rfind("only in SRC.BGL:", 0) == 0 ? "gone"
                                                                       : "changed";
    named.push_back({type, number, state});
  }
  return named;
}

std::string state_word(PairState state) {
  return state == PairState::kChanged ? "changed" : state == PairState::kNew ? "new" : "gone";
}

// What breaks for the pair `source`, `output`, or empty.
std::string check_pair(const Bytes& source, const Bytes& output, const std::string& name) {
  const auto walked_source = walk_scenery(source);
  const auto walked_output = walk_scenery(output);
  if (!walked_source) return "the sample scenery does not walk";
  if (!walked_output) {
    try {
      read_listing(output);
    } catch (const Fault&) {
      return "";
    }
    return name + ": the diff reads a file that the walk finds damaged";
  }
  const Listing before = read_listing(source), after = read_listing(output);
  const SceneryDiff diff = diff_sceneries(before, after);
  const ElementStates expected = differing_elements(*walked_source, *walked_output);
  ElementStates in_value;
  for (const ElementDifference& d : diff.elements) {
    in_value.insert({d.either().type, d.either().number, state_word(d.state)});
  }
  if (in_value != expected) return name + ": the diff's elements are not those that differ";
  if ((source == output) != diff.same) return name + ": same bytes and a same diff disagree";
  const std::string text = diff_text(diff, "SRC.BGL", name);
  if (diff.same) {
    return text == "SRC.BGL and " + name + " are the same\n"
               ? ""
               : name + ": the same files in more than one line";
  }
  const auto in_text = named_in_text(text);
  if (ElementStates(in_text.begin(), in_text.end()) != expected ||
      in_text.size() != expected.size()) {
    return name + ": the diff's lines do not name the elements that differ, once each";
  }
  for (size_t i = 1; i < in_text.size(); ++i) {
    if (std::get<0>(in_text[i - 1]) > std::get<0>(in_text[i]) ||
        (std::get<0>(in_text[i - 1]) == std::get<0>(in_text[i]) &&
         std::get<1>(in_text[i - 1]) > std::get<1>(in_text[i]))) {
      return name + ": the diff's lines are not in the order of the file";
    }
  }
  const SceneryDiff itself = diff_sceneries(after, after);
  if (!itself.same || diff_text(itself, name, name) != name + " and " + name + " are the same\n") {
    return name + ": a file compared with itself is not the same in one line";
  }
  return "";
}

}  // namespace

DiffCheck check_diff_of_run(const Bytes& command_file) {
  MemoryFiles files;
  files.files["DEMO.DAT"] = command_file;
  files.files["SRC.BGL"] = sample_scenery();
  files.files["OBJ.LIB"] = sample_library_object();
  const std::map<std::string, Bytes> before_run = files.files;
  MemoryConsole console;
  run_vek({"demo"}, files, console);
  DiffCheck check;
  for (const auto& [name, bytes] : files.files) {
    const auto earlier = before_run.find(name);
    if (earlier != before_run.end() && earlier->second == bytes) continue;
    if (name == "DEMO.RPT" || ends_with(name, "vek.xxx")) continue;
    ++check.outputs;
    check.failure = check_pair(before_run.at("SRC.BGL"), bytes, name);
    if (!check.failure.empty()) break;
  }
  return check;
}

}  // namespace vek
