#include "run/interpreter.h"

#include <string_view>
#include <utility>

#include "common/fault.h"
#include "common/numbers.h"
#include "common/padded_number.h"
#include "common/rounding.h"
#include "create/ils.h"
#include "create/library.h"
#include "create/radio.h"
#include "edits/colour_edits.h"
#include "edits/patch.h"
#include "edits/taxi.h"
#include "run/command_file.h"
#include "run/run.h"
#include "run/settings_commands.h"
#include "scenery/element_store.h"
#include "scenery/load.h"

namespace vek {
namespace {

void report(Run& run) {
  if (run.report_on) {
    run.console.line("A second \"report\" is not allowed: the scenery is already loaded.");
    raise_stop();
  }
  run.report_on = true;
  load_scenery(run);
  reset_object_settings(run.settings);
}

int rounded_argument(Run& run) { return nearest16(read_number(next_argument(run))); }

void patch(Run& run) {
  const int from = rounded_argument(run);
  const int to = rounded_argument(run);
  run.settings.patch_from = from;
  run.settings.patch_to = to;
  patch_polygons(run);
}

void setrange(Run& run) {
  const int type = rounded_argument(run);
  const int number = rounded_argument(run);
  const int range = rounded_argument(run);
  set_element_range(run, type, number, range);
}

void line(Run& run) { recolour_lines(run); }
void taxi(Run& run) { make_taxiways(run); }
void river(Run& run) { recolour_polygons(run, kRiver); }
void poly(Run& run) { recolour_polygons(run, kPolygon); }
void save(Run& run) { save_scenery(run); }

void library(Run& run) {
  run.settings.library = next_argument(run);
  add_library_object(run);
}

void atis(Run& run) {
  run.settings.radio_is_atis = true;
  add_radio_element(run);
}

void com(Run& run) {
  run.settings.radio_is_atis = false;
  add_radio_element(run);
}

void guils(Run& run) {
  run.settings.ils_id = next_argument(run);
  find_ils(run);
}

void vor(Run& run) {
  run.settings.navaid_kind = 29;
  add_navaid_element(run);
}

void ndb(Run& run) {
  run.settings.navaid_kind = 5;
  add_navaid_element(run);
}

const std::pair<std::string_view, CommandHandler> kActionCommands[] = {
    {"library", library}, {"lib", library},   {"report", report}, {"patch", patch},
    {"atis", atis},       {"com", com},       {"atc", com},       {"guils", guils},
    {"point", guils},     {"vor", vor},       {"setrange", setrange}, {"ndb", ndb},
    {"line", line},       {"taxi", taxi},     {"river", river},   {"poly", poly},
    {"save", save},
};

CommandHandler find_command(std::string_view word) {
  for (const auto& [name, handler] : kActionCommands) {
    if (name == word) return handler;
  }
  return find_settings_command(word);
}

Bytes lower_case(Bytes text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

void write_log_line(Run& run, LineWriter& out) {
  out.item(" Ref:")
      .item(padded_number(run.commands.line_cursor))
      .zone_tab()
      .item(run.unrecognised ? "Comment:" : "Instruction:")
      .item(run.current_line)
      .end_line();
}

void execute_commands(Run& run) {
  CommandLines& c = run.commands;
  const long bound = c.line_count;
  for (c.line_cursor = 1; c.line_cursor <= bound; ++c.line_cursor) {
    run.command_item = c.line_cursor;
    run.current_line = trim_blanks(c.lines[static_cast<size_t>(c.line_cursor)]);
    run.unrecognised = false;
    if (CommandHandler handler = find_command(lower_case(run.current_line))) {
      handler(run);
    } else {
      run.unrecognised = true;
    }
    write_log_line(run, run.console);
    if (run.report_on) write_log_line(run, run.channels.report());
  }
  run.command_item = 0;
}

// Where a fault happened, as its console line shows it.
std::string where(const Run& run) {
  if (run.command_item == 0) return " at the end of the run";
  return " in item " + std::to_string(run.command_item) + " (" + run.current_line + ")";
}

ExitStatus report_fault(Run& run, const Fault& fault, const std::string& place) {
  if (fault.kind == FaultKind::kEarlyEnd) {
    run.console.line(fault.text);
  } else {
    run.console.line(fault.text + place);
  }
  try {
    run.channels.close_all();
  } catch (const Fault& closing) {
    run.console.line(closing.text + " while closing the files");
  }
  return ExitStatus::kFault;
}

}  // namespace

ExitStatus run_commands(Run& run) {
  try {
    run.channels.close_all();
    reset_object_settings(run.settings);
    execute_commands(run);
    run.channels.close_all();
    run.console.end_line().line(kBannerLine);
    if (!run.patch_name.empty()) run.channels.remove_file(run.patch_name);
    return ExitStatus::kNormal;
  } catch (const Fault& fault) {
    return report_fault(run, fault, where(run));
  }
}

ExitStatus run_vek(const std::vector<std::string>& arguments, HostFiles& host,
                   Console& console) {
  Run run(host, console);
  std::string tail;
  for (const std::string& word : arguments) tail += (tail.empty() ? "" : " ") + word;
  const std::vector<std::string> words = split_command_line(tail, 1);
  if (words.empty()) {
    run.console.line(std::string(8, ' ') + " requires a command line argument.").end_line();
    return ExitStatus::kNoArgument;
  }
  run.base_name = words.front();
  run.command_file_name = run.base_name + ".DAT";
  console.clear();
  run.console.end_line().line(kBannerLine).end_line().end_line();
  try {
    load_command_file(run.channels.read_file(run.command_file_name), run.commands);
  } catch (const Fault& fault) {
    return report_fault(run, fault, " in " + run.command_file_name);
  }
  return run_commands(run);
}

}  // namespace vek
