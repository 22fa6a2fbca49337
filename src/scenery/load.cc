#include "scenery/load.h"

#include <string>

#include "common/fault.h"
#include "common/padded_number.h"
#include "run/run.h"
#include "scenery/encodings.h"
#include "scenery/inventory.h"
#include "scenery/scenery_format.h"
#include "scenery/section_walk.h"

namespace vek {
namespace {

constexpr const char* kBadSource = "Bad source file request...";

// Walks the section of `type`, filling the directory and the class table
// and writing the inventory lines; a record that does not lie within the
// file is a fatal fault.
void scan_section(Run& run, int type, LineWriter& report) {
  ElementStore& store = run.store;
  ClassRecord& record = store.classes[static_cast<size_t>(type)];
  int count = 0;
  record.end = walk_section(store.source, type, record.start,
                            [&](int n, long pos, ByteView window) {
    const int length = get_s16(window, kLengthPos);
    DirectoryEntry& e = store.entry(type, n);
    e.start = pos;
    e.end = pos + length - 1;
    e.length = length;
    e.range = get_s16(window, kRangePos);
    e.patch = 0;
    const long colour_pos = kLayouts[static_cast<size_t>(type)].colour_pos;
    e.colour = colour_pos > 0 ? byte_at(window, colour_pos) % 16 : -1;
    write_element_lines(report, type, n, pos, window, run.settings.diagnose);
    count = n;
  });
  record.count = count;
}

// Lines held back until the source has loaded, so that a run whose source
// does not load never removes the old output, while every line still
// appears in its place.
class HeldLines {
 public:
  explicit HeldLines(const LineWriter& out)
      : writer_([this](std::string_view text) { text_.append(text); }, out.width(), out.line_end()) {}
  LineWriter& writer() { return writer_; }
  void release(LineWriter& out) {
    out.whole_lines(text_);
    text_.clear();
  }

 private:
  Bytes text_;
  LineWriter writer_;
};

// Reads and scans the source, writing the loading lines to `console` and
// `report`.
void read_source(Run& run, const Bytes& input, const Bytes& output, LineWriter& console,
                 LineWriter& report) {
  Settings& s = run.settings;
  ElementStore& store = run.store;
  Bytes source;
  const HostError error = run.channels.host().read_all(input, source);
  if (error == HostError::kNotFound) raise_early_end(kBadSource);
  if (error != HostError::kNone) raise_fatal(fault_text(error));
  if (static_cast<long>(source.size()) < kMinSourceLength) raise_early_end(kBadSource);
  store.source = std::move(source);

  console.item(" Source  file: ").item(input).end_line();
  report.item(" Source  file: ").item(input).end_line();
  console.item(" Created file: ").item(output).end_line();
  report.item(" Created file: ").item(output).end_line();
  report.end_line();

  const Bytes& src = store.source;
  s.source_east_code = bytes_at(src, kCentreEastPos, kCodeLength);
  s.source_east = decode_coordinate(s.source_east_code);
  s.source_north_code = bytes_at(src, kCentreNorthPos, kCodeLength);
  s.source_north = decode_coordinate(s.source_north_code);
  for (LineWriter* out : {&console, &report}) {
    out->item(" East  center: ").item(four_decimals(s.source_east)).item(" ").end_line();
    out->item(" North center: ").item(four_decimals(s.source_north)).item(" ").end_line();
  }
  report.end_line().end_line();

  store.scenery_length = get_u16(src, kTotalLengthPos);
  for (int type = 1; type <= kTypeCount; ++type) {
    store.classes[static_cast<size_t>(type)].start = get_u16(src, section_offset_pos(type)) + 1;
  }
  long total = 0;
  for (int type = 1; type <= kTypeCount; ++type) {
    scan_section(run, type, report);
    const ClassRecord& record = store.classes[static_cast<size_t>(type)];
    write_type_summary(console, report, record.name, record.count);
    total += record.count;
  }
  write_total(console, report, total);
  store.header = bytes_at(src, 1, store.classes[1].start - 1);
}

}  // namespace

void load_scenery(Run& run) {
  Settings& s = run.settings;
  ElementStore& store = run.store;
  Channels& channels = run.channels;
  HostFiles& host = channels.host();
  const Bytes input = s.indir + s.input;
  const Bytes output = s.outdir + s.output;
  const std::string patch_name = s.outdir + "vek.xxx";
  // Neither the report nor the patch file may be made over the source.
  if (host.same_file(s.report_name, input)) {
    raise_early_end("Report file cannot be the same as input, please correct.");
  }
  if (host.same_file(patch_name, input)) {
    raise_early_end("Patch file cannot be the same as input, please correct.");
  }

  channels.create_report(s.report_name);
  run.patch_name = patch_name;
  channels.open_patch(patch_name);
  LineWriter& report = channels.report();
  report.line(kBannerLine).end_line().item("    This file: ").item(s.report_name).end_line();

  s.input = input;
  s.output = output;
  store.source_name = input;
  check_output_name(run, output);

  HeldLines console_lines(run.console), report_lines(report);
  try {
    read_source(run, input, output, console_lines.writer(), report_lines.writer());
  } catch (const Fault&) {
    console_lines.release(run.console);
    report_lines.release(report);
    throw;
  }
  // The old output goes only once the source has loaded; "save" makes it anew.
  channels.remove_if_present(output);
  console_lines.release(run.console);
  report_lines.release(report);
  store.loaded = true;
}

}  // namespace vek
