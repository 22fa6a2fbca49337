// The real vek binary's --diff on real files: the lines for the small pair
// of sceneries, written out by hand; their JSON read by Python's json
// module; the exit statuses of same, different and trouble.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "diff/diff_fixture.h"
#include "diff/json_checks.h"
#include "e2e/run_binary.h"
#include "support/scenery_builder.h"

namespace vek {
namespace {
using e2e::Outcome;
using e2e::TempFolder;

// The binary runs in the folder, so the tests can give bare file names and compare messages word
// for word.
Outcome vek(const TempFolder& folder, const std::vector<std::string>& arguments) {
  return e2e::run_vek(VEK_BINARY, folder.path(), arguments);
}

TEST(DiffBinary, EveryKindOfDifferenceInTheOrderOfTheFile) {
  TempFolder folder;
  folder.write("BEFORE.BGL", before_scenery());
  folder.write("AFTER.BGL", after_scenery());
  const Outcome o = vek(folder, {"--diff", "BEFORE.BGL", "AFTER.BGL"});
  EXPECT_EQ(1, o.status);
  EXPECT_EQ("", o.errors);
  // The offsets follow from the record lengths, with one byte closing each section. Losing polygon
  // 3 takes 40 bytes, the lines grow from 113 to 179 and the buildings from 40 to 84, so 336 - 40
  // + 66 + 44 = 406. The three bytes behind the last section are not in that total and have a line
  // of their own. Byte numbers within a record count from 1. Polygon 2 keeps its colour name while
  // its raw byte goes from 5 to 21, so the raw values are printed as well.
  EXPECT_EQ(
      "header: total length 336 -> 406; river section offset 176 -> 136; road section offset "
      "177 -> 137; line section offset 178 -> 138; runway section offset 292 -> 318; mountain "
      "section offset 293 -> 319; gates section offset 294 -> 320; building section offset "
      "295 -> 321; centre north 16390.2500 -> 16391.0000; byte 3 changed\n"
      "polygon 1: day colour 4 (Orange) -> 2 (Dark blue); bytes 31-34 changed\n"
      "polygon 2: range 20 -> 300; north 16390.0000 -> 16392.5000; day colour 5 (Light Grey) "
      "-> 5 (Light Grey) (raw 5 -> 21)\n"
      "polygon 3: only in BEFORE.BGL: 3     R: 30  N:16390.0000 E:16380.0000 Color: 1 \n"
      "line 1: length 41 -> 70; altered mark added; colour instruction removed; colour program "
      "added; day colour 4 (Orange) -> 2 (Dark blue); dusk colour 6 (Royal blue) added; night "
      "colour 0 (Black) added; byte 70 changed\n"
      "line 2: length 36 -> 68; altered mark added; colour instruction removed; colour program "
      "added; dusk colour 13 (Gold) added; night colour 8 (Khaki) added; dotted-line "
      "instructions added; dot counts 7 added; bytes 26, 31, 36 removed\n"
      "line 3: length 36 -> 41; points (0, 0) (10, 10) -> (0, 0) (10, 12) (20, 20); byte 41 "
      "added\n"
      "building 1: length 40 -> 44; east 16381.0000 -> 16381.5000; bytes 41-44 added\n"
      "building 2: new: 2     R: 2  N:16393.5000 E:16382.2500\n"
      "outside the sections: 0 bytes -> 3 bytes\n"
      "summary: polygon: 2 changed, 1 only in BEFORE.BGL; line: 3 changed; building: 1 changed, "
      "1 new; header changed; outside the sections changed\n",
      o.console);

  // The other way round.
  const Outcome back = vek(folder, {"--diff", "AFTER.BGL", "BEFORE.BGL"});
  EXPECT_EQ(1, back.status);
  // With the files swapped, what was added is now removed, and the building that was new is only
  // in the first file, which is now AFTER.BGL.
  EXPECT_NE(
      std::string::npos,
      back.console.find(
          "\nbuilding 1: length 44 -> 40; east 16381.5000 -> 16381.0000; bytes 41-44 removed\n"
          "building 2: only in AFTER.BGL: 2     R: 2 "));
  EXPECT_NE(std::string::npos, back.console.find("\npolygon 3: new: 3 "));
}

TEST(DiffBinary, TheJsonOfThePairFieldByField) {
  TempFolder folder;
  folder.write("BEFORE.BGL", before_scenery());
  folder.write("AFTER.BGL", after_scenery());
  // Here --json stands before the file names, and in the test of equal files behind them; both
  // places must work.
  const Outcome o = vek(folder, {"--diff", "--json", "BEFORE.BGL", "AFTER.BGL"});
  EXPECT_EQ(1, o.status);
  EXPECT_EQ("", o.errors);
  // The checking script prints this line only when it finds nothing wrong; otherwise the
  // comparison shows its complaints and its status.
  EXPECT_EQ("diff: every field checked\n", run_json_checks(folder, "diff", o.console));
}

TEST(DiffBinary, TheSameFilesInOneLine) {
  TempFolder folder;
  folder.write("A.BGL", before_scenery());
  folder.write("B.BGL", before_scenery());
  const Outcome o = vek(folder, {"--diff", "A.BGL", "B.BGL"});
  EXPECT_EQ(0, o.status);
  EXPECT_EQ("A.BGL and B.BGL are the same\n", o.console);
  EXPECT_EQ("", o.errors);

  // The same name given twice is a valid comparison, and equal files still produce a JSON
  // document.
  const Outcome json = vek(folder, {"--diff", "A.BGL", "A.BGL", "--json"});
  EXPECT_EQ(0, json.status);
  EXPECT_EQ("same: every field checked\n", run_json_checks(folder, "same", json.console));
}

TEST(DiffBinary, TroubleIsStatusTwoWithNothingOnStandardOutput) {
  const Bytes good = before_scenery();
  Bytes damaged = good;
  // put_u16 counts from 1: 295 + 1 is the first byte of the record and one more is its length. A
  // length of 400 from offset 295 would end at 695, in a file of 336 bytes.
  put_u16(damaged, 295 + 1 + 1, 400);  // building 1 at offset 127h runs past the end
  TempFolder folder;
  folder.write("GOOD.BGL", good);
  folder.write("BAD.BGL", damaged);
  folder.write("SHORT.BGL", Bytes(33, 'x'));
  std::filesystem::create_directory(folder / "DIR");
  // The usage follows only a wrong command line, not a file that is missing or damaged.
  const std::string usage =
      "Usage: vek --diff BEFORE AFTER [--json]\nTry 'vek --help' for more information.\n";
  // BAD.BGL is given in both places, since the message must name the damaged file and not just the
  // first or second one. A, B and C do not exist, yet the complaint is about their number:
  // arguments are checked before files are read.
  const struct {
    std::vector<std::string> arguments;
    std::string errors;
  } cases[] = {
      {{"--diff", "GOOD.BGL", "BAD.BGL"},
       "Bad scenery file: element 1 of type 9 (building) at offset 127h runs past the end of the "
       "file in BAD.BGL\n"},
      {{"--diff", "BAD.BGL", "GOOD.BGL"},
       "Bad scenery file: element 1 of type 9 (building) at offset 127h runs past the end of the "
       "file in BAD.BGL\n"},
      {{"--diff", "SHORT.BGL", "GOOD.BGL"}, "Bad source file request... in SHORT.BGL\n"},
      {{"--diff", "GOOD.BGL", "NONE.BGL"}, "vek --diff: cannot read NONE.BGL: File not found\n"},
      {{"--diff", "DIR", "GOOD.BGL"},
       "vek --diff: cannot read DIR: not a file (a folder, a pipe or a device)\n"},
      {{"--diff", "GOOD.BGL"}, "vek --diff: two scenery files to compare, not 1\n" + usage},
      {{"--diff", "A", "B", "C"}, "vek --diff: two scenery files to compare, not 3\n" + usage},
      {{"--diff", "GOOD.BGL", "GOOD.BGL", "--json", "--json"},
       "vek --diff: --json is given twice\n" + usage},
      {{"--diff", "GOOD.BGL", "GOOD.BGL", "-j"}, "vek --diff: unknown option -j\n" + usage},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments[1]);
    const Outcome o = vek(folder, c.arguments);
    // A damaged file is 2 here, although --list gives 1 for it, because 1 already means that the
    // files differ.
    EXPECT_EQ(2, o.status);
    EXPECT_EQ(c.errors, o.errors);
    EXPECT_EQ("", o.console);
  }
}

// A byte that ends a line's points sooner: the record keeps its length, and
// the byte is named where it is, both ways round.
TEST(DiffBinary, AChangedByteInARecordOfTheSameLengthIsNamedWhereItIs) {
  const Bytes line = make_line({{0, 0}, {10, 10}, {20, 20}, {30, 30}}, 4);
  // Points take five bytes each and start at index 25, so the fourth starts at 25 + 3 * 5 = 40. If
  // the layout from make_line moved, the flip below would hit some other byte; the assertion stops
  // the test first.
  ASSERT_EQ('A', line[40]);
  Bytes flipped = line;
  flipped[40] = 'C';
  SceneryBuilder before, after;
  before.add(5, line);
  after.add(5, flipped);
  TempFolder folder;
  folder.write("A.BGL", before.build());
  folder.write("B.BGL", after.build());
  // Index 40 is byte 41 in the output. No header line is expected, as equal lengths leave the
  // offsets alone.
  EXPECT_EQ(
      "line 1: points (0, 0) (10, 10) (20, 20) (30, 30) -> (0, 0) (10, 10) (20, 20); byte 41 "
      "changed\nsummary: line: 1 changed\n",
      vek(folder, {"--diff", "A.BGL", "B.BGL"}).console);
  EXPECT_EQ(
      "line 1: points (0, 0) (10, 10) (20, 20) -> (0, 0) (10, 10) (20, 20) (30, 30); byte 41 "
      "changed\nsummary: line: 1 changed\n",
      vek(folder, {"--diff", "B.BGL", "A.BGL"}).console);
}

// A run writes OUT.BGL from BEFORE.BGL with the command items `items`.
Bytes output_of_run(const std::string& items) {
  // Each run has a folder of its own, so the outputs can all be called OUT.BGL; the bytes are
  // handed back for the caller to store under another name.
  TempFolder folder;
  folder.write("S.BGL", before_scenery());
  // The items must each end with CR LF, because "save" is joined on directly behind them.
  folder.write("DEMO.DAT", "input\r\nS.BGL\r\noutput\r\nOUT.BGL\r\nreport\r\n" + items +
                               "save\r\nend\r\n");
  EXPECT_EQ(0, vek(folder, {"DEMO"}).status);
  // A run that wrote no output gives an empty file, which makes the caller's comparison fail.
  return folder.read("OUT.BGL").value_or("");
}

TEST(DiffBinary, TwoRunsThatDifferInAStationsFrequencyOrMessage) {
  TempFolder folder;
  folder.write("A.BGL", output_of_run("freq\r\n118.30\r\ncom\r\n"));
  folder.write("B.BGL", output_of_run("freq\r\n121.50\r\ncom\r\n"));
  folder.write("C.BGL", output_of_run("freq\r\n121.50\r\nmsg1\r\nTOWER\r\ncom\r\n"));
  // 109.5 is stored with 5 as its low byte and so is read back as 109.05 in the lines below.
  folder.write("D.BGL", output_of_run("id\r\nVEK\r\nfreq\r\n109.5\r\natis\r\n"));
  // A com station without messages has 28 + 17 = 45 bytes, which moves the polygons from 55 to
  // 100. "TOWER" adds 5 to the record, the block, the total and each later offset. Three blanks
  // are stored but two are shown, as the last one is left out of the messages. The atis station
  // has 28 + 31 = 59 bytes, 14 more than the com station.
  const struct {
    const char* before;
    const char* after;
    std::string lines;
  } cases[] = {
      {"A.BGL", "B.BGL",
       "navaid 2: frequency 118.30 -> 121.50\n"
       "summary: navaid: 1 changed\n"},
      // Five bytes more in the message: the bytes behind it are not changed.
      {"B.BGL", "C.BGL",
       "header: total length 381 -> 386; polygon section offset 100 -> 105; river section offset "
       "221 -> 226; road section offset 222 -> 227; line section offset 223 -> 228; runway "
       "section offset 337 -> 342; mountain section offset 338 -> 343; gates section offset 339 "
       "-> 344; building section offset 340 -> 345\n"
       "navaid 2: length 45 -> 50; messages \"  \" -> \"TOWER  \"; radio block length 17 -> 22\n"
       "summary: navaid: 1 changed; header changed\n"},
      {"A.BGL", "D.BGL",
       "header: total length 381 -> 395; polygon section offset 100 -> 114; river section offset "
       "221 -> 235; road section offset 222 -> 236; line section offset 223 -> 237; runway "
       "section offset 337 -> 351; mountain section offset 338 -> 352; gates section offset 339 "
       "-> 353; building section offset 340 -> 354\n"
       "navaid 2: length 45 -> 59; station com station -> atis station; frequency 118.30 -> "
       "109.05; message 1 \"\" added; identifier \"VEK\" added; message 2 \"\" added; "
       "message 3 \"\" added; messages \"  \" removed; radio block length 17 -> 31; radio block "
       "changed\n"
       "summary: navaid: 1 changed; header changed\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.after);
    const Outcome o = vek(folder, {"--diff", c.before, c.after});
    EXPECT_EQ(1, o.status);
    EXPECT_EQ(c.lines, o.console);
  }

  const Outcome list = vek(folder, {"--list", "B.BGL"});
  EXPECT_NE(std::string::npos,
            list.console.find("\n 2   ****\n      = com station: frequency 121.50; rwyne 0; rwyse 0; "
                              "rwysw 0; rwynw 0; messages \"  \"\n"))
      << list.console;
  // The raw pair is in stored order: 80 is 0x50 and 33 is 0x21, for 121.50.
  const Outcome json = vek(folder, {"--list", "B.BGL", "--json"});
  EXPECT_NE(std::string::npos,
            json.console.find("\"station\": {\"station\": \"com\", \"frequency\": \"121.50\", "
                              "\"frequency_raw\": [80, 33], \"rwyne\": 0, \"rwyse\": 0, "
                              "\"rwysw\": 0, \"rwynw\": 0, \"messages\": \"  \"}}"))
      << json.console;
  // The JSON keeps both raw pairs beside the text; 48 and 24 are 0x30 and 0x18, for 118.30.
  const Outcome diff_json = vek(folder, {"--diff", "A.BGL", "B.BGL", "--json"});
  EXPECT_NE(std::string::npos,
            diff_json.console.find("{\"field\": \"frequency\", \"before\": \"118.30\", "
                                   "\"before_text\": \"118.30\", \"before_raw\": [48, 24], "
                                   "\"after\": \"121.50\", \"after_text\": \"121.50\", "
                                   "\"after_raw\": [80, 33]}"))
      << diff_json.console;
}

// A quoted message that runs over a line break holds the break: the diff
// and the list still name the station in one line.
TEST(DiffBinary, AMessageWithALineBreakStaysOnOneLine) {
  TempFolder folder;
  folder.write("B.BGL", output_of_run("freq\r\n121.50\r\ncom\r\n"));
  folder.write("C.BGL", output_of_run("freq\r\n121.50\r\nmsg1\r\n\"TO\r\nWER\"\r\ncom\r\n"));
  const Outcome diff = vek(folder, {"--diff", "B.BGL", "C.BGL"});
  EXPECT_EQ(1, diff.status);
  // The message is 7 bytes with its CR and LF, so the record grows from 45 to 52. The escapes \x0d
  // and \x0a belong to the printed text only and do not count in the lengths.
  EXPECT_EQ(
      "header: total length 381 -> 388; polygon section offset 100 -> 107; river section offset "
      "221 -> 228; road section offset 222 -> 229; line section offset 223 -> 230; runway "
      "section offset 337 -> 344; mountain section offset 338 -> 345; gates section offset 339 "
      "-> 346; building section offset 340 -> 347\n"
      "navaid 2: length 45 -> 52; messages \"  \" -> \"TO\\x0d\\x0aWER  \"; radio block length "
      "17 -> 24\n"
      "summary: navaid: 1 changed; header changed\n",
      diff.console);
  // The row of dashes in the expected text must follow at once, which shows that the station took
  // up one line.
  const Outcome list = vek(folder, {"--list", "C.BGL"});
  EXPECT_NE(std::string::npos,
            list.console.find("\n 2   ****\n      = com station: frequency 121.50; rwyne 0; rwyse 0; "
                              "rwysw 0; rwynw 0; messages \"TO\\x0d\\x0aWER  \"\n -----------------\n"))
      << list.console;
}

// The README shows what the example's run changed: the lines of --diff,
// each indented by four blanks.
TEST(DiffBinary, TheReadmeShowsTheDiffOfTheExamplesRun) {
  TempFolder folder;
  // The example is made afresh, so the README is held to what the programs do now. A failure here
  // ends the test, as the later steps need the files.
  ASSERT_EQ(0, e2e::run_program(VEK_MAKE_EXAMPLE, folder.path(), {folder.path().string()}).status);
  // Binary mode keeps the line ends of the command file as they are.
  std::ifstream commands(VEK_EXAMPLE_COMMANDS, std::ios::binary);
  folder.write("DEMO.DAT", std::string(std::istreambuf_iterator<char>(commands), {}));
  ASSERT_EQ(0, vek(folder, {"DEMO"}).status);
  const Outcome o = vek(folder, {"--diff", "EXAMPLE.BGL", "DEMOOUT.BGL"});
  EXPECT_EQ(1, o.status);
  std::string indented;
  for (size_t start = 0; start < o.console.size();) {
    const size_t end = o.console.find('\n', start);
    // The piece runs from start up to and including the line break, so each line keeps its own.
    indented += "    " + o.console.substr(start, end + 1 - start);
    start = end + 1;
  }
  std::ifstream readme(VEK_README, std::ios::binary);
  const std::string text(std::istreambuf_iterator<char>(readme), {});
  // The indented text already ends in a line break, so the one added here asks for a blank line
  // behind it, as the two in front do before it. An extra line in the README at either end of the
  // block would fail. The text is printed on failure, ready to be copied in.
  EXPECT_NE(std::string::npos, text.find("\n\n" + indented + "\n")) << indented;
}

}  // namespace
}  // namespace vek
