/*
 * Runs a program in a child process and reports how it ended, its peak memory and what it wrote.
 * The child sets up its streams, limits and environment between fork and exec, so the caller's own
 * stay untouched. The parent waits for it to end and only then reads the two stream files.
 */
#include "e2e/spawn.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "e2e/run_binary.h"

namespace vek::e2e {
namespace fs = std::filesystem;

Spawned spawn(const std::string& program, const fs::path& folder,
              const std::vector<std::string>& arguments, const SpawnOptions& options) {
  // Standard output and error go to files outside the folder.
  TempFolder streams;
  const fs::path out = streams / "out", err = streams / "err";
  // A pipe whose reading end is closed before the program starts: its
  // first write meets no reader.
  int gone[2] = {-1, -1};
  if (options.output_reader_gone) {
    if (pipe(gone) != 0) throw std::runtime_error("pipe failed");
    close(gone[0]);
  }
  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    const int input = open("/dev/null", O_RDONLY);
    dup2(input, STDIN_FILENO);
    if (options.output_reader_gone) {
      dup2(gone[1], STDOUT_FILENO);
    } else {
      const int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      dup2(o, STDOUT_FILENO);
    }
    const int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(e, STDERR_FILENO);
    // The duplicates on 0 to 2 stay; the descriptors they came from, and others inherited below
    // 64, do not reach the program.
    for (int fd = 3; fd < 64; ++fd) close(fd);
    // Closed only after the opens above, since open takes the lowest free number and would fill
    // the gap.
    if (options.close_input) close(STDIN_FILENO);
    if (options.close_output) close(STDOUT_FILENO);
    if (options.close_errors) close(STDERR_FILENO);
    if (options.address_space > 0) {
      const rlimit limit{options.address_space, options.address_space};
      setrlimit(RLIMIT_AS, &limit);
    }
    // An ignored signal stays ignored across exec; with the default, a write to the readerless
    // pipe ends the program.
    signal(SIGPIPE, SIG_DFL);
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
      unsetenv((std::string("VEK_DRIVE_") + letter).c_str());
    }
    exec_in(program, folder, arguments);
  }
  if (options.output_reader_gone) close(gone[1]);
  int status = 0;
  rusage usage{};
  // A wait interrupted by a signal fails with EINTR and is begun again.
  while (wait4(child, &status, 0, &usage) < 0) {
  }
  Spawned s;
  // A program killed by SIGKILL gives status -1 and signal 9; one that exits with 2 gives status 2
  // and signal 0.
  s.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  s.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  s.peak_kib = usage.ru_maxrss;
  auto read = [](const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  if (!options.output_reader_gone && !options.close_output) s.console = read(out);
  if (!options.close_errors) s.errors = read(err);
  return s;
}

}  // namespace vek::e2e
