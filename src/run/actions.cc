#include "run/actions.h"

#include <string>
#include <utility>

#include "common/fault.h"
#include "common/file_names.h"
#include "common/setting_names.h"
#include "common/numbers.h"
#include "common/rounding.h"
#include "create/ils.h"
#include "create/library.h"
#include "create/radio.h"
#include "edits/colour_edits.h"
#include "edits/patch.h"
#include "edits/taxi.h"
#include "run/folder_join.h"
#include "run/hints.h"
#include "run/run.h"
#include "run/settings.h"
#include "scenery/load.h"
#include "scenery/record_layouts.h"

namespace vek::action {
namespace {

int rounded(ByteView text) { return nearest16(read_number(text)); }

// Ends the run early when `output` names the loaded source, the report
// file, the patch file or the command file: saving there would lose it.
void check_output_name(Run& run, const std::string& output) {
  auto names = [&](const std::string& file) {
    return output == file || run.channels.same_file(file, output);
  };
  // The input setting may change after loading: the file to guard is the
  // one that was loaded.
  if (names(run.source_name)) {
    raise_early_end(kOutputIsInput);
  }
  if (names(run.settings.report_name)) {
    raise_early_end(kOutputIsReport);
  }
  if (names(run.patch_name)) {
    raise_early_end(kOutputIsPatchFile);
  }
  if (names(run.command_file_name)) raise_early_end(kOutputIsCommandFile);
}

// The outcome of an edit, its settings applied to the run's.
CommandOutcome applied(Run& run, EditOutcome edit) {
  run.settings.edit = std::move(edit.settings);
  CommandOutcome outcome;
  outcome.elements = std::move(edit.elements);
  outcome.changed = std::move(edit.changed);
  return outcome;
}

// Refuses a report or patch file named over the source.
void check_report_names(Run& run, const Bytes& input, const std::string& patch_name) {
  if (run.channels.same_file(run.settings.report_name, input)) raise_early_end(kReportIsInput);
  if (run.channels.same_file(patch_name, input)) raise_early_end(kPatchFileIsInput);
}

// Names the files of "report" for the hints, creates the report with its
// opening lines and opens the patch file.
void open_report_files(Run& run, const Bytes& input, const Bytes& output,
                       const std::string& patch_name) {
  Settings& s = run.settings;
  Channels& channels = run.channels;
  name_file(run, s.report_name, "report", {}, run.command_item);
  name_file(run, patch_name, "patch file", {kOutdirSetting});
  name_file(run, output, "output", {kOutdirSetting, kOutputSetting});
  name_file(run, input, "source", {kIndirSetting, kInputSetting});
  channels.create_report(s.report_name);
  run.patch_name = patch_name;
  run.store.attach_patch_file(channels.open_for_update(patch_name));
  channels.report().line(kBannerLine).end_line().item("    This file: ").item(s.report_name).end_line();
}

// Reads the source; one that is missing or too short ends the run early.
Bytes read_source(Run& run, const Bytes& input) {
  Bytes source;
  const bool present = run.channels.read_if_present(input, source, kMaxSceneryLength);
  if (!present || static_cast<long>(source.size()) < kMinSourceLength) {
    throw Fault{FaultKind::kEarlyEnd, kBadSourceRequest, {}, input,
                present ? HostError::kNone : HostError::kNotFound};
  }
  return source;
}

// Loads the source as `walk` walked it, with its lines; the source centre
// goes into the settings.
void load_source(Run& run, Bytes source, const SceneryWalk& walk, const Bytes& input,
                 const Bytes& output) {
  Settings& s = run.settings;
  const SceneryCentre centre = load_scenery(run.store, std::move(source), walk, input, output,
                                            s.diagnose, run.console, run.channels.report());
  s.place.source_east_code = centre.east_code;
  s.place.source_east = centre.east;
  s.place.source_north_code = centre.north_code;
  s.place.source_north = centre.north;
}

// Removes the old output, for a source that loads; "save" makes it anew.
// A folder at its name stays.
void remove_old_output(Run& run, const Bytes& output) {
  run.output_at_report = run.channels.remove_if_present(output);
  if (run.output_at_report == Removal::kRemoved) {
    run.removed_output = output;
    run.removed_at = run.command_item;
  }
  if (run.output_at_report == Removal::kNotAFile) {
    run.output_found = run.channels.locate(output).other;
  }
}

}  // namespace

CommandOutcome report(Run& run, const Command&, const Arguments&) {
  Settings& s = run.settings;
  const Bytes input = s.indir + s.input;
  const Bytes output = s.outdir + s.output;
  const std::string patch_name = patch_file_name(s.outdir);
  if (run.report_on) raise_stop(kSecondReport);
  run.report_on = true;
  // Without an output name the patch file is the one name "outdir" makes.
  const FolderJoin output_join =
      s.output.empty() ? FolderJoin{kOutdirSetting, s.outdir, Bytes(kPatchFileName), patch_name, {}}
                       : FolderJoin{kOutdirSetting, s.outdir, s.output, output, {}};
  folder_joined(run, output_join);
  folder_joined(run, {kIndirSetting, s.indir, s.input, input, {}});
  if (!s.output.empty()) note_output_join(run, output_join);
  check_report_names(run, input, patch_name);
  open_report_files(run, input, output, patch_name);
  s.input = input;
  s.output = output;
  run.source_name = input;
  check_output_name(run, output);

  // The old output goes only for a source that loads, and before any of
  // the loading lines: a removal that fails leaves none of them. A source
  // that does not load writes its lines up to its fault, and the old
  // output stays. The inventory reaches the report in blocks as it goes.
  Bytes source = read_source(run, input);
  const SceneryWalk walk = walk_source(source);
  if (walk.sound()) remove_old_output(run, output);
  run.channels.stream_report(true);
  load_source(run, std::move(source), walk, input, output);
  run.channels.stream_report(false);
  return {{}, reset_object_settings(s), {}, {}};
}

CommandOutcome patch(Run& run, const Command&, const Arguments& a) {
  const int from = rounded(a[0]);
  const int to = rounded(a[1]);
  return {patch_polygons(run.store, from, to, run.channels.report()), {}, {}, {}};
}

CommandOutcome setrange(Run& run, const Command&, const Arguments& a) {
  CommandOutcome outcome;
  ElementOutcome& e = outcome.elements;
  e.type = rounded(a[0]);
  const int number = rounded(a[1]);
  e.selection = {Selection::kNumber, number, {}};
  // The lists of the element are for a watcher; without one they would be
  // made and dropped for each command.
  if (run.store.set_element_range(e.type, number, rounded(a[2])) && run.observer != nullptr) {
    e.selected.push_back(number);
    e.changed.push_back(number);
  }
  return outcome;
}

CommandOutcome line(Run& run, const Command&, const Arguments&) {
  return applied(run, recolour_lines(run.store, run.settings.edit, run.lines()));
}

CommandOutcome taxi(Run& run, const Command&, const Arguments&) {
  return applied(run, make_taxiways(run.store, run.settings.edit, run.lines()));
}

CommandOutcome river_or_poly(Run& run, const Command& command, const Arguments&) {
  return applied(run,
                 recolour_polygons(run.store, run.settings.edit, command.element_type, run.lines()));
}

CommandOutcome save(Run& run, const Command&, const Arguments&) {
  const ElementStore::ImagePieces image = run.store.image_pieces();
  const std::string& output = run.settings.output;
  check_output_name(run, output);
  run.channels.write_complete(output, image.pieces());
  if (const std::string hint = output_join_hint(run, output); !hint.empty() && run.hints) {
    run.hints(hint + "\n");
  }
  if (!run.removed_output.empty() &&
      (run.removed_output == output || run.channels.same_file(run.removed_output, output))) {
    run.removed_output.clear();
  }
  return {{}, {}, output, {}};
}

CommandOutcome library(Run& run, const Command&, const Arguments& a) {
  const Bytes name(a[0]);
  const Bytes path = run.settings.libdir + name;
  folder_joined(run, {kLibdirSetting, run.settings.libdir, name, path, {}});
  name_file(run, path, "library object", {kLibdirSetting}, run.command_item);
  // The object file may be the patch file itself: it is read as it stands.
  check_host(run.store.write_patch_copies(), run.patch_name);
  CommandOutcome outcome;
  outcome.elements =
      add_library_object(run.store, run.settings.place, run.channels, path, run.channels.report());
  outcome.reset = reset_object_settings(run.settings);
  return outcome;
}

CommandOutcome atis(Run& run, const Command&, const Arguments&) {
  CommandOutcome outcome{add_radio_element(run.store, run.settings.place, true), {}, {}, {}};
  outcome.reset = reset_object_settings(run.settings);
  return outcome;
}

CommandOutcome com(Run& run, const Command&, const Arguments&) {
  CommandOutcome outcome{add_radio_element(run.store, run.settings.place, false), {}, {}, {}};
  outcome.reset = reset_object_settings(run.settings);
  return outcome;
}

CommandOutcome guils(Run& run, const Command&, const Arguments& a) {
  PlacementOutcome found = find_ils(run.store, run.settings.place, a[0], run.channels.report());
  run.settings.place = std::move(found.settings);
  CommandOutcome outcome;
  outcome.elements = std::move(found.elements);
  outcome.changed = std::move(found.changed);
  return outcome;
}

CommandOutcome vor(Run& run, const Command&, const Arguments&) {
  return {add_navaid_element(run.store, run.settings.place, navaid_element::kVorKind), {}, {}, {}};
}

CommandOutcome ndb(Run& run, const Command&, const Arguments&) {
  return {add_navaid_element(run.store, run.settings.place, navaid_element::kNdbKind), {}, {}, {}};
}

}  // namespace vek::action
