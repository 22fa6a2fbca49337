/*
 * Gives a test a temporary folder and runs a program inside it, collecting the exit status and
 * both output streams. run_vek chooses between the host program and a launcher, then goes through
 * run_program, which starts a StartedProgram and finishes it at once. The constructor forks, and
 * the child sets up its streams and environment before exec_in replaces it. Between calls the
 * process id and the two descriptors hold the state, with a negative value once reaped or closed.
 * Text read while waiting is kept in the same outcome that finish() completes.
 */
#include "e2e/run_binary.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace vek::e2e {
namespace fs = std::filesystem;

TempFolder::TempFolder() {
  std::string pattern = (fs::temp_directory_path() / "vek-e2e-XXXXXX").string();
  // mkdtemp replaces the six X in place and creates the folder, so it needs the writable buffer of
  // the string, which then holds the real name.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempFolder::~TempFolder() {
  // The overload with an error code does not throw when a removal fails, which matters in a
  // destructor.
  std::error_code ec;
  fs::remove_all(path_, ec);
}

void TempFolder::write(const std::string& name, const std::string& bytes) const {
  const fs::path file = path_ / name;
  // Makes names such as "SUB/X.BGL" work without preparation; folders that exist already are no
  // error.
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

std::optional<std::string> TempFolder::read(const std::string& name) const {
  std::ifstream in(path_ / name, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::set<std::string> TempFolder::files() const {
  std::set<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(path_)) {
    // fs::relative resolves symbolic links, so a link to a file in the folder is listed under its
    // target's name and adds no entry of its own.
    if (!entry.is_directory()) names.insert(fs::relative(entry.path(), path_).generic_string());
  }
  return names;
}

namespace {

// An unset variable and an empty one come out the same, as an empty text.
std::string variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// `text` with each CR LF turned into LF; a bare LF is an error.
std::string host_lines(const std::string& text, const char* what) {
  std::string lines;
  for (size_t i = 0; i < text.size(); ++i) {
    // A line feed that follows a carriage return is stepped onto by the ++i below and appended
    // there. One met here therefore has no carriage return before it. A carriage return without a
    // line feed is kept.
    if (text[i] == '\n') throw std::runtime_error(std::string("a bare line feed on ") + what);
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    lines += text[i];
  }
  return lines;
}

}  // namespace

// The choice is made on the first call and kept for the whole process; `built_binary` of later
// calls has no effect.
const VekUnderTest& vek_under_test(const std::string& built_binary) {
  static const VekUnderTest vek = [&] {
    VekUnderTest v{variable("VEK_E2E_BINARY"), variable("VEK_E2E_WINE")};
    if (v.binary.empty()) v.binary = built_binary;
    return v;
  }();
  return vek;
}

Outcome run_vek(const std::string& built_binary, const fs::path& folder,
                const std::vector<std::string>& arguments, const Environment& environment) {
  const VekUnderTest& vek = vek_under_test(built_binary);
  if (!vek.windows()) return run_program(vek.binary, folder, arguments, environment);
  // Under the launcher, the binary becomes the first argument and the test's own arguments follow
  // it.
  std::vector<std::string> words = {vek.binary};
  words.insert(words.end(), arguments.begin(), arguments.end());
  Outcome outcome = run_program(vek.wine, folder, words, environment);
  outcome.console = host_lines(outcome.console, "the console");
  outcome.errors = host_lines(outcome.errors, "standard error");
  return outcome;
}

void exec_in(const std::string& program, const std::filesystem::path& folder,
             const std::vector<std::string>& arguments) {
  // Comes before execv, so a relative `program` is looked up from `folder`. _exit ends the child
  // without flushing the stdio buffers it inherited from the test.
  if (chdir(folder.c_str()) != 0) _exit(127);
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  execv(program.c_str(), argv.data());
  _exit(127);
}

StartedProgram::StartedProgram(const std::string& program, const std::filesystem::path& folder,
                               const std::vector<std::string>& arguments,
                               const std::string& console_file, const Environment& environment) {
  int out_pipe[2] = {-1, -1}, err_pipe[2];
  // With a console file, no pipe is made for standard output and out_ stays -1.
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
    // Clears the drive variables inherited from the test's environment. This has to come before
    // the loop below, or it would wipe the values the caller gave.
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
      unsetenv((std::string("VEK_DRIVE_") + letter).c_str());
    }
    for (const auto& [name, value] : environment) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
    exec_in(program, folder, arguments);
  }
  if (console_file.empty()) {
    close(out_pipe[1]);
    out_ = out_pipe[0];
  }
  // The parent must give up its writing ends: while one is open, reading the pipe would not reach
  // its end after the child has gone.
  close(err_pipe[1]);
  err_ = err_pipe[0];
}

StartedProgram::~StartedProgram() {
  if (child_ > 0) kill_now();
  if (out_ >= 0) close(out_);
  if (err_ >= 0) close(err_);
}

// Text read by an earlier call counts too, so the answer may come without a read. `fd` is a
// reference to the member: setting it to -1 keeps finish() and the destructor from closing it
// again.
bool StartedProgram::wait_for(int& fd, std::string& read_so_far, const std::string& text) {
  char buffer[4096];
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
  // kill() with -1 or 0 would signal many processes instead of one. After the wait below, child_
  // is -1, so a second call does nothing.
  if (child_ <= 0) return;
  kill(child_, SIGKILL);
  int status = 0;
  waitpid(child_, &status, 0);
  child_ = -1;
  outcome_.status = -1;
}

void StartedProgram::send(int signal) {
  if (child_ > 0) kill(child_, signal);
}

void StartedProgram::close_console() {
  if (out_ >= 0) close(out_);
  out_ = -1;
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
      // Any event leads to a read, not just POLLIN: a closed pipe may report a hang-up alone, and
      // the read then returns 0. poll skips entries whose descriptor is negative.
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
  // The loop closed its copies of the descriptors, so the members must forget them before the
  // destructor runs.
  out_ = err_ = -1;
  if (child_ > 0) {
    int status = 0;
    waitpid(child_, &status, 0);
    child_ = -1;
    // A program ended by a signal has no exit status and gets -1.
    outcome_.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  return outcome_;
}

Outcome run_program(const std::string& program, const fs::path& folder,
                    const std::vector<std::string>& arguments, const Environment& environment) {
  return StartedProgram(program, folder, arguments, "", environment).finish();
}

}  // namespace vek::e2e
