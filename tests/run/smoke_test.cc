/*
 * Runs a whole script against in-memory files: a scenery is loaded, reported and saved with no
 * edit in between, so the output must equal the source byte for byte and vek.xxx must not exist
 * after the normal end.
 */
#include <gtest/gtest.h>

#include "run/interpreter.h"
#include "support/memory_files.h"
#include "support/scenery_builder.h"

namespace vek {
namespace {

TEST(Smoke, ReportThenSaveCopiesTheSource) {
  SceneryBuilder b;
  b.centre_east = 16384.5;
  b.add(2, make_record(2, 7, 40, 5, 16390.25, 16380.0, 37));
  b.add(5, make_line({{0, 0}, {30, 40}, {50, 60}}, 4));
  b.add(9, make_record(9, 9, 60, 1, 16000, 17000));
  MemoryFiles files;
  files.files["SRC.BGL"] = b.build();
  files.files["DEMO.DAT"] = "diagnose\r\ninput\r\nSRC.BGL\r\noutput\r\nOUT.BGL\r\nreport\r\nsave\r\nend\r\n";
  MemoryConsole console;
  EXPECT_EQ(ExitStatus::kNormal, run_vek({"demo"}, files, console));
  EXPECT_EQ(files.files["SRC.BGL"], files.files["OUT.BGL"]);
  EXPECT_FALSE(files.has("vek.xxx"));
}

}  // namespace
}  // namespace vek
