#include "run/run.h"

namespace vek {

Run::Run(HostFiles& host, Console& device)
    : console_device(device),
      console([this](std::string_view text) { console_device.write(text); }, kConsoleWidth, "\n"),
      channels(host) {
  device.take_lines(console);
}

ByteView take_argument(Run& run, const Argument& argument, Bytes& scratch) {
  const ByteView text = next_argument(run.commands, scratch);
  if (run.observer) {
    const long item = run.commands.cursor;
    run.watched.arguments.push_back({item, run.commands.line(item), Bytes(text), &argument});
  }
  return text;
}

}  // namespace vek
