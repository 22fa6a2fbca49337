// What every fuzz target shares: a run of the program over files in
// memory, watched call by call, and the checks that hold after any run,
// whatever its input. A broken check prints what broke and aborts, which
// the fuzzer reports as a crash.
#ifndef VEK_FUZZ_HARNESS_H_
#define VEK_FUZZ_HARNESS_H_

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "common/bytes.h"
#include "run/interpreter.h"
#include "support/memory_files.h"

namespace vek::fuzz {

// Aborts with `what` unless `ok`.
void check(bool ok, const char* what);

inline Bytes as_bytes(const uint8_t* data, size_t size) {
  return Bytes(reinterpret_cast<const char*>(data), size);
}

// Passes every call on to MemoryFiles and watches the run: it knows which
// file was loaded as the source scenery and aborts on any change to it, and
// it knows which files were last written as complete outputs (written
// beside NAME and renamed onto it).
class WatchedFiles : public ForwardingFiles {
 public:
  using ForwardingFiles::ForwardingFiles;

  // The scenery that "report" read, or empty when none was read. Loading
  // opens the patch file and then reads the source; the first read after
  // that is the source.
  const std::string& source() const { return source_; }
  const std::set<std::string>& complete_outputs() const { return complete_; }
  // The files opened for update: the patch file.
  const std::set<std::string>& patch_files() const { return patch_files_; }
  // The temporary files written beside an output.
  const std::set<std::string>& temporaries() const { return temporaries_; }

  HostError read_all(const std::string& name, Bytes& out) override;
  HostError write_all(const std::string& name, ByteView bytes) override;
  HostError write_beside(const std::string& name, ByteView bytes, std::string& temporary) override;
  HostError open_for_update(const std::string& name, std::unique_ptr<OpenFile>& out) override;
  HostError rename(const std::string& from, const std::string& to) override;
  HostError remove(const std::string& name) override;

 private:
  void changes(const std::string& name);

  bool patch_opened_ = false;
  bool source_read_ = false;
  std::string source_;
  std::set<std::string> complete_;
  std::set<std::string> patch_files_;
  std::set<std::string> temporaries_;
  std::map<std::string, std::string> beside_;  // temporary -> the name it is for
};

struct Outcome {
  ExitStatus status = ExitStatus::kNormal;
  std::string console;
};

// Runs "demo" (command file DEMO.DAT) over `files` and checks what holds
// after every run:
// - the exit status is 0 or 1; the console shows the banner;
// - the source and every file present before the run that the run had no
//   business changing is unchanged (the watcher aborts at once otherwise);
// - a file present before the run, other than the report and the patch
//   file, is removed or replaced only by a run whose source loaded;
// - no temporary file is left; every file that is new after the run is the
//   report DEMO.RPT, the patch file or a complete output;
// - after a normal end no patch file is left.
// With `checked_source`, each complete output made from that source (a
// well-formed scenery) holds its own length in its header.
Outcome run_and_check(MemoryFiles& files, const std::string& checked_source = "");

}  // namespace vek::fuzz
#endif  // VEK_FUZZ_HARNESS_H_
