// The process on a POSIX host: descriptors 0 to 2, SIGPIPE, and the
// signals that ask the program to end.
#ifndef _WIN32

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>
#if defined(__linux__)
#include <sys/auxv.h>
#endif

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "host/host_process.h"

namespace vek {
namespace {

volatile sig_atomic_t request = 0;
// The temporary to remove: the path is written only while `guarded` is 0,
// so that a handler that runs in between never reads half a path.
volatile sig_atomic_t guarded = 0;
char temporary[4096];
volatile sig_atomic_t temporary_folder = -1;  // its folder's descriptor, or -1

void on_request(int signal) {
  if (request != 0) {
    const int saved = errno;
    if (guarded) {
      static_cast<void>(temporary_folder >= 0 ? ::unlinkat(temporary_folder, temporary, 0)
                                              : ::unlink(temporary));
    }
    errno = saved;
    _exit(128 + signal);
  }
  request = signal;
}

void watch(int signal) {
  struct sigaction before {};
  if (::sigaction(signal, nullptr, &before) != 0 || before.sa_handler == SIG_IGN) return;
  struct sigaction action {};
  action.sa_handler = on_request;
  sigemptyset(&action.sa_mask);
  for (const int other : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&action.sa_mask, other);
  // No SA_RESTART: a call that waits (a lock, a console nobody reads)
  // returns, and the program sees the request.
  action.sa_flags = 0;
  static_cast<void>(::sigaction(signal, &action, nullptr));
}

// Whether standard descriptor `fd` is closed; `polled` holds the answers
// of one poll of all three, where the host gave them.
bool closed(int fd, const pollfd* polled) {
  if (polled) return (polled[fd].revents & POLLNVAL) != 0;
  return ::fcntl(fd, F_GETFD) == -1 && errno == EBADF;
}

}  // namespace

void prepare_process() {
  // One call asks after all three where a poll tells a closed descriptor
  // of every kind from an open one (Linux; elsewhere a poll may take a
  // device for a closed descriptor).
#if defined(__linux__)
  pollfd standard[3] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
  const pollfd* polled = ::poll(standard, 3, 0) >= 0 ? standard : nullptr;
#else
  const pollfd* polled = nullptr;
#endif
  // Each descriptor below `fd` is open by then, so /dev/null takes `fd`.
  for (int fd = 0; fd <= 2; ++fd) {
    if (closed(fd, polled)) {
      const int null = ::open("/dev/null", O_RDWR);
      if (null >= 0 && null != fd) static_cast<void>(::close(null));
    }
  }
  ::signal(SIGPIPE, SIG_IGN);
  // A write past the size limit fails (EFBIG) in place of ending the
  // program, so that the run can say so and remove what it left.
  ::signal(SIGXFSZ, SIG_IGN);
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) watch(signal);
}

// The kernel says at the start whether the program runs with other rights
// than its caller's (set-user-ID or set-group-ID, or rights gained); a
// host that does not tell is asked for the program's identities.
bool raised_rights() {
#if defined(__linux__)
  return ::getauxval(AT_SECURE) != 0;
#elif defined(__APPLE__)
  return ::issetugid() != 0;
#else
  return ::getuid() != ::geteuid() || ::getgid() != ::getegid();
#endif
}

int interruption() { return request; }

std::string interruption_name(int signal) {
  switch (signal) {
    case SIGINT: return "SIGINT";
    case SIGTERM: return "SIGTERM";
    case SIGHUP: return "SIGHUP";
    default: return "signal " + std::to_string(signal);
  }
}

void guard_temporary(const std::string& path, int folder) {
  guarded = 0;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  if (path.size() >= sizeof temporary) return;
  std::memcpy(temporary, path.c_str(), path.size() + 1);
  temporary_folder = folder;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  guarded = 1;
}

void release_temporary(const std::string& path) {
  if (guarded && path == temporary) guarded = 0;
}

void binary_standard_streams() {}

size_t read_standard_input(char* buffer, size_t size) {
  while (true) {
    const ssize_t n = read(STDIN_FILENO, buffer, size);
    if (n >= 0) return static_cast<size_t>(n);
    if (errno != EINTR) return 0;
  }
}

void set_environment(const std::string& name, const std::string& value) {
  setenv(name.c_str(), value.c_str(), 1);
}

}  // namespace vek
#endif  // _WIN32
