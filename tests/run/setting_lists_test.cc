// The command table's lists of the settings each action reads, proved by
// runs: changing a listed setting before the command changes what the
// run writes, in at least one of the command's situations, and changing
// any other setting changes nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/setting_names.h"
#include "run/command_table.h"
#include "support/command_sceneries.h"
#include "support/demo_run.h"
#include "support/scenery_builder.h"

namespace vek {
namespace {

using Items = std::vector<std::string>;

// The items that change one setting, and nothing else, from what the
// situations below leave.
const std::map<std::string_view, Items>& changers() {
  static const std::map<std::string_view, Items> items = {
      {kOutdirSetting, {"outdir", "O"}},
      {kIndirSetting, {"indir", "I"}},
      {kLibdirSetting, {"libdir", "L"}},
      {kOutputSetting, {"output", "OUT2.BGL"}},
      {kInputSetting, {"input", "SRC2.BGL"}},
      {kDiagnoseSetting, {"diagnose"}},
      {kNorthSetting, {"north", "16500"}},
      {kEastSetting, {"east", "16500"}},
      {kAltSetting, {"alt", "300"}},
      {kGroundSetting, {"ground", "5"}},
      {kFsnorthSetting, {"fsnorth", "10"}},
      {kHeadingSetting, {"heading", "45"}},
      {kPitchSetting, {"pitch", "10"}},
      {kBankSetting, {"bank", "10"}},
      {kTypeSetting, {"type", "9"}},
      {kCustomSetting, {"custom", "1", "7"}},
      {kScaleSetting, {"scale", "3"}},
      {kSizeSetting, {"size", "50"}},
      {kXSetting, {"x", "5"}},
      {kYSetting, {"y", "5"}},
      {kZSetting, {"z", "5"}},
      // The situations set "color" 3 5 6 and every map entry to 5 and 6.
      {kDaySetting, {"color", "4", "5", "6"}},
      {kDuskSetting, {"color", "3", "7", "6"}},
      {kNiteSetting, {"color", "3", "5", "7"}},
      {kDuskMapSetting, {"map", "3", "7", "6"}},
      {kNightMapSetting, {"map", "3", "5", "7"}},
      {kFindSetting, {"find", "number", "2"}},
      {kDotsSetting, {"dots", "20"}},
      {kRwyneSetting, {"rwyne", "9"}},
      {kRwyseSetting, {"rwyse", "9"}},
      {kRwynwSetting, {"rwynw", "9"}},
      {kRwyswSetting, {"rwysw", "9"}},
      {kMessageSettings[1], {"msg1", "HELLO"}},
      {kMessageSettings[2], {"msg2", "HELLO"}},
      {kMessageSettings[3], {"msg3", "HELLO"}},
      {kIdSetting, {"id", "KX"}},
      {kFreqSetting, {"freq", "113.25"}},
  };
  return items;
}

// A navaid, an ILS of 109.05, two polygons, two rivers and two lines of
// colour 3, a gates element and a building.
Bytes source() {
  SceneryBuilder b = centred_builder();
  b.add(1, make_ils(5, 9, 16100.5, 16200.5, 300, 9));
  for (int type : {kPolygon, kRiver}) {
    b.add(type, make_area(type, 3, 7));
    b.add(type, make_area(type, 3, 9));
  }
  b.add(5, make_line({{0, 0}, {30, 40}}, 3));
  b.add(5, make_line({{5, 5}, {35, 45}}, 3));
  b.add(8, make_record(8, 9, 30, 1, 16384, 16384));
  b.add(9, make_record(9, 9, 40, 1, 16384, 16384));
  return b.build();
}

// The lines of `text` that are no log line.
std::string without_log_lines(const std::string& text) {
  std::string kept;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    end = end == std::string::npos ? text.size() : end + 1;
    const std::string line = text.substr(start, end - start);
    if (line.rfind(" Ref:", 0) != 0) kept += line;
    start = end;
  }
  return kept;
}

struct Row {
  std::string word;
  Items head;                   // the items before the situation
  std::vector<Items> contexts;  // the situations the command is tried in
  Items action;
  bool names_output = false;    // the output's name is part of what it wrote
  bool settings_out = false;    // it sets the centre and the heading
};

// What the run of `items` wrote: its exit status, its console and report
// without the log lines, the output scenery (and its name, when asked),
// and the centre and heading it left when asked.
std::string written(const Items& items, const Row& row) {
  std::string file;
  for (const std::string& item : items) file += item + "\r\n";
  std::map<std::string, Bytes> files = {{"SRC.BGL", source()},
                                        {"SRC2.BGL", Bytes(60, '\0')},
                                        {"OBJ.LIB", every_placeholder_library()}};
  const std::unique_ptr<DemoRun> r = inspect(file + "END\r\n", files);
  std::string text = std::to_string(static_cast<int>(r->status)) + "\n" +
                     without_log_lines(r->console.text) + without_log_lines(r->report());
  for (const char* name : {"OUT.BGL", "OUT2.BGL", "OOUT.BGL"}) {
    if (!r->files.has(name)) continue;
    if (row.names_output) text += name;
    text += r->file(name);
  }
  if (row.settings_out) {
    const Placement& p = r->state->settings.place;
    text += std::to_string(p.heading) + p.heading_code + p.north_code + p.east_code;
  }
  return text;
}

Items joined(std::initializer_list<const Items*> parts) {
  Items all;
  for (const Items* p : parts) all.insert(all.end(), p->begin(), p->end());
  return all;
}

TEST(SettingLists, EachActionReadsExactlyTheSettingsItsEntryLists) {
  const Items loaded = {"input", "SRC.BGL", "output", "OUT.BGL", "report"};
  const Items colours = {"color", "3", "5", "6", "mapcheck", "5", "6"};
  const Items number = {"find", "number", "1"};
  const Items range = {"find", "range", "0"};
  const Items by_number = joined({&colours, &number});
  const Items by_range = joined({&colours, &range});
  const Items radio = {"freq", "112.1"};
  const Items none;
  const std::vector<Row> rows = {
      {"report", {"input", "SRC.BGL", "output", "OUT.BGL"}, {none}, {"report"}, true},
      {"save", loaded, {none}, {"save"}, true},
      {"line", loaded, {by_number}, {"line"}},
      {"taxi", loaded, {by_number}, {"taxi"}},
      {"poly", loaded, {by_number, by_range}, {"poly"}},
      {"river", loaded, {by_number, by_range}, {"river"}},
      {"library", loaded, {none}, {"library", "OBJ.LIB"}},
      {"atis", loaded, {radio}, {"atis"}},
      {"com", loaded, {radio}, {"com"}},
      {"vor", loaded, {radio}, {"vor"}},
      {"ndb", loaded, {radio}, {"ndb"}},
      {"guils", loaded, {none}, {"guils", "109.05"}, false, true},
      {"patch", loaded, {none}, {"patch", "3", "5"}},
      {"setrange", loaded, {none}, {"setrange", "2", "1", "50"}},
  };
  const Items save = {"save"};
  for (const Row& row : rows) {
    const Command* command = find_command(row.word);
    ASSERT_NE(nullptr, command) << row.word;
    const Items& tail = row.word == "save" ? none : save;
    for (const auto& [setting, changer] : changers()) {
      bool changes = false;
      for (const Items& context : row.contexts) {
        const std::string plain = written(joined({&row.head, &context, &row.action, &tail}), row);
        const std::string changed =
            written(joined({&row.head, &context, &changer, &row.action, &tail}), row);
        changes = changes || plain != changed;
      }
      const bool listed = std::find(command->reads.begin(), command->reads.end(), setting) !=
                          command->reads.end();
      EXPECT_EQ(listed, changes) << "\"" << row.word << "\" and the setting " << setting;
    }
  }
}

// Every setting a list names is in the one list of names, and the test
// above changes every named setting but those that actions take as their
// own arguments.
TEST(SettingLists, TheListsUseTheNamesAndTheChangersCoverThem) {
  for (const Command& c : commands()) {
    for (std::string_view setting : c.reads) {
      EXPECT_EQ(1, std::count(kSettingNames.begin(), kSettingNames.end(), setting))
          << c.word << " reads " << setting;
    }
  }
  for (std::string_view setting : kSettingNames) {
    const bool own_argument = setting == kLibrarySetting || setting == kPatchFromSetting ||
                              setting == kPatchToSetting;
    EXPECT_NE(own_argument, changers().count(setting) == 1) << setting;
  }
}

}  // namespace
}  // namespace vek
