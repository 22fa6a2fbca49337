// The process on Windows: the console's control events that ask the
// program to end. They arrive on a thread of their own.
#ifdef _WIN32

#include <windows.h>

#include <atomic>
#include <filesystem>
#include <mutex>

#include "host/host_process.h"

namespace vek {
namespace {

// The numbers of the POSIX signals the events stand for.
constexpr int kInterrupt = 2, kTerminate = 15, kHangUp = 1;

std::atomic<int> request{0};
HANDLE main_thread = nullptr;  // the program's own thread, for its waits
std::mutex guard;
std::string temporary;  // under `guard`

void remove_temporary() {
  std::lock_guard<std::mutex> lock(guard);
  if (!temporary.empty()) DeleteFileW(std::filesystem::path(temporary).c_str());
  temporary.clear();
}

BOOL WINAPI on_event(DWORD event) {
  int signal = kTerminate;
  if (event == CTRL_C_EVENT) signal = kInterrupt;
  if (event == CTRL_CLOSE_EVENT || event == CTRL_LOGOFF_EVENT || event == CTRL_SHUTDOWN_EVENT) {
    signal = kHangUp;
  }
  int none = 0;
  // The console's closing ends the process when the handler returns: the
  // run cannot wait for its next step.
  if (!request.compare_exchange_strong(none, signal) || signal == kHangUp) {
    remove_temporary();
    ExitProcess(static_cast<UINT>(128 + signal));
  }
  // A call that waits (the patch file's lock, a console nobody reads)
  // gives up, as a signal interrupts it on POSIX.
  if (main_thread) CancelSynchronousIo(main_thread);
  return TRUE;
}

}  // namespace

void prepare_process() {
  DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), &main_thread, 0,
                  FALSE, DUPLICATE_SAME_ACCESS);
  SetConsoleCtrlHandler(on_event, TRUE);
}

int interruption() { return request.load(); }

std::string interruption_name(int signal) {
  switch (signal) {
    case kInterrupt: return "Ctrl-C";
    case kTerminate: return "Ctrl-Break";
    case kHangUp: return "the closing of the console";
    default: return "signal " + std::to_string(signal);
  }
}

bool raised_rights() { return false; }

void guard_temporary(const std::string& path, int) {
  std::lock_guard<std::mutex> lock(guard);
  temporary = path;
}

void release_temporary(const std::string& path) {
  std::lock_guard<std::mutex> lock(guard);
  if (temporary == path) temporary.clear();
}

}  // namespace vek
#endif  // _WIN32
