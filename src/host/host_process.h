// The process on its host: what start-up makes sure of before anything is
// opened, and the requests from outside to end the program (on POSIX the
// signals SIGINT, SIGTERM and SIGHUP; on Windows Ctrl-C, Ctrl-Break and
// the closing of the console). One implementation per host
// (host_process_posix.cc, host_process_windows.cc).
//
// The first request is noted: a call waiting on the host gives up, and the
// run ends at its next step as at a fault, its files closed as at a stop.
// A second request ends the program at once. Either way the temporary file
// of a "save" in progress does not stay behind.
#ifndef VEK_HOST_HOST_PROCESS_H_
#define VEK_HOST_HOST_PROCESS_H_

#include <string>

namespace vek {

// Called once, first thing in main. On POSIX: standard input, output and
// error that are closed are opened on /dev/null, so that no file the
// program opens can take their numbers; a reader of the console that
// leaves makes its writes fail (SIGPIPE is ignored) in place of ending the
// program; the requests to end it are watched (a signal that was ignored
// when the program started stays ignored).
void prepare_process();

// True when the program runs with rights its caller does not have
// (set-user-ID or set-group-ID on POSIX): a caller could then have it
// write where only its owner may. Asked before anything is read.
bool raised_rights();

// The request that asked the program to end: its signal number (Ctrl-C
// counts as SIGINT, Ctrl-Break and the closing of the console as SIGTERM
// and SIGHUP), 0 while there was none.
int interruption();

// The request's name, "SIGINT" ..., as a line of the program names it.
std::string interruption_name(int signal);

// The temporary file being written, a host path: a request to end the
// program removes it. Only one at a time; release_temporary forgets it.
// With a `folder` descriptor (POSIX), `path` is the name in that folder,
// and the removal is made there.
void guard_temporary(const std::string& path, int folder = -1);
void release_temporary(const std::string& path);

}  // namespace vek
#endif  // VEK_HOST_HOST_PROCESS_H_
