// The real vek binary on real files, a run that loads and saves: the
// console, the report and the output byte for byte, the round trip over
// generated sources, and the bundled example.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "common/bytes.h"
#include "e2e/expected_output.h"
#include "e2e/run_binary.h"
#include "scenery/encodings.h"
#include "scenery/scenery_format.h"
#include "support/scenery_builder.h"

namespace vek::e2e {
namespace {
namespace fs = std::filesystem;

// One source with five elements whose values reach different forms of the printed lines. The
// expected texts are written out in full, so the layout is checked without the helpers of
// expected_output.h.
TEST(Run, ReportAndSaveWriteTheirLinesAndCopyTheSource) {
  SceneryBuilder b;
  b.centre_east = 16384.5;
  b.centre_north = 16383.0;
  b.header_tail = "ABCDEFG";
  b.header_unread = Bytes("\x01\x02\x03\x04\x05\x06", 6);
  b.add(kPolygon, make_record(kPolygon, 4, 40, 5, 16390.25, 16380.0, 37));
  Bytes river = make_record(kRiver, 6, 30, 7, 16390.0, 16380.0, 2);
  // These three bytes at offset 23 are the altered mark. The report then shows the river as "****"
  // without values or a Checkout line, yet still counts it.
  river.replace(23, 3, Bytes("\x0b\x05\x00", 3));
  b.add(kRiver, river);
  Bytes line = make_line({{0, 0}, {30, 40}}, 4);
  // 16384.03125 lies exactly halfway between two values of four decimals. The report must round
  // away from zero, to 16384.0313, and the -0.03125 below to -0.0313; rounding half to even would
  // give 0.0312.
  line.replace(11, 4, encode_coordinate(16384.0 + 1.0 / 32));
  line.replace(19, 4, encode_coordinate(-1.0 / 32));
  b.add(kLine, line);
  b.add(6, make_record(6, 7, 60, -3, 16400.0, 16300.5));
  // -10000.5000 needs 11 characters where the coordinate field has 10, so the report prints it in
  // full behind a "%". The 49151.5000 beside it just fits.
  b.add(9, make_record(9, 9, 40, 1000, -10000.5, 49151.5));
  const Bytes source = b.build();

  TempFolder folder;
  folder.write("SRC.BGL", source);
  // "hello world" is no command and is logged as a comment. "REPORT" works in capitals and is
  // logged as it was written. "end" gets no line of its own.
  folder.write("DEMO.DAT",
               "input\r\nSRC.BGL\r\noutput\r\nOUT.BGL\r\ndiagnose\r\nhello world\r\n"
               "REPORT\r\nsave\r\nend\r\n");
  const Outcome run = vek(folder, {"DEMO"});

  const std::string names[] = {"navaid      ", "polygon     ", "river       ",
                               "road        ", "line        ", "runway      ",
                               "mountain    ", "gates       ", "building    "};
  // In the order of `names`; they add up to the total of 5.
  const int counts[] = {0, 1, 1, 0, 1, 1, 0, 0, 1};
  std::string console =
      "\n"
      " VEK version 01 - batch editor for scenery files\n"
      "\n"
      "\n"
      " Ref: 2       Instruction:input\n"
      " Ref: 4       Instruction:output\n"
      " Ref: 5       Instruction:diagnose\n"
      " Ref: 6       Comment:hello world\n"
      " Source  file: SRC.BGL\n"
      " Created file: OUT.BGL\n"
      " East  center: 16384.5000 \n"
      " North center: 16383.0000 \n";
  for (int i = 0; i < 9; ++i)
    console += " # of " + names[i] + ":  " + std::to_string(counts[i]) + " \n";
  // The log line of "REPORT" stands below the inventory: the command is logged after its work is
  // done, which is why a "report" that fails has no such line.
  console +=
      "=====================================================================\n"
      "             Total: 5 \n"
      " Ref: 7       Instruction:REPORT\n"
      " Ref: 8       Instruction:save\n"
      "\n"
      " VEK version 01 - batch editor for scenery files\n";
  EXPECT_EQ(console, run.console);
  EXPECT_EQ(0, run.status);

  // The elements of a class come above its "Object class" line, which closes the class with its
  // total. Each Checkout line, there because of "diagnose", ends with one number in two forms:
  // .042 is 2A in hexadecimal, .215 is D7.
  std::vector<std::string> report = {
      " VEK version 01 - batch editor for scenery files",
      "",
      "    This file: DEMO.RPT",
      " Source  file: SRC.BGL",
      " Created file: OUT.BGL",
      "",
      " East  center: 16384.5000 ",
      " North center: 16383.0000 ",
      "",
      "",
      " -----------------",
      " Object class: navaid       total:  0 ",
      "",
      " 1     R: 5  N:16390.2500 E:16380.0000 Color: 5 ",
      " Checkout: 4 / 1 / 1 / 0 / .042  (2A)",
      " -----------------",
      " Object class: polygon      total:  1 ",
      "",
      " 1   ****",
      " -----------------",
      " Object class: river        total:  1 ",
      "",
      " -----------------",
      " Object class: road         total:  0 ",
      "",
      " 1     R: 0  N:16384.0313 E:   -0.0313 Color: 4 ",
      " Checkout: 5 / 1 / 18 / 0 / .115  (73)",
      " -----------------",
      " Object class: line         total:  1 ",
      "",
      " 1     R:-3  N:16400.0000 E:16300.5000",
      " Checkout: 7 / 1 / 1 / 0 / .152  (98)",
      " -----------------",
      " Object class: runway       total:  1 ",
      "",
      " -----------------",
      " Object class: mountain     total:  0 ",
      "",
      " -----------------",
      " Object class: gates        total:  0 ",
      "",
      " 1     R: 1000  N:%-10000.5000 E:49151.5000",
      " Checkout: 9 / 1 / 1 / 0 / .215  (D7)",
      " -----------------",
      " Object class: building     total:  1 ",
      "",
      "=====================================================================",
      "              Total: 5 ",
      " Ref: 7       Instruction:REPORT",
      " Ref: 8       Instruction:save",
  };
  EXPECT_EQ(crlf(report), folder.read("DEMO.RPT"));
  EXPECT_EQ(source, folder.read("OUT.BGL"));
  EXPECT_EQ(source, folder.read("SRC.BGL"));
  // After a save that succeeds, the patch file is gone.
  EXPECT_EQ((Files{"DEMO.DAT", "DEMO.RPT", "OUT.BGL", "SRC.BGL"}), folder.files());
}

// --- The round trip over generated sources -------------------------------

Bytes random_bytes(std::mt19937& random, size_t n) {
  Bytes b(n, '\0');
  for (char& c : b) c = static_cast<char>(random() & 0xFF);
  return b;
}

// A well-formed scenery of random records: lengths from 3 (the length
// field itself) to a few hundred bytes, kinds other than 121, some empty
// sections, some elements with the altered mark, random header bytes.
SceneryBuilder random_scenery(std::mt19937& random) {
  SceneryBuilder b;
  // A signed 32-bit number over 65536 lies from -32768 to just under 32768, so the centre lies
  // from -16384 to just under 49152, in steps of 1/65536. A draw of 0 gives 16384.
  auto code_value = [&] { return static_cast<int32_t>(random()) / 65536.0 + 16384.0; };
  b.centre_east = code_value();
  b.centre_north = code_value();
  b.header_unread = random_bytes(random, 6);
  // Empty in about a third of the sceneries, otherwise 0 to 59 bytes.
  b.header_tail = random_bytes(random, random() % 3 == 0 ? 0 : random() % 60);
  const long lengths[] = {3, 4, 9, 10, 24, 26, 28, 40, 57, 58, 60, 100, 300};
  for (int type = 1; type <= kTypeCount; ++type) {
    // One draw in four forces an empty section; the others give 0 to 6 elements, so 0 can come up
    // there as well.
    const int count = random() % 4 == 0 ? 0 : static_cast<int>(random() % 7);
    for (int i = 0; i < count; ++i) {
      const long length = lengths[random() % std::size(lengths)];
      Bytes r = random_bytes(random, static_cast<size_t>(length));
      // A first byte equal to the end marker would read as the end of the section, so it is drawn
      // again until it differs.
      do r[0] = static_cast<char>(random() & 0xFF);
      while (r[0] == static_cast<char>(kEndMarker));
      // Has to follow the random fill, which would otherwise leave a length that does not match
      // the record.
      put_u16(r, kLengthPos, length);
      // The mark takes bytes 23 to 25, so a record needs at least 26 bytes to hold it.
      if (length >= 26 && random() % 5 == 0) r.replace(23, 3, Bytes("\x0b\x05\x00", 3));
      b.add(type, r);
    }
  }
  return b;
}

TEST(RoundTrip, ReportThenSaveRewritesEveryGeneratedSourceExactly) {
  // A fixed seed gives the same sources in each run, so a failing round can be repeated. All draws
  // share this generator: one draw more or less changes everything after it.
  std::mt19937 random(20240601);
  for (int round = 0; round < 24; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const SceneryBuilder b = random_scenery(random);
    const Bytes source = b.build();
    // "diagnose" is left out in rounds 1, 4, 7 and so on, and folders are used in odd rounds. The
    // first six rounds already cover all four combinations.
    const bool diagnose = round % 3 != 1;
    const bool folders = round % 2 == 1;

    TempFolder folder;
    std::vector<Command> before;
    std::string input = "SRC.BGL", output = "OUT.BGL";
    if (folders) {
      before.push_back({"indir", {"IN\\"}});
      before.push_back({"outdir", {"out\\"}});
      folder.write("IN/SRC.BGL", source);
      fs::create_directory(folder / "out");
      // An output that exists beforehand must be replaced completely by the save.
      folder.write("out/OUT.BGL", "an old output");
      // The names as the run prints them, with the backslash of the commands. The files on the
      // disk are compared further down with forward slashes.
      input = "IN\\SRC.BGL";
      output = "out\\OUT.BGL";
    } else {
      folder.write("SRC.BGL", source);
    }
    // "output" comes before "input" here, unlike in the other tests: both orders must work.
    before.push_back({"output", {"OUT.BGL"}});
    before.push_back({"input", {"SRC.BGL"}});
    if (diagnose) before.push_back({"diagnose", {}});
    const std::vector<Command> after = {{"report", {}}, {"save", {}}};
    std::vector<Command> all = before;
    all.insert(all.end(), after.begin(), after.end());
    folder.write("DEMO.DAT", command_file(all));

    const Outcome run = vek(folder, {"DEMO"});
    const Expected e = expected_inventory(b, source, input, output, diagnose);
    std::string console = kStartUp;
    for (const std::string& line : log_lines(before)) console += line + "\n";
    console += e.console;
    long item = 0;
    // A command takes one item and one more for each argument. With folders and "diagnose" that is
    // 4 * 2 + 1 = 9, so "report" is item 10 and the numbering of `after` starts there.
    for (const Command& c : before) item += 1 + static_cast<long>(c.arguments.size());
    const std::vector<std::string> after_lines = log_lines(after, item + 1);
    for (const std::string& line : after_lines) console += line + "\n";
    console += kClosing;
    EXPECT_EQ(console, run.console);
    EXPECT_EQ(0, run.status);

    // The report is built from three parts: the opening, the inventory and the log lines of
    // "report" and "save". Log lines of the earlier commands appear on the console but not here.
    std::vector<std::string> report = report_opening();
    report.insert(report.end(), e.report.begin(), e.report.end());
    report.insert(report.end(), after_lines.begin(), after_lines.end());
    EXPECT_EQ(crlf(report), folder.read("DEMO.RPT"));

    const std::string output_file = folders ? "out/OUT.BGL" : "OUT.BGL";
    const std::string source_file = folders ? "IN/SRC.BGL" : "SRC.BGL";
    EXPECT_EQ(source, folder.read(output_file));
    EXPECT_EQ(source, folder.read(source_file));
    EXPECT_EQ((Files{"DEMO.DAT", "DEMO.RPT", output_file, source_file}), folder.files());
  }
}

TEST(RoundTrip, SourceOfNearly64KiBWithHeaderValuesAbove32767) {
  SceneryBuilder b;
  // 700 records of 90 bytes make 63000 bytes, just under 65536, spread in turn over the types 1 to
  // 9. Positions late in the file then no longer fit a signed 16-bit number.
  for (int i = 0; i < 700; ++i)
    b.add(1 + i % 9, make_record(1 + i % 9, 3, 90, i, 16384.0 + i, 16384.0 - i));
  const Bytes source = b.build();
  // Stops the test if the source ever gets too small to reach the high positions it is about.
  ASSERT_GT(source.size(), 60000u);
  TempFolder folder;
  folder.write("SRC.BGL", source);
  folder.write("DEMO.DAT", "input\r\nSRC.BGL\r\noutput\r\nOUT.BGL\r\nreport\r\nsave\r\nend\r\n");
  const Outcome run = vek(folder, {"DEMO"});
  EXPECT_EQ(0, run.status) << run.console;
  EXPECT_NE(std::string::npos, run.console.find("             Total: 700 \n"));
  EXPECT_EQ(source, folder.read("OUT.BGL"));
}

TEST(RoundTrip, ASecondSaveWritesTheOutputAgainAndLeavesNoTemporaryFile) {
  TempFolder folder;
  folder.write("SRC.BGL", small_scenery());
  folder.write("DEMO.DAT",
               "input\r\nSRC.BGL\r\noutput\r\nOUT.BGL\r\nreport\r\nsave\r\nsave\r\nend\r\n");
  const Outcome run = vek(folder, {"DEMO"});
  EXPECT_EQ(0, run.status) << run.console;
  // Two commands with one argument take items 1 to 4, so "report" is item 5 and the two saves are
  // 6 and 7. The second save must be logged like the first and the run must close normally.
  const std::string tail = log_line(5, "report") + "\n" + log_line(6, "save") + "\n" +
                           log_line(7, "save") + "\n" + kClosing;
  // std::min keeps the start position from wrapping when the console is shorter than the tail; the
  // whole console is then compared and shown.
  EXPECT_EQ(tail,
            run.console.substr(run.console.size() - std::min(run.console.size(), tail.size())));
  EXPECT_EQ(small_scenery(), folder.read("OUT.BGL"));
  EXPECT_EQ((Files{"DEMO.DAT", "DEMO.RPT", "OUT.BGL", "SRC.BGL"}), folder.files());
}

// --- The bundled example ----------------------------------------------------

TEST(Example, DemoRunsOnTheExampleScenery) {
  TempFolder folder;
  // Uses run_program, not vek(): the maker of the example is run directly, even when the vek under
  // test runs under a launcher. It gets the folder as its argument.
  ASSERT_EQ(0, run_program(VEK_MAKE_EXAMPLE, folder.path(), {folder.path().string()}).status);
  std::ifstream commands(VEK_EXAMPLE_COMMANDS, std::ios::binary);
  folder.write("DEMO.DAT", std::string(std::istreambuf_iterator<char>(commands), {}));
  const Outcome run = vek(folder, {"DEMO"});
  EXPECT_EQ(0, run.status) << run.console;
  EXPECT_EQ(kClosing, run.console.substr(run.console.size() - kClosing.size()));
  EXPECT_EQ(0u, folder.read("DEMO.RPT").value_or("").rfind(crlf(report_opening()), 0));
  // The output must exist, but its bytes are not compared here. The absence of the patch file
  // below shows that the save was completed.
  EXPECT_TRUE(folder.read("DEMOOUT.BGL").has_value());
  EXPECT_FALSE(folder.read("vek.xxx").has_value());
}

}  // namespace
}  // namespace vek::e2e
