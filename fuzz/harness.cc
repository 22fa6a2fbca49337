/*
 * Runs the program once over files in memory and aborts the process at the first broken rule.
 * During the run a wrapper notes the names in each call before or after passing it on, and stops a
 * change to the loaded source at once. When the run has ended, `run_and_check` compares the files
 * left with a copy taken beforehand and uses the noted names to decide which differences are
 * allowed.
 */
#include "harness.h"

#include <cstdio>
#include <cstdlib>

#include "run/run.h"
#include "scenery/scenery_format.h"

namespace vek::fuzz {
void check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "broken: %s\n", what);
  std::abort();
}

// Only the first read after the patch file is opened counts, even when it fails: `source_` then
// stays empty, and a later read, such as that of a library, is not taken for the source.
HostError WatchedFiles::read_all(const std::string& name, Bytes& out) {
  const HostError error = inner().read_all(name, out);
  if (patch_opened_ && !source_read_) {
    source_read_ = true;
    if (error == HostError::kNone) source_ = name;
  }
  return error;
}

// Any change takes away a name's standing as a complete output; only a matching rename in `rename`
// gives it back.
void WatchedFiles::changes(const std::string& name) {
  check(source_.empty() || name != source_, "the source scenery is changed");
  complete_.erase(name);
}

HostError WatchedFiles::write_all(const std::string& name, ByteView bytes) {
  changes(name);
  return inner().write_all(name, bytes);
}

HostError WatchedFiles::write_beside(const std::string& name, ByteView bytes,
                                     std::string& temporary) {
  const HostError error = inner().write_beside(name, bytes, temporary);
  // The name is known only after the call. It is noted whatever the error, so that a partial file
  // left by a failed write is still found at the end.
  if (!temporary.empty()) {
    changes(temporary);
    temporaries_.insert(temporary);
    beside_[temporary] = name;
  }
  return error;
}

HostError WatchedFiles::open_for_update(const std::string& name, std::unique_ptr<OpenFile>& out) {
  changes(name);
  patch_opened_ = true;
  patch_files_.insert(name);
  return inner().open_for_update(name, out);
}

HostError WatchedFiles::rename(const std::string& from, const std::string& to) {
  changes(from);
  changes(to);
  const HostError error = inner().rename(from, to);
  const auto beside = beside_.find(from);
  // A temporary written for OUT.BGL and renamed to another name does not make that name complete.
  if (error == HostError::kNone && beside != beside_.end() && beside->second == to) {
    complete_.insert(to);
  }
  return error;
}

HostError WatchedFiles::remove(const std::string& name) {
  changes(name);
  return inner().remove(name);
}

Outcome run_and_check(MemoryFiles& files, const std::string& checked_source) {
  const std::map<std::string, Bytes> before = files.files;
  WatchedFiles watched(files);
  MemoryConsole console;
  Outcome outcome;
  outcome.status = run_vek({"demo"}, watched, console);
  outcome.console = console.text;

  check(outcome.status == ExitStatus::kNormal || outcome.status == ExitStatus::kFault,
        "exit status other than 0 or 1");
  check(outcome.console.find(kBannerLine) != std::string::npos, "no banner on the console");
  // The loading's total line is on the console only once the source loaded.
  const bool loaded = outcome.console.find("\n             Total:") != std::string::npos;
  for (const auto& [name, bytes] : files.files) {
    const bool complete = watched.complete_outputs().count(name) > 0;
    check(complete || watched.temporaries().count(name) == 0, "a temporary file is left behind");
    // A patch file later replaced by a complete output counts as the output.
    const bool is_patch = watched.patch_files().count(name) > 0 && !complete;
    check(!(is_patch && outcome.status == ExitStatus::kNormal),
          "a patch file is left after a normal end");
    const auto old = before.find(name);
    if (old != before.end() && old->second == bytes) continue;
    check(name == "DEMO.RPT" || is_patch || complete,
          "a file other than the report, the patch file or a complete output is written");
    check(old == before.end() || name == "DEMO.RPT" || is_patch || loaded,
          "an earlier output is replaced by a run whose source did not load");
  }
  for (const auto& [name, bytes] : before) {
    if (files.has(name) || name == "DEMO.RPT" || watched.patch_files().count(name) > 0) continue;
    check(loaded, "an earlier file is removed by a run whose source did not load");
  }
  // `changes` cannot guard the source before it is read, for instance when the patch file is
  // opened under the same name; this comparison covers that time too.
  if (!watched.source().empty()) {
    const auto old = before.find(watched.source());
    const auto now = files.files.find(watched.source());
    check(old != before.end() && now != files.files.end() && old->second == now->second,
          "the source scenery is not as it was");
  }
  if (!checked_source.empty() && watched.source() == checked_source) {
    for (const std::string& name : watched.complete_outputs()) {
      // A name removed or renamed away has left the set, so the lookup finds an existing file.
      const Bytes& output = files.files[name];
      check(static_cast<size_t>(get_u16(output, kTotalLengthPos)) == output.size(),
            "an output scenery's total length is not its size");
    }
  }
  return outcome;
}

}  // namespace vek::fuzz
