#include "run/interpreter.h"

#include <string_view>
#include <utility>

#include "common/fault.h"
#include "common/letter_case.h"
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

// The argument items of `command`, in order; a conditional one is taken
// only when the one before it allows.
Arguments take_arguments(Run& run, const Command& command) {
  Arguments taken;
  for (const Argument& argument : command.arguments) {
    if (argument.conditional() && !taken.empty()) {
      const int before = nearest16(read_number(taken.back()));
      if (before < argument.low || before > argument.high) break;
    }
    taken.push_back(take_argument(run, argument));
  }
  return taken;
}

void write_log_line(Run& run, LineWriter& out) {
  out.item(" Ref:")
      .item(padded_number(run.commands.cursor))
      .zone_tab()
      .item(run.unrecognised ? "Comment:" : "Instruction:")
      .item(run.current_line)
      .end_line();
}

void execute_commands(Run& run) {
  CommandItems& c = run.commands;
  const long bound = c.count;
  for (c.cursor = 1; c.cursor <= bound; ++c.cursor) {
    run.command_item = c.cursor;
    run.current_line = trim_blanks(c.items[static_cast<size_t>(c.cursor)]);
    run.unrecognised = false;
    const Command* command = find_command(lower_case(run.current_line));
    CommandOutcome outcome;
    if (command != nullptr && command->kind() == CommandKind::kSettings) {
      run.settings_items[std::string(command->word)] = run.command_item;
    }
    if (command != nullptr) {
      const Arguments arguments = take_arguments(run, *command);
      if (command->set != nullptr) {
        command->set(run, arguments);
      } else {
        outcome = command->act(run, *command, arguments);
      }
    } else {
      run.unrecognised = true;
    }
    if (run.observer) run.observer->command_finished(run, command, outcome);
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

ExitStatus report_fault(Run& run, const Fault& fault, const std::string& place, RunEnd end) {
  if (fault.kind == FaultKind::kEarlyEnd) {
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
  hint(run, file_fault_hint(run, fault));
  return ExitStatus::kFault;
}

}  // namespace

ExitStatus run_commands(Run& run) {
  try {
    reset_object_settings(run.settings);
    execute_commands(run);
    run.channels.close_report();
    run.console.end_line().line(kBannerLine);
    check_host(run.store.close_patch_file(false), run.patch_name);
    if (run.observer) run.observer->run_ended(run, RunEnd::kNormal, nullptr);
    return ExitStatus::kNormal;
  } catch (const Fault& fault) {
    return report_fault(run, fault, where(run),
                        run.command_item == 0 ? RunEnd::kClosing : RunEnd::kCommand);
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
  try {
    load_command_file(run.channels.read_file(run.command_file_name), run.commands);
  } catch (const Fault& fault) {
    const ExitStatus status =
        report_fault(run, fault, " in " + run.command_file_name, RunEnd::kCommandFile);
    if (fault.text == fault_text(HostError::kNotFound)) hint(run, command_file_hint(run));
    return status;
  }
  return run_commands(run);
}

}  // namespace vek
