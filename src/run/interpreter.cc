#include "run/interpreter.h"

#include <algorithm>
#include <new>
#include <string_view>
#include <utility>

#include "common/fault.h"
#include "common/host_process.h"
#include "common/letter_case.h"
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
#include "run/command_table.h"
#include "run/hints.h"
#include "run/run.h"
#include "run/settings.h"
#include "run/settings_commands.h"
#include "scenery/load.h"
#include "scenery/record_layouts.h"

namespace vek {
namespace {

constexpr const char* kBadSource = "Bad source file request...";

// Ends the run early when `output` names the loaded source, the report
// file or the patch file: saving there would lose it.
void check_output_name(Run& run, const std::string& output) {
  auto names = [&](const std::string& file) {
    return output == file || run.channels.same_file(file, output);
  };
  // The input setting may change after loading: the file to guard is the
  // one that was loaded.
  if (names(run.source_name)) {
    raise_early_end("Output file cannot be the same as input, please correct.");
  }
  if (names(run.settings.report_name)) {
    raise_early_end("Output file cannot be the same as the report file, please correct.");
  }
  if (names(run.patch_name)) {
    raise_early_end("Output file cannot be the same as the patch file, please correct.");
  }
}

// "report": opens the report and the patch file, loads the source and
// writes the inventory.
void report(Run& run) {
  if (run.report_on) raise_stop("A second \"report\" is not allowed: the scenery is already loaded.");
  run.report_on = true;
  Settings& s = run.settings;
  Channels& channels = run.channels;
  const Bytes input = s.indir + s.input;
  const Bytes output = s.outdir + s.output;
  const std::string patch_name = s.outdir + "vek.xxx";
  // Neither the report nor the patch file may be made over the source.
  if (channels.same_file(s.report_name, input)) {
    raise_early_end("Report file cannot be the same as input, please correct.");
  }
  if (channels.same_file(patch_name, input)) {
    raise_early_end("Patch file cannot be the same as input, please correct.");
  }

  name_file(run, s.report_name, "report", {}, run.command_item);
  name_file(run, patch_name, "patch file", {"outdir"});
  name_file(run, output, "output", {"outdir", "output"});
  name_file(run, input, "source", {"indir", "input"});
  channels.create_report(s.report_name);
  run.patch_name = patch_name;
  run.store.attach_patch_file(channels.open_for_update(patch_name));
  LineWriter& report = channels.report();
  report.line(kBannerLine).end_line().item("    This file: ").item(s.report_name).end_line();

  s.input = input;
  s.output = output;
  run.source_name = input;
  check_output_name(run, output);

  // The old output is removed only once the source has loaded, yet every
  // loading line appears in its place, and none when the removal fails:
  // the console's lines are held back until then; the report reaches its
  // file only when it closes, so its lines go in at once and are cut off
  // again should the removal fail.
  HeldLines console_lines(run.console);
  const size_t report_mark = channels.report_size();
  try {
    Bytes source;
    if (!channels.read_if_present(input, source, kMaxSceneryLength) ||
        static_cast<long>(source.size()) < kMinSourceLength) {
      raise_early_end(kBadSource, input);
    }
    const SceneryCentre centre = load_scenery(run.store, std::move(source), input, output,
                                              s.diagnose, console_lines.writer(), report);
    s.place.source_east_code = centre.east_code;
    s.place.source_east = centre.east;
    s.place.source_north_code = centre.north_code;
    s.place.source_north = centre.north;
  } catch (const Fault&) {
    console_lines.release(run.console);
    throw;
  }
  // The old output goes only once the source has loaded; "save" makes it
  // anew. A folder at its name stays.
  try {
    run.output_at_report = channels.remove_if_present(output);
  } catch (const Fault&) {
    channels.cut_report(report_mark);
    throw;
  }
  if (run.output_at_report == Removal::kRemoved) {
    run.removed_output = output;
    run.removed_at = run.command_item;
  }
  console_lines.release(run.console);
  reset_object_settings(s);
}

Bytes text_argument(Run& run) { return take_argument(run, ArgumentUse::kText); }
int rounded_argument(Run& run) {
  return nearest16(read_number(take_argument(run, ArgumentUse::kNumber)));
}

void patch(Run& run) {
  const int from = rounded_argument(run);
  const int to = rounded_argument(run);
  patch_polygons(run.store, from, to, run.channels.report());
}

void setrange(Run& run) {
  const int type = rounded_argument(run);
  const int number = rounded_argument(run);
  const int range = rounded_argument(run);
  run.store.set_element_range(type, number, range);
}

void line(Run& run) { recolour_lines(run.store, run.settings.edit, run.lines()); }
void taxi(Run& run) { make_taxiways(run.store, run.settings.edit, run.lines()); }
void river(Run& run) { recolour_polygons(run.store, run.settings.edit, kRiver, run.lines()); }
void poly(Run& run) { recolour_polygons(run.store, run.settings.edit, kPolygon, run.lines()); }

void save(Run& run) {
  const Bytes image = run.store.image();
  const std::string& output = run.settings.output;
  check_output_name(run, output);
  run.channels.write_complete(output, image);
  if (!run.removed_output.empty() &&
      (run.removed_output == output || run.channels.same_file(run.removed_output, output))) {
    run.removed_output.clear();
  }
}

void library(Run& run) {
  const Bytes path = run.settings.libdir + text_argument(run);
  name_file(run, path, "library object", {"libdir"}, run.command_item);
  // The object file may be the patch file itself: it is read as it stands.
  check_host(run.store.write_patch_copies());
  add_library_object(run.store, run.settings.place, run.channels, path, run.channels.report());
  reset_object_settings(run.settings);
}

void atis(Run& run) {
  add_radio_element(run.store, run.settings.place, true);
  reset_object_settings(run.settings);
}

void com(Run& run) {
  add_radio_element(run.store, run.settings.place, false);
  reset_object_settings(run.settings);
}

void guils(Run& run) {
  const Bytes frequency = text_argument(run);
  find_ils(run.store, run.settings.place, frequency, run.channels.report());
}

void vor(Run& run) { add_navaid_element(run.store, run.settings.place, navaid_element::kVorKind); }
void ndb(Run& run) { add_navaid_element(run.store, run.settings.place, navaid_element::kNdbKind); }

const std::pair<std::string_view, CommandHandler> kActionCommands[] = {
    {"library", library}, {"lib", library},   {"report", report}, {"patch", patch},
    {"atis", atis},       {"com", com},       {"atc", com},       {"guils", guils},
    {"point", guils},     {"vor", vor},       {"setrange", setrange}, {"ndb", ndb},
    {"line", line},       {"taxi", taxi},     {"river", river},   {"poly", poly},
    {"save", save},
};

CommandHandler find_action_command(std::string_view word) {
  static const CommandTable table(kActionCommands);
  return table.find(word);
}

void write_log_line(Run& run, LineWriter& out) {
  const std::string_view label = run.unrecognised ? "Comment:" : "Instruction:";
  if (out.column() != 0) {
    out.item(" Ref:")
        .item(padded_number(run.commands.cursor))
        .zone_tab()
        .item(label)
        .item(run.current_line)
        .end_line();
    return;
  }
  // At the start of a line the pieces before the command fit any line
  // (" Ref:", the number, the zone tab, the label: under 41 columns), so
  // they go out as one item.
  char start[64];
  char* at = std::copy_n(" Ref:", 5, start);
  at = put_padded_number(at, run.commands.cursor);
  const long zone = ((at - start) / kZoneWidth + 1) * kZoneWidth;
  at = std::fill_n(at, zone - (at - start), ' ');
  at = std::copy(label.begin(), label.end(), at);
  out.item(std::string_view(start, static_cast<size_t>(at - start)))
      .item(run.current_line)
      .end_line();
}

// A request from outside to end the run ends it here, as a fault.
void check_interruption() {
  if (const int signal = interruption()) {
    throw Fault{FaultKind::kInterrupted, interruption_name(signal), {}, {}};
  }
}

void execute_commands(Run& run) {
  CommandItems& c = run.commands;
  const long bound = c.count;
  for (c.cursor = 1; c.cursor <= bound; ++c.cursor) {
    run.command_item = c.cursor;
    run.current_line = trim_blanks(c.item(c.cursor));
    run.unrecognised = false;
    const std::string word = lower_case(run.current_line);
    CommandKind kind = CommandKind::kAction;
    CommandHandler handler = find_action_command(word);
    if (!handler) {
      handler = find_settings_command(word);
      kind = handler ? CommandKind::kSettings : CommandKind::kComment;
    }
    if (kind == CommandKind::kSettings) run.settings_items[word] = run.command_item;
    const long stores_before = run.store.stores_made();
    if (handler) {
      handler(run);
    } else {
      run.unrecognised = true;
    }
    if (run.observer) run.observer->command_finished(run, kind, stores_before);
    write_log_line(run, run.console);
    if (run.report_on) write_log_line(run, run.channels.report());
    run.channels.write_report_lines();
    check_interruption();
  }
  run.command_item = 0;
}

// Where a fault happened, as its console line shows it.
std::string where(const Run& run) {
  if (run.command_item == 0) return " at the end of the run";
  return " in item " + std::to_string(run.command_item) + " (" + run.current_line + ")";
}

void hint(Run& run, const std::string& line) {
  if (run.hints && !line.empty()) run.hints(line + "\n");
}

// Writes out and closes the report, and closes the patch file keeping this
// run's copies; the first host error is the fault.
void close_files_kept(Run& run) {
  const HostError patch = run.store.close_patch_file(true);
  run.channels.close_report();
  check_host(patch);
}

ExitStatus report_fault(Run& run, const Fault& raised, const std::string& place, RunEnd end) {
  // A call that gave up because of a request to end the run faulted: the
  // request is what ended it.
  const Fault fault = interruption() != 0 && raised.kind != FaultKind::kInterrupted
                          ? Fault{FaultKind::kInterrupted, interruption_name(interruption()), {}, {}}
                          : raised;
  if (fault.kind == FaultKind::kInterrupted) {
    hint(run, "vek: the run was ended by " + fault.text + place +
                  "; its files are left as at a stop");
  } else if (fault.kind == FaultKind::kEarlyEnd) {
    run.console.line(fault.text);
  } else {
    if (fault.kind == FaultKind::kStop) run.console.line(fault.message);
    run.console.line(fault.text + place);
  }
  try {
    close_files_kept(run);
  } catch (const Fault& closing) {
    run.console.line(closing.text + " while closing the files");
  }
  if (run.observer) run.observer->run_ended(run, end, &fault);
  if (fault.kind == FaultKind::kInterrupted) return ExitStatus::kInterrupted;
  hint(run, file_fault_hint(run, fault));
  return ExitStatus::kFault;
}

// The end of every run that got past loading its command file: an output
// that "report" removed and no "save" wrote again is named.
ExitStatus ended(Run& run, ExitStatus status) {
  if (!run.removed_output.empty()) {
    hint(run, "vek: " + run.removed_output +
                  ", which was there before this run, was removed at \"report\" and no "
                  "\"save\" wrote it again");
  }
  return status;
}

}  // namespace

std::vector<std::string_view> command_words() {
  std::vector<std::string_view> words;
  for (const auto& command : kActionCommands) words.push_back(command.first);
  for (std::string_view word : settings_command_words()) words.push_back(word);
  return words;
}

ExitStatus run_commands(Run& run) {
  const auto at = [&run] { return run.command_item == 0 ? RunEnd::kClosing : RunEnd::kCommand; };
  try {
    reset_object_settings(run.settings);
    execute_commands(run);
    check_interruption();
    run.channels.close_report();
    run.console.end_line().line(kBannerLine);
    check_host(run.store.close_patch_file(false));
    if (run.observer) run.observer->run_ended(run, RunEnd::kNormal, nullptr);
    return ended(run, ExitStatus::kNormal);
  } catch (const Fault& fault) {
    return ended(run, report_fault(run, fault, where(run), at()));
  } catch (const std::bad_alloc&) {
    return ended(run, report_fault(run, Fault{FaultKind::kFatal, kOutOfMemory, {}, {}}, where(run), at()));
  }
}

ExitStatus run_vek(const std::vector<std::string>& arguments, HostFiles& host, Console& console,
                   RunObserver* observer, std::function<void(std::string_view)> hints) {
  Run run(host, console);
  run.observer = observer;
  run.hints = std::move(hints);
  std::string tail;
  for (const std::string& word : arguments) tail += (tail.empty() ? "" : " ") + word;
  const std::vector<std::string> words = split_command_line(tail, 1);
  if (words.empty()) {
    run.console.line(std::string(8, ' ') + " requires a command line argument.").end_line();
    hint(run, kHelpHint);
    return ExitStatus::kNoArgument;
  }
  run.base_name = words.front();
  run.command_file_name = run.base_name + ".DAT";
  console.clear();
  run.console.end_line().line(kBannerLine).end_line().end_line();
  const std::string place = " in " + run.command_file_name;
  try {
    load_command_file(run.channels.read_file(run.command_file_name), run.commands);
  } catch (const Fault& fault) {
    const ExitStatus status = report_fault(run, fault, place, RunEnd::kCommandFile);
    if (fault.text == fault_text(HostError::kNotFound)) hint(run, command_file_hint(run));
    return status;
  } catch (const std::bad_alloc&) {
    return report_fault(run, Fault{FaultKind::kFatal, kOutOfMemory, {}, {}}, place,
                        RunEnd::kCommandFile);
  }
  return run_commands(run);
}

}  // namespace vek
