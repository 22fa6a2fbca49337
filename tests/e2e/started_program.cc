/*
 * Forks and executes a program whose output the test collects through pipes while it runs. The
 * constructor sets up the child and keeps the read ends; wait_for then reads one pipe up to a
 * given text, and finish drains both and collects the exit status. What wait_for has read stays in
 * outcome_, so finish returns the text from the very start. A descriptor or process id of -1 means
 * closed or already waited for, which lets kill_now, finish and the destructor follow one another.
 */
#include "e2e/started_program.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <stdexcept>

namespace vek::e2e {

StartedProgram::StartedProgram(const std::string& program, const std::filesystem::path& folder,
                               const std::vector<std::string>& arguments,
                               const std::string& console_file) {
  int out_pipe[2] = {-1, -1}, err_pipe[2];
  if ((console_file.empty() && pipe(out_pipe) != 0) || pipe(err_pipe) != 0) {
    throw std::runtime_error("pipe failed");
  }
  child_ = fork();
  if (child_ < 0) throw std::runtime_error("fork failed");
  if (child_ == 0) {
    if (console_file.empty()) {
      close(out_pipe[0]);
      dup2(out_pipe[1], STDOUT_FILENO);
      close(out_pipe[1]);
    } else {
      const int console = open(console_file.c_str(), O_WRONLY);
      if (console < 0) _exit(127);
      dup2(console, STDOUT_FILENO);
    }
    close(err_pipe[0]);
    dup2(err_pipe[1], STDERR_FILENO);
    close(err_pipe[1]);
    const int null_input = open("/dev/null", O_RDONLY);
    dup2(null_input, STDIN_FILENO);
    // Done in the child, after the fork, so the environment of the test itself keeps its
    // variables.
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
      unsetenv((std::string("VEK_DRIVE_") + letter).c_str());
    }
    // From here relative paths count from `folder`, the path of `program` included; `console_file`
    // was opened before and counts from the test's own folder.
    if (chdir(folder.c_str()) != 0) _exit(127);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    // Reached only when execv fails. _exit ends the child without running the exit handlers it
    // inherited from the test.
    _exit(127);
  }
  if (console_file.empty()) {
    // While the parent holds a write end, the pipe never reports its end and reading would wait
    // forever.
    close(out_pipe[1]);
    out_ = out_pipe[0];
  }
  close(err_pipe[1]);
  err_ = err_pipe[0];
}

StartedProgram::~StartedProgram() {
  if (child_ > 0) kill_now();
  if (out_ >= 0) close(out_);
  if (err_ >= 0) close(err_);
}

bool StartedProgram::wait_for(int& fd, std::string& read_so_far, const std::string& text) {
  char buffer[4096];
  // The search covers everything read so far, so a text that arrived during an earlier call is
  // found without another read.
  while (read_so_far.find(text) == std::string::npos) {
    if (fd < 0) return false;
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      close(fd);
      fd = -1;
      return false;
    }
    read_so_far.append(buffer, static_cast<size_t>(n));
  }
  return true;
}

void StartedProgram::kill_now() {
  if (child_ <= 0) return;
  kill(child_, SIGKILL);
  int status = 0;
  waitpid(child_, &status, 0);
  // The process is reaped and its id may be given to another one, so it must not be signalled or
  // waited for again.
  child_ = -1;
  outcome_.status = -1;
}

Outcome StartedProgram::finish() {
  // Both pipes are read as they fill, so that neither can block the child.
  pollfd ends[2] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}};
  std::string* texts[2] = {&outcome_.console, &outcome_.errors};
  char buffer[4096];
  while (ends[0].fd >= 0 || ends[1].fd >= 0) {
    if (poll(ends, 2, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (int i = 0; i < 2; ++i) {
      // A closed pipe is reported through revents even though only POLLIN was asked for; the read
      // then returns 0 and ends it. Entries with a negative descriptor are ignored by poll.
      if (ends[i].fd < 0 || ends[i].revents == 0) continue;
      const ssize_t n = read(ends[i].fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        close(ends[i].fd);
        ends[i].fd = -1;
        continue;
      }
      texts[i]->append(buffer, static_cast<size_t>(n));
    }
  }
  out_ = err_ = -1;
  if (child_ > 0) {
    int status = 0;
    waitpid(child_, &status, 0);
    child_ = -1;
    outcome_.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  return outcome_;
}

}  // namespace vek::e2e
