// Any bytes as the command file of `vek --check` over a small valid scenery,
// a library object file and an earlier output: the check must end, write
// its summary last, and ask nothing but reads of the files.
#include "check/check_mode.h"
#include "harness.h"
#include "support/sample_scenery.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vek;
  static const Bytes source = sample_scenery();
  static const Bytes library = sample_library_object();
  MemoryFiles files;
  files.files["DEMO.DAT"] = fuzz::as_bytes(data, size);
  files.files["SRC.BGL"] = source;
  files.files["OUT.BGL"] = "an earlier output";
  files.files["OBJ.LIB"] = library;
  const std::map<std::string, Bytes> before = files.files;
  std::string out;
  const CheckStatus status =
      check_command_file("demo", files, [&](std::string_view text) { out += text; });
  fuzz::check(files.files == before, "a file was changed");
  for (const std::string& call : files.log) {
    fuzz::check(call.rfind("read ", 0) == 0, "a call other than a read");
  }
  fuzz::check(!out.empty() && out.back() == '\n', "the output does not end with a line");
  const size_t last = out.rfind('\n', out.size() - 2);
  const std::string summary = out.substr(last == std::string::npos ? 0 : last + 1);
  fuzz::check(summary.rfind("DEMO.DAT: ", 0) == 0, "the summary is not the last line");
  // A note (the byte-order mark skipped) leaves the file clean; a warning
  // or an error does not.
  bool only_notes = true;
  for (size_t at = 0; at < last + 1 && last != std::string::npos;) {
    const size_t end = out.find('\n', at);
    const std::string line = out.substr(at, end - at);
    // "DEMO.DAT:N: note: ...": the kind follows the line number.
    const size_t number_end = line.find(": ", line.find(':') + 1);
    if (line.compare(number_end == std::string::npos ? line.size() : number_end, 8,
                     ": note: ") != 0) {
      only_notes = false;
    }
    at = end + 1;
  }
  fuzz::check((status == CheckStatus::kClean) == only_notes,
              "the status does not follow the findings");
  return 0;
}
