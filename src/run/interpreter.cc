#include "run/interpreter.h"

#include <algorithm>
#include <cstddef>
#include <new>
#include <string_view>
#include <utility>

#include "common/fault.h"
#include "common/file_names.h"
#include "host/host_process.h"
#include "common/numbers.h"
#include "common/padded_number.h"
#include "common/rounding.h"
#include "run/command_file.h"
#include "run/command_table.h"
#include "run/hints.h"
#include "run/run.h"
#include "run/settings.h"

namespace vek {
namespace {

// The command's next argument item (see next_argument), taken as
// `argument`: a view of the command file, or of `scratch` when bytes of
// the item are dropped.
ByteView take_argument(Run& run, const Argument& argument, Bytes& scratch) {
  const ByteView text = next_argument(run.commands, scratch);
  if (run.observer) {
    const long item = run.commands.cursor;
    run.watched.arguments.push_back({item, run.commands.line(item), Bytes(text), &argument});
  }
  return text;
}

// The argument items of `command`, in order, into `taken`, with
// `scratch` holding the copies of those whose dropped bytes are gone (both
// keep their room from command to command); a conditional one is taken
// only when the one before it allows.
void take_arguments(Run& run, const Command& command, Arguments& taken,
                    std::vector<Bytes>& scratch) {
  taken.clear();
  // Room for every copy before any is taken: the views must not move.
  if (scratch.size() < command.arguments.size()) scratch.resize(command.arguments.size());
  for (const Argument& argument : command.arguments) {
    if (argument.conditional() && !taken.empty()) {
      const int before = nearest16(read_number(taken.back()));
      if (before < argument.low || before > argument.high) break;
    }
    taken.push_back(take_argument(run, argument, scratch[taken.size()]));
  }
}

// The log line of the command at the cursor: " Ref:", its item's number,
// the label ("Comment:" or "Instruction:") in the next zone, the item's
// text.
class LogLine {
 public:
  explicit LogLine(const Run& run) : run_(run) {
    // The pieces before the text fit any line (under 41 columns).
    char* at = std::copy_n(" Ref:", 5, line_);
    at = put_padded_number(at, run.commands.cursor);
    const std::ptrdiff_t zone = ((at - line_) / kZoneWidth + 1) * kZoneWidth;
    at = std::fill_n(at, zone - (at - line_), ' ');
    const std::string_view label = this->label();
    at = std::copy(label.begin(), label.end(), at);
    start_ = static_cast<size_t>(at - line_);
    // A text that fits follows them, for lines written in one piece.
    const ByteView text = run.current_line;
    whole_ = text.size() <= sizeof line_ - start_;
    if (whole_) std::copy(text.begin(), text.end(), at);
  }

  void write(LineWriter& out) {
    const ByteView text = run_.current_line;
    if (out.column() != 0) {
      out.item(" Ref:")
          .item(padded_number(run_.commands.cursor))
          .zone_tab()
          .item(label())
          .item(text)
          .end_line();
      return;
    }
    const size_t length = start_ + text.size();
    const std::string& end = out.line_end();
    if (whole_ && (out.width() == 0 || length <= static_cast<size_t>(out.width())) &&
        end.size() <= sizeof line_ - length) {
      // The whole line, with its end, goes out in one piece.
      std::copy(end.begin(), end.end(), line_ + length);
      out.whole_lines(ByteView(line_, length + end.size()));
    } else {
      out.item(ByteView(line_, start_)).item(text).end_line();
    }
  }

 private:
  std::string_view label() const { return run_.unrecognised ? "Comment:" : "Instruction:"; }

  const Run& run_;
  char line_[160];
  size_t start_ = 0;    // the length of the pieces before the text
  bool whole_ = false;  // the text follows them in `line_`
};

// A request from outside to end the run ends it here, as a fault.
void check_interruption() {
  if (const int signal = interruption()) {
    throw Fault{FaultKind::kInterrupted, interruption_name(signal), {}, {}, HostError::kNone};
  }
}

void tell_item_done(Run& run, const Command* command, CommandOutcome outcome) {
  ItemEvent event;
  event.start = std::move(run.watched);
  event.command = command;
  event.last_item = run.commands.cursor;
  event.outcome = std::move(outcome);
  event.scenery_loaded = run.store.loaded();
  event.report_on = run.report_on;
  event.output_at_report = run.output_at_report;
  event.output_found = run.output_found;
  event.output = run.settings.output;
  if (const int type = event.outcome.elements.type; type != 0) {
    event.class_name = Bytes(run.store.class_name(type));
    event.type_count = run.store.count(type);
  }
  run.watched = {};
  run.observer->item_done(event);
}

void tell_run_ended(Run& run, RunEnd end, const Fault* fault) {
  RunEnded event;
  event.end = end;
  event.fault = fault;
  if (end == RunEnd::kCommand) event.item = std::move(run.watched);
  event.report_on = run.report_on;
  event.command_file_name = run.command_file_name;
  event.items = &run.commands;
  event.removed_output = run.removed_output;
  event.removed_at = run.removed_at;
  if (fault != nullptr && !fault->file.empty()) event.fault_place = run.channels.locate(fault->file);
  if (end == RunEnd::kCommandFile && fault != nullptr &&
      (fault->error == HostError::kNotFound || fault->error == HostError::kPathNotFound)) {
    event.command_file_hint = command_file_hint(run, "vek --check");
  }
  run.observer->run_ended(event);
}

// Runs `command` (none for a comment) from the item at the cursor, with
// `arguments` and `copies` kept from command to command (see
// take_arguments).
CommandOutcome execute(Run& run, const Command* command, Arguments& arguments,
                       std::vector<Bytes>& copies) {
  if (command == nullptr) {
    run.unrecognised = true;
    return {};
  }
  if (command->kind() == CommandKind::kSettings) {
    run.settings_items.note(*command, run.command_item);
  }
  take_arguments(run, *command, arguments, copies);
  if (command->set == nullptr) return command->act(run, *command, arguments);
  command->set(run, arguments);
  return {};
}

void execute_commands(Run& run) {
  CommandItems& c = run.commands;
  const long bound = c.count;
  // Kept from command to command, with their room.
  Arguments arguments;
  std::vector<Bytes> argument_copies;
  for (c.cursor = 1; c.cursor <= bound; ++c.cursor) {
    run.command_item = c.cursor;
    run.current_line = without_blanks(c.item_view(c.cursor, run.current_copy));
    run.unrecognised = false;
    const Command* command = find_command_in_any_case(run.current_line);
    if (run.observer) {
      run.watched = {run.command_item, run.commands.line(run.command_item),
                     Bytes(run.current_line), {}, run.commands.count, run.commands.size(), {}};
    }
    CommandOutcome outcome = execute(run, command, arguments, argument_copies);
    if (run.observer) tell_item_done(run, command, std::move(outcome));
    LogLine log(run);
    log.write(run.console);
    if (run.report_on) log.write(run.channels.report());
    run.channels.write_report_lines();
    check_interruption();
  }
  run.command_item = 0;
}

// Where a fault happened, as its console line shows it.
std::string where(const Run& run) {
  if (run.command_item == 0) return " at the end of the run";
  return " in item " + std::to_string(run.command_item) + " (" + Bytes(run.current_line) + ")";
}

void hint(Run& run, const std::string& line) {
  if (run.hints && !line.empty()) run.hints(line + "\n");
}

// Writes out and closes the report, and closes the patch file keeping this
// run's copies; the first host error is the fault.
void close_files_kept(Run& run) {
  const HostError patch = run.store.close_patch_file(true);
  run.channels.close_report();
  check_host(patch, run.patch_name);
}

ExitStatus report_fault(Run& run, const Fault& raised, const std::string& place, RunEnd end) {
  // A call that gave up because of a request to end the run faulted: the
  // request is what ended it.
  const Fault fault =
      interruption() != 0 && raised.kind != FaultKind::kInterrupted
          ? Fault{FaultKind::kInterrupted, interruption_name(interruption()), {}, {},
                  HostError::kNone}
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
  if (run.observer) tell_run_ended(run, end, &fault);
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

const Fault kNoMemory{FaultKind::kFatal, kOutOfMemory, {}, {}, HostError::kNone};

}  // namespace

ExitStatus run_commands(Run& run) {
  const auto at = [&run] { return run.command_item == 0 ? RunEnd::kClosing : RunEnd::kCommand; };
  try {
    reset_object_settings(run.settings);
    execute_commands(run);
    check_interruption();
    run.channels.close_report();
    run.console.end_line().line(kBannerLine);
    check_host(run.store.close_patch_file(false), run.patch_name);
    if (run.observer) tell_run_ended(run, RunEnd::kNormal, nullptr);
    return ended(run, ExitStatus::kNormal);
  } catch (const Fault& fault) {
    return ended(run, report_fault(run, fault, where(run), at()));
  } catch (const std::bad_alloc&) {
    return ended(run, report_fault(run, kNoMemory, where(run), at()));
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
    return ExitStatus::kUsageError;
  }
  run.base_name = words.front();
  run.command_file_name = command_file_name(run.base_name);
  console.clear();
  run.console.end_line().line(kBannerLine).end_line().end_line();
  const std::string place = " in " + run.command_file_name;
  try {
    load_command_file(run.channels.read_file(run.command_file_name), run.commands);
  } catch (const Fault& fault) {
    const ExitStatus status = report_fault(run, fault, place, RunEnd::kCommandFile);
    if (fault.error == HostError::kNotFound || fault.error == HostError::kPathNotFound) {
      hint(run, command_file_hint(run));
    }
    return status;
  } catch (const std::bad_alloc&) {
    return report_fault(run, kNoMemory, place, RunEnd::kCommandFile);
  }
  return run_commands(run);
}

}  // namespace vek
