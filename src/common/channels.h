// The file channels of a run: the report file, the patch file and the
// whole-file reads and writes, with every host error turned into the
// fault text the operator sees.
#ifndef VEK_COMMON_CHANNELS_H_
#define VEK_COMMON_CHANNELS_H_

#include <string>

#include "common/bytes.h"
#include "common/host_files.h"
#include "common/print_zones.h"

namespace vek {

// "File not found", "Path not found", ... for a host error.
const char* fault_text(HostError error);

class Channels {
 public:
  explicit Channels(HostFiles& host);

  HostFiles& host() { return host_; }

  // The whole file; a host error is its fatal fault.
  Bytes read_file(const std::string& name);
  // Removes `name`; a missing file, or no name at all, is no error.
  void remove_if_present(const std::string& name);
  // Removes `name`; a missing file is "File not found".
  void remove_file(const std::string& name);
  // Writes `bytes` beside `name` and renames them onto it, so that `name`
  // is either untouched or complete.
  void write_complete(const std::string& name, ByteView bytes);

  // Creates the report file empty; its lines end with CR LF and reach the
  // file when the channels close.
  void create_report(const std::string& name);
  bool report_open() const { return report_open_; }
  // The report's line writer; before the report is created, writing is
  // "Bad file name or number".
  LineWriter& report();

  // Opens the patch file, creating it empty when missing.
  void open_patch(const std::string& name);
  void write_patch(long offset, ByteView bytes);

  // Writes out and closes the report; closes the patch file.
  void close_all();

 private:
  HostFiles& host_;
  std::string report_name_;
  bool report_open_ = false;
  Bytes report_text_;
  LineWriter report_writer_;
  std::string patch_name_;
};

}  // namespace vek
#endif  // VEK_COMMON_CHANNELS_H_
