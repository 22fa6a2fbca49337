/*
 * Remembers, by place in the command table, the item that last ran a command, and connects a run's
 * console writer to its device.
 */
#include "run/run.h"

#include "run/command_table.h"

namespace vek {

void SettingsItems::note(const Command& command, long item) {
  if (items_.empty()) items_.assign(commands().size(), 0);
  // The address gives the index, so `command` must be the table's own element and not a copy.
  items_[static_cast<size_t>(&command - commands().data())] = item;
}

long SettingsItems::find(std::string_view word) const {
  const Command* command = find_command(word);
  if (command == nullptr || items_.empty()) return 0;
  return items_[static_cast<size_t>(command - commands().data())];
}

Run::Run(HostFiles& host, Console& device)
    : console_device(device),
      console([this](std::string_view text) { console_device.write(text); }, kConsoleWidth, "\n"),
      channels(host) {
  device.take_lines(console);
}

}  // namespace vek
