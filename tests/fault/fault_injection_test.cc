// Every file operation of a run that uses every command is made to fail in
// turn; each failure must end the run with a clear fault line and exit
// status 1, leave the source as it was, and leave no file behind but the
// inputs, the report, the patch file and a complete output.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "host/channels.h"
#include "run/interpreter.h"
#include "support/failing_files.h"
#include "support/memory_files.h"
#include "support/sample_scenery.h"

namespace vek {
namespace {

const std::set<std::string> kLeftBehind = {"DEMO.DAT", "SRC.BGL", "OBJ.LIB",
                                           "DEMO.RPT", "vek.xxx", "OUT.BGL"};

MemoryFiles start_files(const Bytes& command_file) {
  MemoryFiles files;
  files.files["DEMO.DAT"] = command_file;
  files.files["SRC.BGL"] = sample_scenery();
  files.files["OBJ.LIB"] = sample_library_object();
  return files;
}

struct CleanRun {
  std::array<int, kCallKinds> calls{};
  std::vector<Bytes> outputs;  // every complete output the run writes
};

// The command file that uses every command, ended by a stop (a second
// "report") after its last "save": the patch file is kept.
Bytes every_command_file_then_a_stop() {
  Bytes file = every_command_file();
  file.insert(file.rfind("end\r\n"), "report\r\n");
  return file;
}

// Runs `command_file` without faults; `outputs` gets its output, and the
// output of `first_save_file` when given (a file that ends after the first
// "save" of `command_file`). `ends` is how the runs end.
CleanRun clean_run(const Bytes& command_file, const Bytes& first_save_file = "",
                   ExitStatus ends = ExitStatus::kNormal) {
  CleanRun clean;
  for (const Bytes* file : {&first_save_file, &command_file}) {
    if (file->empty()) continue;
    MemoryFiles files = start_files(*file);
    FailingFiles failing(files);
    MemoryConsole console;
    EXPECT_EQ(ends, run_vek({"demo"}, failing, console)) << console.text;
    EXPECT_TRUE(files.has("OUT.BGL")) << console.text;
    clean.outputs.push_back(files.files["OUT.BGL"]);
    for (int k = 0; k < kCallKinds; ++k) {
      clean.calls[static_cast<size_t>(k)] = failing.calls(static_cast<CallKind>(k));
    }
  }
  return clean;
}

bool has_fault_line(const std::string& console, HostError error, const std::string& call) {
  std::vector<std::string> starts = {fault_text(error)};
  // A library object file that cannot be read is reported as missing.
  if (call == "read OBJ.LIB") starts.push_back("Can't find scenery file (OBJ.LIB), sorry...");
  for (const std::string& start : starts) {
    if (console.rfind(start, 0) == 0 || console.find("\n" + start) != std::string::npos) {
      return true;
    }
  }
  return false;
}

// Fails every call of every kind that the clean run makes, once each.
void fail_every_call(const Bytes& command_file, const CleanRun& clean) {
  const Bytes source = sample_scenery();
  for (HostError error : {HostError::kOther, HostError::kAccess}) {
    for (int k = 0; k < kCallKinds; ++k) {
      const CallKind kind = static_cast<CallKind>(k);
      for (int n = 1; n <= clean.calls[static_cast<size_t>(k)]; ++n) {
        MemoryFiles files = start_files(command_file);
        FailingFiles failing(files);
        failing.fail_at(kind, n, error);
        MemoryConsole console;
        const ExitStatus status = run_vek({"demo"}, failing, console);
        SCOPED_TRACE(std::string(call_kind_name(kind)) + " call " + std::to_string(n) + " (" +
                     failing.failed_call() + ") fails with " + fault_text(error) +
                     "; console:\n" + console.text);
        ASSERT_TRUE(failing.failed());
        EXPECT_EQ(ExitStatus::kFault, status);
        EXPECT_TRUE(has_fault_line(console.text, error, failing.failed_call()));
        EXPECT_EQ(source, files.files["SRC.BGL"]);
        EXPECT_EQ(command_file, files.files["DEMO.DAT"]);
        EXPECT_EQ(sample_library_object(), files.files["OBJ.LIB"]);
        for (const auto& [name, bytes] : files.files) {
          EXPECT_TRUE(kLeftBehind.count(name)) << name << " is left behind";
        }
        if (files.has("OUT.BGL")) {
          bool complete = false;
          for (const Bytes& output : clean.outputs) complete |= files.files["OUT.BGL"] == output;
          EXPECT_TRUE(complete) << "OUT.BGL is no complete output";
        }
      }
    }
  }
}

TEST(FaultInjection, CleanRunsMakeEveryKindOfCall) {
  // The patch file is written before a library object is read (it may be
  // the object file) and when it is kept, at a stop.
  const CleanRun clean = clean_run(every_command_file());
  const CleanRun stopped =
      clean_run(every_command_file_then_a_stop(), "", ExitStatus::kFault);
  for (int k = 0; k < kCallKinds; ++k) {
    const size_t i = static_cast<size_t>(k);
    const CallKind kind = static_cast<CallKind>(k);
    EXPECT_GT(clean.calls[i], 0) << call_kind_name(kind);
    EXPECT_GT(stopped.calls[i], 0) << call_kind_name(kind);
  }
  MemoryFiles files = start_files(every_command_file());
  MemoryConsole console;
  ASSERT_EQ(ExitStatus::kNormal, run_vek({"demo"}, files, console));
  const std::set<std::string> expected = {"DEMO.DAT", "SRC.BGL", "OBJ.LIB", "DEMO.RPT",
                                          "OUT.BGL"};
  std::set<std::string> names;
  for (const auto& [name, bytes] : files.files) names.insert(name);
  EXPECT_EQ(expected, names);
}

TEST(FaultInjection, EveryFailingCallEndsTheRunCleanly) {
  const Bytes command_file = every_command_file();
  fail_every_call(command_file, clean_run(command_file));
}

TEST(FaultInjection, EveryFailingCallOfARunEndedByAStopEndsItCleanly) {
  const Bytes command_file = every_command_file_then_a_stop();
  fail_every_call(command_file, clean_run(command_file, "", ExitStatus::kFault));
}

TEST(FaultInjection, FailureAfterASaveKeepsTheCompleteOutput) {
  const Bytes command_file = every_command_file(true);
  const CleanRun clean = clean_run(command_file, every_command_file());
  ASSERT_EQ(2u, clean.outputs.size());
  fail_every_call(command_file, clean);
}

}  // namespace
}  // namespace vek
