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
#include "run/settings.h"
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


// Each named setting as text, read from the run's settings.
std::string setting_text(const Settings& s, std::string_view name) {
  const Placement& p = s.place;
  const EditSettings& e = s.edit;
  const auto num = [](double v) { return std::to_string(v); };
  const auto list = [](const auto& values) {
    std::string text;
    for (const auto& v : values) text += std::to_string(v) + ",";
    return text;
  };
  const std::map<std::string_view, std::string> all = {
      {kOutdirSetting, s.outdir},
      {kIndirSetting, s.indir},
      {kLibdirSetting, s.libdir},
      {kOutputSetting, s.output},
      {kInputSetting, s.input},
      {kDiagnoseSetting, num(s.diagnose)},
      {kNorthSetting, num(p.north) + p.north_code},
      {kEastSetting, num(p.east) + p.east_code},
      {kAltSetting, num(p.alt) + p.alt_code},
      {kGroundSetting, num(p.ground)},
      {kFsnorthSetting, num(p.fsnorth)},
      {kHeadingSetting, num(p.heading) + p.heading_code},
      {kPitchSetting, p.pitch_code},
      {kBankSetting, p.bank_code},
      {kTypeSetting, num(p.object_type)},
      {kCustomSetting, list(p.custom_values)},
      {kScaleSetting, num(p.scale)},
      {kSizeSetting, num(p.size)},
      {kXSetting, p.x_code},
      {kYSetting, p.y_code},
      {kZSetting, p.z_code},
      {kDaySetting, num(e.day)},
      {kDuskSetting, num(e.dusk)},
      {kNiteSetting, num(e.nite)},
      {kDuskMapSetting, list(e.dusk_map)},
      {kNightMapSetting, list(e.night_map)},
      {kFindSetting, e.find_option + num(e.find_value)},
      {kDotsSetting, num(e.dots)},
      {kRwyneSetting, num(p.rwyne)},
      {kRwyseSetting, num(p.rwyse)},
      {kRwynwSetting, num(p.rwynw)},
      {kRwyswSetting, num(p.rwysw)},
      {kMessageSettings[1], p.messages[1]},
      {kMessageSettings[2], p.messages[2]},
      {kMessageSettings[3], p.messages[3]},
      {kIdSetting, p.id},
      {kFreqSetting, p.freq},
  };
  return all.at(name);
}

// The settings the run of `items` leaves, by name.
std::map<std::string_view, std::string> settings_after(const Items& items) {
  std::string file;
  for (const std::string& item : items) file += item + "\r\n";
  const std::unique_ptr<DemoRun> r =
      inspect(file + "END\r\n", {{"SRC.BGL", source()}});
  std::map<std::string_view, std::string> values;
  for (const auto& [name, changer] : changers()) values[name] = setting_text(r->state->settings, name);
  return values;
}

TEST(SettingLists, EachSettingsCommandSetsExactlyTheSettingsItsEntryNames) {
  const Items loaded = {"input", "SRC.BGL", "output", "OUT.BGL", "report"};
  // The argument items of each command, each one that changes what it sets;
  // "center" after a centre of its own.
  const std::map<std::string_view, Items> arguments = {
      {"outdir", {"X"}}, {"indir", {"X"}}, {"libdir", {"X"}}, {"output", {"O.BGL"}},
      {"input", {"I.BGL"}}, {"north", {"16500"}}, {"east", {"16500"}}, {"relative", {"45", "10"}},
      {"rel", {"45", "10"}}, {"alt", {"300"}}, {"type", {"9"}}, {"class", {"9"}},
      {"object", {"9"}}, {"custom", {"1", "7"}}, {"mapcheck", {"14", "15"}},
      {"map", {"3", "14", "15"}}, {"find", {"color", "3"}}, {"color", {"4", "5", "6"}},
      {"dots", {"20"}}, {"dot", {"20"}}, {"scale", {"3"}}, {"x", {"5"}}, {"y", {"5"}},
      {"z", {"5"}}, {"ground", {"5"}}, {"fsnorth", {"10"}}, {"heading", {"45"}},
      {"hdg", {"45"}}, {"pitch", {"10"}}, {"bank", {"10"}}, {"size", {"50"}},
      {"range", {"50"}}, {"rwyne", {"9"}}, {"rwyse", {"9"}}, {"rwynw", {"9"}},
      {"rwysw", {"9"}}, {"msg1", {"HI"}}, {"msg2", {"HI"}}, {"msg3", {"HI"}}, {"id", {"KX"}},
      {"freq", {"113.25"}}};
  for (const Command& c : commands()) {
    if (c.kind() != CommandKind::kSettings) continue;
    SCOPED_TRACE(c.word);
    Items before = loaded;
    if (c.word == "center") before.insert(before.end(), {"north", "16500", "east", "16500"});
    const Items none;
    const auto given = arguments.find(c.word);
    const Items& args = given == arguments.end() ? none : given->second;
    Items after = before;
    after.push_back(std::string(c.word));
    after.insert(after.end(), args.begin(), args.end());
    const auto old_values = settings_after(before);
    const auto new_values = settings_after(after);
    std::vector<std::string_view> changed;
    for (const auto& [name, value] : new_values) {
      if (old_values.at(name) != value) changed.push_back(name);
    }
    std::vector<std::string_view> listed = c.settings_set();
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, changed);
  }
}

}  // namespace
}  // namespace vek
