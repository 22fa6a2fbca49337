// Inputs that the fuzz targets found breaking the program, each kept as
// the bytes the fuzzer made (minimised), with the sound behaviour.
#include <gtest/gtest.h>

#include <ostream>

#include "run/interpreter.h"
#include "support/memory_files.h"
#include "support/sample_scenery.h"

namespace vek {
namespace {

struct Finding {
  const char* name;
  Bytes command_file;
  ExitStatus status;
  const char* console_line;  // a line the console must show
};

// A finding prints as its name, not as its bytes.
void PrintTo(const Finding& finding, std::ostream* out) { *out << finding.name; }

class FuzzFinding : public ::testing::TestWithParam<Finding> {};

TEST_P(FuzzFinding, EndsCleanlyAndLeavesTheSource) {
  const Finding& f = GetParam();
  MemoryFiles files;
  files.files["DEMO.DAT"] = f.command_file;
  files.files["SRC.BGL"] = sample_scenery();
  files.files["OBJ.LIB"] = sample_library_object();
  MemoryConsole console;
  EXPECT_EQ(f.status, run_vek({"demo"}, files, console)) << console.text;
  EXPECT_NE(std::string::npos, console.text.find(std::string("\n") + f.console_line + "\n"))
      << console.text;
  EXPECT_EQ(sample_scenery(), files.files["SRC.BGL"]);
  for (const std::string& call : files.log) {
    if (call != "read SRC.BGL") {
      EXPECT_EQ(std::string::npos, call.find("SRC.BGL")) << call;
    }
  }
  for (const auto& [name, bytes] : files.files) {
    EXPECT_EQ(std::string::npos, name.find(".vek-new")) << name;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Found, FuzzFinding,
    ::testing::Values(
        // A new "input" after "report" names another file, and "output" names
        // the loaded source: "save" must still refuse to write over it.
        Finding{"OutputNamesTheLoadedSourceAfterANewInput",
                "input\rSRC.BGL\rreport\routput\rSRC.BGL\rinput\rn\rsave\rend",
                ExitStatus::kFault,
                "Output file cannot be the same as input, please correct."},
        // The patch file read as a library object holds the copies made so
        // far, as when every copy was written at once.
        Finding{"ThePatchFileReadAsALibraryObjectHoldsTheCopies",
                "input\rSRC.BGL\routput\rOUT.BGL\rreport\rsetrange\r2\r1\r0\rlibrary\rvek.xxx\rend",
                ExitStatus::kFault,
                "Bad library file (vek.xxx): the list offset lies outside the file in item 10 "
                "(library)"}),
    [](const ::testing::TestParamInfo<Finding>& p) { return p.param.name; });

}  // namespace
}  // namespace vek
