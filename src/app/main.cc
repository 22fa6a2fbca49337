// vek: runs a command file of scenery edits; with --check runs it changing
// no file and lists its likely mistakes; with --map draws a scenery; with
// --list and --diff lists one and compares two.
#include <array>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "app/check_command.h"
#include "app/diff_command.h"
#include "app/map_command.h"
#include "host/console.h"
#include "host/disk_calls.h"
#include "host/disk_files.h"
#include "host/host_process.h"
#include "run/options.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

bool stdout_failed = false;

void write_to(std::FILE* stream, std::string_view text) {
  const bool written = std::fwrite(text.data(), 1, text.size(), stream) == text.size();
  if ((!written || std::fflush(stream) != 0) && stream == stdout) stdout_failed = true;
}

int run(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  // The console lines so far go out before a line on standard error, so
  // that a terminal shows both in their order.
  vek::HostConsole console;
  vek::DiskFiles disk([&console](std::string_view line) {
    console.flush();
    std::fprintf(stderr, "vek: %.*s\n", static_cast<int>(line.size()), line.data());
  });
  vek::Program program{disk, console, [](std::string_view text) { write_to(stdout, text); },
                       [&console](std::string_view text) {
                         console.flush();
                         write_to(stderr, text);
                       }};
  const std::array<vek::Option, 4> options = {vek::kCheckOption, vek::kMapOption, vek::kListOption,
                                              vek::kDiffOption};
  // Only for a measure of what the flushes cost (scripts/bench.sh).
  if (const char* off = std::getenv("VEK_BENCHMARK_NO_FLUSH"); off && *off == '1') {
    vek::disk::set_flushing(false);
  }
  const int status = vek::run_command_line(arguments, program, options);
  const bool console_written = console.flush() && !stdout_failed;
  // A request to end the program ends it with 128 + its signal, whatever
  // it was doing then; the run has said where.
  if (const int signal = vek::interruption()) return 128 + signal;
  if (!console_written) {
    std::fprintf(stderr, "vek: the console (standard output) could not be written\n");
    return vek::exit_code(vek::ExitStatus::kFault);
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  // Set-user-ID or set-group-ID, the caller's drive variables and names
  // would reach folders that only the program's owner may write.
  if (vek::raised_rights()) {
    std::fputs(
        "vek: refusing to run set-user-ID or set-group-ID: run it with the caller's own rights\n",
        stderr);
    return vek::exit_code(vek::ExitStatus::kUsageError);
  }
  vek::prepare_process();
#if defined(__GLIBC__)
  // A run holds a few hundred KiB at the most: blocks that are given back
  // stay for reuse in place of being mapped afresh, page by page.
  mallopt(M_MMAP_THRESHOLD, 4 << 20);
  mallopt(M_TRIM_THRESHOLD, 8 << 20);
#endif
  try {
    return run(argc, argv);
  } catch (const std::bad_alloc&) {
    // Memory ran out where no run could end as at a fault (a check, a map).
    std::fputs("vek: out of memory\n", stderr);
    return vek::exit_code(vek::ExitStatus::kFault);
  }
}
