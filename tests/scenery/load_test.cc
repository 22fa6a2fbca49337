/*
 * Runs complete command scripts on sources built in memory and compares the report, the console
 * text and the saved file. It covers the exact inventory layout, the check of the output name at
 * loading and again at saving, sources whose lengths, offsets or end markers are broken, and sizes
 * from 50 bytes to about 60,000. None of the scripts edits an element, so a saved output has to
 * equal its source.
 */
#include <gtest/gtest.h>

#include <string>

#include "run/run.h"
#include "support/demo_run.h"
#include "support/scenery_builder.h"

namespace vek {
namespace {

// The names after input and output take lines of their own, and Ref gives the line of the name: 3
// and 5, not 2 and 4.
const std::string kCommands =
    crlf({"diagnose", "input", "SRC.BGL", "output", "OUT.BGL", "report", "save", "end"});

std::string empty_block(const char* name) {
  std::string padded = name;
  // Pads the name to the 12 columns of the report, so that the totals line up.
  padded.resize(12, ' ');
  return " -----------------\r\n Object class: " + padded + " total:  0 \r\n\r\n";
}

TEST(Load, TheReportHoldsTheInventory) {
  SceneryBuilder b;
  b.centre_east = 16384.5;
  // Halfway between two values of four decimals; the report shows it as 16000.0313.
  b.centre_north = 16000.03125;
  // Colour 37 is reported as 37 MOD 16 = 5, and 0x1F in the next record as 15.
  b.add(2, make_record(2, 7, 40, 5, 16390.25, 16380.0, 37));
  b.add(2, make_record(2, 7, 30, -2, 5000, 6000, 0x1F));
  Bytes altered = make_record(2, 7, 30, 1, 1, 1, 1);
  // Puts the altered mark 11, 5, 0 at bytes 24-26. The report then shows only **** for this
  // element, with no Checkout line, but still counts it in the totals.
  altered.replace(23, 3, Bytes("\x0b\x05\x00", 3));
  b.add(2, altered);
  // -10000.0000 needs 11 characters in a field of 10, which the report flags with a leading %. The
  // road starts at offset 35 + 40 + 30 + 30 + 2 end markers = 137, shown as .137 and as hex 89.
  b.add(4, make_record(4, 3, 24, 9, -10000.0, 16384.0));
  DemoRun r = run_demo(kCommands, {{"SRC.BGL", b.build()}});
  ASSERT_EQ(ExitStatus::kNormal, r.status) << r.console.text;
  const std::string expected =
      std::string(kBannerLine) + "\r\n\r\n    This file: DEMO.RPT\r\n"
      " Source  file: SRC.BGL\r\n Created file: OUT.BGL\r\n\r\n"
      " East  center: 16384.5000 \r\n North center: 16000.0313 \r\n\r\n\r\n" +
      empty_block("navaid") +
      " 1     R: 5  N:16390.2500 E:16380.0000 Color: 5 \r\n"
      " Checkout: 7 / 1 / 1 / 0 / .035  (23)\r\n"
      " 2     R:-2  N: 5000.0000 E: 6000.0000 Color: 15 \r\n"
      " Checkout: 7 / 1 / 1 / 0 / .075  (4B)\r\n"
      " 3   ****\r\n"
      " -----------------\r\n Object class: polygon      total:  3 \r\n\r\n" +
      empty_block("river") +
      " 1     R: 9  N:%-10000.0000 E:16384.0000\r\n"
      " Checkout: 3 / 1 / 1 / 0 / .137  (89)\r\n"
      " -----------------\r\n Object class: road         total:  1 \r\n\r\n" +
      empty_block("line") + empty_block("runway") + empty_block("mountain") +
      empty_block("gates") + empty_block("building") + std::string(69, '=') +
      "\r\n              Total: 4 \r\n"
      " Ref: 6       Instruction:report\r\n Ref: 7       Instruction:save\r\n";
  EXPECT_EQ(expected, r.file("DEMO.RPT"));
  // The console also shows Refs 1, 3 and 5, which are absent from the report, and ends its lines
  // with \n alone.
  const std::string console =
      std::string("\n") + kBannerLine + "\n\n\n"
      " Ref: 1       Instruction:diagnose\n Ref: 3       Instruction:input\n"
      " Ref: 5       Instruction:output\n"
      " Source  file: SRC.BGL\n Created file: OUT.BGL\n"
      " East  center: 16384.5000 \n North center: 16000.0313 \n"
      " # of navaid      :  0 \n # of polygon     :  3 \n # of river       :  0 \n"
      " # of road        :  1 \n # of line        :  0 \n # of runway      :  0 \n"
      " # of mountain    :  0 \n # of gates       :  0 \n # of building    :  0 \n" +
      std::string(69, '=') + "\n             Total: 4 \n"
      " Ref: 6       Instruction:report\n Ref: 7       Instruction:save\n\n" +
      kBannerLine + "\n";
  EXPECT_EQ(console, r.console.text);
  EXPECT_EQ(r.file("SRC.BGL"), r.file("OUT.BGL"));
}

TEST(Load, CheckoutLineOfAnElementAtPosition300) {
  SceneryBuilder b;
  // 34 + 265 = 299 bytes come first, and 299 = 256 + 43 is shown as 1.043 and as hex 12B.
  b.header_tail = Bytes(265, 'h');  // the navaid section starts at position 300
  b.add(1, make_record(1, 62, 28, 0, 16384, 16384));
  DemoRun r = run_demo(kCommands, {{"SRC.BGL", b.build()}});
  ASSERT_EQ(ExitStatus::kNormal, r.status);
  EXPECT_NE(std::string::npos, r.file("DEMO.RPT").find(" Checkout: 62 / 1 / 1 / 0 / 1.043  (12B)\r\n"));
  EXPECT_EQ(r.file("SRC.BGL"), r.file("OUT.BGL"));
}

TEST(Load, WithoutDiagnoseThereIsNoCheckoutLine) {
  SceneryBuilder b;
  b.add(9, make_record(9, 9, 60, 1, 16000, 17000));
  DemoRun r = run_demo(crlf({"input", "S", "output", "O", "report", "end"}), {{"S", b.build()}});
  ASSERT_EQ(ExitStatus::kNormal, r.status);
  // The dashes directly after the element line leave no place for a Checkout line.
  EXPECT_NE(std::string::npos, r.file("DEMO.RPT").find(" 1     R: 1  N:16000.0000 E:17000.0000\r\n -----"));
  EXPECT_EQ(std::string::npos, r.file("DEMO.RPT").find("Checkout"));
}

// Under 50 bytes (and a missing source) is "Bad source file request...":
// tests/e2e/report_e2e_test.cc.
TEST(Load, ASourceOfFiftyBytesLoads) {
  SceneryBuilder b;
  b.header_tail = Bytes(7, 'h');  // 34 + 7 + 9 end markers = 50 bytes
  const Bytes fifty = b.build();
  ASSERT_EQ(50u, fifty.size());
  DemoRun r = run_demo(kCommands, {{"SRC.BGL", fifty}});
  EXPECT_EQ(ExitStatus::kNormal, r.status);
  EXPECT_EQ(fifty, r.file("OUT.BGL"));
}

TEST(Load, AnOutputNamedAsTheReportOrPatchFileEndsTheRun) {
  SceneryBuilder b;
  b.header_tail = Bytes(20, 'h');
  const Bytes source = b.build();
  const struct {
    const char* output;
    const char* line;
  } cases[] = {
      {"DEMO.RPT", "Output file cannot be the same as the report file, please correct.\n"},
      {"vek.xxx", "Output file cannot be the same as the patch file, please correct.\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.output);
    // Here the forbidden name is already set when report loads the source.
    DemoRun at_load = run_demo(crlf({"input", "S", "output", c.output, "report", "save", "end"}), {{"S", source}});
    EXPECT_EQ(ExitStatus::kFault, at_load.status);
    // The message has to be the very last text on the console, with nothing printed after it.
    EXPECT_EQ(c.line, at_load.console.text.substr(at_load.console.text.size() - std::string(c.line).size()));
    // Here loading succeeds with output O and the name changes afterwards, so only a second check
    // at save can catch it. The inventory is in the report by then.
    DemoRun at_save =
        run_demo(crlf({"input", "S", "output", "O", "report", "output", c.output, "save", "end"}), {{"S", source}});
    EXPECT_EQ(ExitStatus::kFault, at_save.status);
    EXPECT_EQ(c.line, at_save.console.text.substr(at_save.console.text.size() - std::string(c.line).size()));
    EXPECT_NE(std::string::npos, at_save.file("DEMO.RPT").find("Total:"));
    EXPECT_EQ(source, at_save.file("S"));
  }
}

TEST(Load, MalformedSourcesAreFatalFaults) {
  SceneryBuilder b;
  b.add(2, make_record(2, 7, 30, 0, 1, 1, 1));
  b.add(5, make_record(5, 5, 30, 0, 1, 1, 1));
  const Bytes good = b.build();
  const size_t polygon = 34 + 1;  // after the navaid end marker
  const Bytes zero_length = with_record_length(good, polygon, 0);
  // 0x4000 + 30 = 16414 bytes, in a file of 103.
  const Bytes too_long = with_record_length(good, polygon, 0x4000 + 30);
  // 0x801E has to be read as signed, giving -32738 and not a length of 32798.
  const Bytes negative = with_record_length(good, polygon, -32738);  // 0x801E
  // After the line's record the data ends, so the scan fails while looking for a second line
  // element.
  Bytes cut = good.substr(0, good.size() - 5);  // the end markers from the line's on are gone
  Bytes offset_past_end = good;
  // Sets the low byte of the section 9 offset to 240, beyond the 103 bytes of the file; the high
  // byte is already 0, as the section started at 102.
  offset_past_end[section_offset_pos(9) - 1] = '\xF0';
  const struct {
    const char* name;
    Bytes source;
    const char* fault;
  } cases[] = {
      {"length 0", zero_length, "Bad scenery file: element 1 of type 2 (polygon) at offset 23h has length 0"},
      {"negative length", negative, "Bad scenery file: element 1 of type 2 (polygon) at offset 23h has length -32738"},
      {"past the end", too_long, "Bad scenery file: element 1 of type 2 (polygon) at offset 23h runs past the end of the file"},
      {"no end marker", cut, "Bad scenery file: element 2 of type 5 (line) at offset "},
      {"a section offset past the end", offset_past_end, "Bad scenery file: element 1 of type 9 (building) at offset "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DemoRun r = run_demo(kCommands, {{"SRC.BGL", c.source}});
    EXPECT_EQ(ExitStatus::kFault, r.status);
    EXPECT_NE(std::string::npos, r.console.text.find(c.fault)) << r.console.text;
    // The fault comes while loading, before save is reached, so no output file may appear and the
    // source keeps its bytes.
    EXPECT_FALSE(r.files.has("OUT.BGL"));
    EXPECT_EQ(c.source, r.file("SRC.BGL"));
  }
}

TEST(Load, SourcesUpTo64KiBLoad) {
  SceneryBuilder b;
  // 34 + 1200 * 50 + 9 = 60043 bytes, a total that fits 16 bits only when read as unsigned.
  for (int i = 0; i < 1200; ++i) b.add(9, make_record(9, 9, 50, i, 16000, 17000));
  const Bytes big = b.build();
  ASSERT_GT(big.size(), 60000u);
  DemoRun r = run_demo(kCommands, {{"SRC.BGL", big}});
  ASSERT_EQ(ExitStatus::kNormal, r.status) << r.console.text.substr(r.console.text.size() - 200);
  EXPECT_EQ(big, r.file("OUT.BGL"));
  EXPECT_NE(std::string::npos, r.console.text.find(" # of building    :  1200 \n"));
}

}  // namespace
}  // namespace vek
