// The file channels of a run: the report file and the file operations of
// the run, with every host error turned into the fault text the operator
// sees.
#ifndef VEK_HOST_CHANNELS_H_
#define VEK_HOST_CHANNELS_H_

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>
#include <string_view>

#include "common/bytes.h"
#include "host/host_files.h"
#include "common/line_writer.h"

namespace vek {

// What a removal found at the name.
enum class Removal {
  kNothing,   // no file, or no name at all
  kRemoved,   // a file, now removed
  kNotAFile,  // a folder or another entry that is no file, left as it is
};

// "File not found", "Path not found", ... for a host error.
const char* fault_text(HostError error);

class Channels {
 public:
  explicit Channels(HostFiles& host);

  // The whole file; a host error is its fatal fault.
  Bytes read_file(const std::string& name);
  // The whole file into `out`, or false when there is no such file; any
  // other host error is its fatal fault.
  bool read_if_present(const std::string& name, Bytes& out);
  // The same for a format that uses no more than `limit` bytes: a longer
  // file reads as its first `limit` + 1 bytes.
  bool read_if_present(const std::string& name, Bytes& out, size_t limit);
  // The same for a file the run reads again and again but never writes
  // (a library object): read once and kept, as long as its name leads to
  // no file the run holds open for writing (the report, the patch file),
  // and until the run writes, creates or removes a file. A file that is
  // not there is never kept.
  bool read_kept(const std::string& name, Bytes& out, size_t limit);
  // Removes the file `name`, if there is one; a missing file, no name at
  // all, or something there that is no file (left as it is) is no error.
  Removal remove_if_present(const std::string& name);
  // Writes the pieces beside `name` and renames them onto it, so that
  // `name` is either untouched or complete.
  void write_complete(const std::string& name, BytePieces pieces);
  // Opens `name` to be written at positions; a host error is its fault.
  std::unique_ptr<OpenFile> open_for_update(const std::string& name);
  bool same_file(const std::string& a, const std::string& b) { return host_.same_file(a, b); }
  // Where `name` leads on the host, for a hint (see HostFiles::locate).
  HostPlace locate(const std::string& name) const { return host_.locate(name); }

  // Creates the report file empty; its lines end with CR LF. They reach
  // the file in blocks, each when the run has finished a command
  // (write_report_lines), and the rest when it closes.
  void create_report(const std::string& name);
  // The report's line writer; while no report is open, writing to it is
  // "Bad file name or number".
  LineWriter& report() { return report_writer_; }
  // While `on`, a block of lines goes to the file at once, at the end of a
  // line; a host error of that write is held back until the next
  // write_report_lines, so that it is raised where it would have been.
  void stream_report(bool on);
  // Writes the lines held, when they fill a block; a host error, or one
  // held back, is its fault.
  void write_report_lines();
  // Writes out and closes the report, when one is open.
  void close_report();

 private:
  // The run is about to change a file: nothing kept may be read again.
  void forget_kept() {
    kept_.clear();
    kept_size_ = 0;
  }
  bool may_keep(const std::string& name);
  // Writes the lines held to the file; on a host error they stay held.
  HostError write_held();
  // The same, its host error held back (and none tried while one is).
  void write_block();

  HostFiles& host_;
  // The files read once and kept, by name and limit, and the names the run
  // holds open for writing.
  std::map<std::pair<std::string, size_t>, Bytes> kept_;
  size_t kept_size_ = 0;
  std::vector<std::string> held_open_;
  std::unique_ptr<OpenFile> report_file_;
  std::string report_name_;
  bool report_open_ = false;
  Bytes report_text_;          // the lines not yet written to the file
  size_t report_written_ = 0;  // what the file holds
  HostError held_error_ = HostError::kNone;
  LineWriter report_writer_;
};

// Raises the fatal fault of `error` as a fault of `file`.
[[noreturn]] void raise_host_fault(HostError error, const std::string& file);
// Raises the fatal fault of `error`, if any, as a fault of `file`.
void check_host(HostError error, const std::string& file = "");

}  // namespace vek
#endif  // VEK_HOST_CHANNELS_H_
