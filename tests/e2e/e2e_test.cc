// The real vek binary on real files: console, report file, output scenery,
// the files left behind and the exit status, compared byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <random>
#include <string>
#include <vector>

#include "common/bytes.h"
#include "e2e/run_binary.h"
#include "scenery/encodings.h"
#include "scenery/scenery_format.h"
#include "support/scenery_builder.h"

namespace vek::e2e {
namespace {
namespace fs = std::filesystem;
using Files = std::set<std::string>;

// Each run opens with the banner between a blank line and two more, which is kStartUp, and a run
// that reaches its end closes with kClosing. A run that stops on a fault has no closing text, so
// tests tell the two apart by what stands last on the console. The same banner is also line one of
// the report file.
const std::string kBanner = " VEK version 01 - batch editor for scenery files";
const std::string kStartUp = "\n" + kBanner + "\n\n\n";
const std::string kClosing = "\n" + kBanner + "\n";
// The round brackets matter: they ask for 69 copies of the character. With braces the two values
// would be taken as a list of characters and give a string of length two.
const std::string kRule(69, '=');
// Indexed by the element type, which runs from 1 to 9. The empty entry at 0 keeps the type usable
// as an index without subtracting one.
const char* const kClassNames[] = {"",       "navaid", "polygon", "river",   "road",
                                   "line",   "runway", "mountain", "gates", "building"};

// True when the vek under test is a Windows program (run under Wine).
bool windows() { return vek_under_test(VEK_BINARY).windows(); }

Outcome vek(const TempFolder& folder, const std::vector<std::string>& arguments,
            const std::map<std::string, std::optional<std::string>>& environment = {}) {
  return run_vek(VEK_BINARY, folder.path(), arguments, environment);
}

// Lines joined with CR LF, each line ended.
std::string crlf(const std::vector<std::string>& lines) {
  // The last line gets its CR LF too, so comparing a whole report with this text also checks that
  // the file ends in a line end. No lines at all give an empty string.
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// --- The texts the program writes, from the rules of its output ---------

// A blank or the minus sign, the digits, one blank.
std::string padded(long n) {
  // The sign takes the place of the leading blank, so 5 becomes " 5 " and -3 becomes "-3 ". Both
  // have the same width, and the trailing blank explains the double blanks in texts such as "R:-3
  // N:".
  std::string text(1, n < 0 ? '-' : ' ');
  text += std::to_string(n < 0 ? -n : n);
  text += ' ';
  return text;
}

// "#####.####": four decimals, a tie away from zero, right-aligned in ten
// characters, or "%" and the value when it does not fit. Exact for the
// multiples of 1/65536 that coordinate codes hold.
std::string four_decimals(double value) {
  // Rounding is done on the absolute value in units of 1/10000, so ties go away from zero on both
  // sides: 0.03125 gives 312.5, plus 0.5 is 313, printed as 0.0313. Formatting the double with
  // "%.4f" could round that tie to the even digit, 0.0312.
  const long long units = static_cast<long long>(std::floor(std::fabs(value) * 10000.0 + 0.5));
  char digits[40];
  // The sign is written separately because the whole part of a value such as -0.0313 is 0 and
  // would lose it. A negative value that rounds to zero units gets no sign.
  std::snprintf(digits, sizeof digits, "%s%lld.%04lld", value < 0 && units != 0 ? "-" : "",
                units / 10000, units % 10000);
  const std::string text = digits;
  // 49151.5 becomes "49151.5000", which is just ten characters and fits. -10000.5 becomes
  // "-10000.5000", eleven characters, so it comes out unpadded as "%-10000.5000".
  return text.size() <= 10 ? std::string(10 - text.size(), ' ') + text : "%" + text;
}

// The page.byte form of a 1-based position, as a padded single.
std::string padded_page_byte(long position) {
  // Position 43 has offset 42, which is page 0 and byte 42, so the value is 0.042. Position 300
  // has offset 299, page 1 and byte 43, so the value is 1.043. The byte is divided by 1000, not
  // 256, so its decimal digits can be read directly after the point.
  const long o = position - 1;
  const float value = static_cast<float>(o / 256) + static_cast<float>(o % 256) / 1000.0f;
  char text[40];
  // Seven significant digits hide the rounding error of the float, so 0.042 does not show as a
  // longer fraction.
  std::snprintf(text, sizeof text, "%.7g", static_cast<double>(value));
  std::string s = text;
  // The zero before the point is dropped, so 0.042 becomes ".042". Offset 0 prints as "0" without
  // a point and stays as it is.
  if (s.rfind("0.", 0) == 0) s.erase(0, 1);
  return " " + s + " ";
}

std::string hex(long value) {
  char text[20];
  std::snprintf(text, sizeof text, "%lX", value);
  return text;
}

// The type must be a valid index of kClassNames, and a name may have at most 12 characters, since
// the pad length is an unsigned subtraction. The longest names have eight.
std::string class_name(int type) {
  std::string name = kClassNames[type];
  return name + std::string(12 - name.size(), ' ');
}

// A coordinate is a signed 32-bit code in steps of 1/65536 around 16384. Code 0 is 16384.0, and
// the range runs from -16384 up to just below 49152. A double holds each of these values exactly,
// so no error enters before four_decimals rounds.
double decoded(const std::string& file, long pos) {
  return get_s32(file, pos) / 65536.0 + 16384.0;
}

// A command with its argument items, as the command file holds it.
struct Command {
  std::string word;
  std::vector<std::string> arguments;
  // False makes log_line write the label "Comment:" in place of "Instruction:".
  bool recognised = true;
};

// The closing word is a separate parameter and not one of the commands, because the program writes
// no log line for it. log_lines can then be given the same list that went into the file.
std::string command_file(const std::vector<Command>& commands, const std::string& end = "end") {
  std::string text;
  for (const Command& c : commands) {
    text += c.word + "\r\n";
    for (const std::string& a : c.arguments) text += a + "\r\n";
  }
  return text + end + "\r\n";
}

// " Ref:", the item of the command's last argument, a zone tab, the label
// and the command as typed. `item` is the number before the label.
std::string log_line(long item, const std::string& word, bool recognised = true) {
  std::string line = " Ref:" + padded(item);
  // The label starts at the next multiple of 14 columns. " Ref: 2 " has 8 characters and gets 6
  // blanks. A prefix that is already a multiple of 14 long would get a full 14, so at least one
  // blank is there in each case.
  line += std::string(14 - line.size() % 14, ' ');
  return line + (recognised ? "Instruction:" : "Comment:") + word;
}

// The log lines of `commands`, the first of them at item `first`.
std::vector<std::string> log_lines(const std::vector<Command>& commands, long first = 1) {
  std::vector<std::string> lines;
  // The count starts one before the first item, as each command then adds one for its word and one
  // for each argument. With input and SRC.BGL, output and OUT.BGL, then diagnose, the numbers are
  // 2, 4 and 5.
  long item = first - 1;
  for (const Command& c : commands) {
    item += 1 + static_cast<long>(c.arguments.size());
    lines.push_back(log_line(item, c.word, c.recognised));
  }
  return lines;
}

// Where the elements of a built scenery start: a position per element,
// by type, found from the layout the builder writes.
std::array<std::vector<long>, 10> element_starts(const SceneryBuilder& b) {
  std::array<std::vector<long>, 10> starts;
  // Positions count from 1. There are 34 fixed header bytes and a tail of free length, and the
  // extra one steps to the first byte after them. The order of types here must match the order in
  // which the builder writes the sections.
  long pos = 34 + static_cast<long>(b.header_tail.size()) + 1;
  for (int type = 1; type <= kTypeCount; ++type) {
    for (const Bytes& r : b.sections[static_cast<size_t>(type)]) {
      starts[static_cast<size_t>(type)].push_back(pos);
      pos += static_cast<long>(r.size());
    }
    // An empty section has its marker too, so it still moves what follows. In small_scenery the
    // navaid marker is at 35 and the polygon at 36 to 75. Its marker is at 76, six more markers
    // follow for the empty sections, and the building starts at 83.
    ++pos;  // the end marker
  }
  return starts;
}

// Both members describe the same inventory as it appears in two places. The console part is one
// text with line feeds, while the report part is a list of lines so that a test can put other
// lines around it and let crlf end them.
struct Expected {
  std::string console;  // from the " Source  file:" line to the total
  std::vector<std::string> report;  // from the " Source  file:" line to the total
};

// What "report" writes for `b` built into `file`.
Expected expected_inventory(const SceneryBuilder& b, const std::string& file,
                            const std::string& input, const std::string& output,
                            bool diagnose) {
  Expected e;
  // The two centre codes are read back from the built file at positions 27 and 31, not from the
  // builder's doubles, so the expected text shows what the file really holds.
  const std::string east = four_decimals(decoded(file, 27));
  const std::string north = four_decimals(decoded(file, 31));
  // The blank before the line end belongs to the output. The report carries the same values but
  // separates them with empty lines that the console does not have.
  e.console = " Source  file: " + input + "\n Created file: " + output + "\n East  center: " +
              east + " \n North center: " + north + " \n";
  e.report = {" Source  file: " + input, " Created file: " + output, "",
              " East  center: " + east + " ", " North center: " + north + " ", "", ""};
  const auto starts = element_starts(b);
  long total = 0;
  for (int type = 1; type <= kTypeCount; ++type) {
    const RecordFields& layout = kRecordFields[static_cast<size_t>(type)];
    const auto& positions = starts[static_cast<size_t>(type)];
    for (size_t i = 0; i < positions.size(); ++i) {
      const long pos = positions[i];
      // The window is cut from the whole file and not from the record. A generated record can be
      // as short as 3 bytes, and its window then takes in the bytes of whatever follows it, which
      // the expected line must show as well.
      const std::string window = bytes_at(file, pos, layout.window);
      std::string line = padded(static_cast<long>(i + 1)) + "  ";
      // These are bytes 24 to 26 counted from 1. The explicit length is needed because the pattern
      // ends in a zero byte, where a plain C string would stop after two. A marked element shows
      // stars in place of its values and has no "Checkout:" line even with diagnose, but it keeps
      // its number and is counted in the total.
      if (window.substr(23, 3) == std::string("\x0b\x05\x00", 3)) {
        e.report.push_back(line + "****");
        continue;
      }
      line += "  R:" + padded(get_s16(window, 8));
      line += " N:" + four_decimals(decoded(window, layout.north_pos));
      line += " E:" + four_decimals(decoded(window, layout.east_pos));
      // A colour position of 0 means that this type has no colour, and the field is left out.
      // Otherwise the low four bits are shown: the polygon with colour byte 37 prints 5.
      if (layout.colour_pos > 0) line += " Color:" + padded(byte_at(window, layout.colour_pos) % 16);
      e.report.push_back(line);
      if (diagnose) {
        // After three bytes of the record and a fixed 0 comes the place of the element, twice: as
        // page.byte and as the offset from 0 in hex. An element at position 43 gives " .042 " and
        // "(2A)".
        e.report.push_back(" Checkout:" + padded(byte_at(window, 1)) + "/" +
                           padded(byte_at(window, 10)) + "/" + padded(byte_at(window, 24)) +
                           "/" + padded(0) + "/" + padded_page_byte(pos) + " (" +
                           hex(pos - 1) + ")");
      }
    }
    const long count = static_cast<long>(positions.size());
    total += count;
    e.console += " # of " + class_name(type) + ": " + padded(count) + "\n";
    // The heading of a class follows its elements, because its line holds the total. When reading
    // a report, the numbered lines therefore belong to the class named below them, not to the one
    // above.
    e.report.push_back(" -----------------");
    e.report.push_back(" Object class: " + class_name(type) + " total: " + padded(count));
    e.report.push_back("");
  }
  e.console += kRule + "\n             Total:" + padded(total) + "\n";
  e.report.push_back(kRule);
  // The word "Total:" stands one blank further to the right here than on the console, so the two
  // lines can't share one text.
  e.report.push_back("              Total:" + padded(total));
  return e;
}

// These three lines are in the report file before the source is loaded. A run that fails on its
// source can therefore leave a report with nothing else in it, which several tests below compare
// exactly.
std::vector<std::string> report_opening(const std::string& report_name = "DEMO.RPT") {
  return {kBanner, "", "    This file: " + report_name};
}

// A small scenery every run can load: one polygon, one building.
Bytes small_scenery() {
  SceneryBuilder b;
  // With no header tail and no navaid, this record starts at position 36, and its length field at
  // 37. A test below damages the length at that place, so another record in front of it, or a
  // header tail, would break that test.
  b.add(kPolygon, make_record(kPolygon, 4, 40, 5, 16390.25, 16380.0, 37));
  b.add(9, make_record(9, 9, 40, 1, 16000, 17000));
  return b.build();
}

// --- A successful run, spelled out ---------------------------------------

TEST(Run, ReportAndSaveWriteTheirLinesAndCopyTheSource) {
  SceneryBuilder b;
  b.centre_east = 16384.5;
  b.centre_north = 16383.0;
  b.header_tail = "ABCDEFG";
  // These bytes appear in no line of the console or report. They show that save carries over
  // header bytes that the inventory does not print.
  b.header_unread = Bytes("\x01\x02\x03\x04\x05\x06", 6);
  b.add(kPolygon, make_record(kPolygon, 4, 40, 5, 16390.25, 16380.0, 37));
  Bytes river = make_record(kRiver, 6, 30, 7, 16390.0, 16380.0, 2);
  // The mark replaces three bytes inside the record and leaves its length of 30 alone, so the
  // elements after it keep their places.
  river.replace(23, 3, Bytes("\x0b\x05\x00", 3));
  b.add(kRiver, river);
  Bytes line = make_line({{0, 0}, {30, 40}}, 4);
  // One thirty-second is 0.03125, a tie at the fourth decimal. The expected 16384.0313 and -0.0313
  // check that it goes away from zero above and below.
  line.replace(11, 4, encode_coordinate(16384.0 + 1.0 / 32));
  line.replace(19, 4, encode_coordinate(-1.0 / 32));
  b.add(kLine, line);
  b.add(6, make_record(6, 7, 60, -3, 16400.0, 16300.5));
  // One coordinate needs eleven characters and must show the "%", while the other fills the ten
  // characters exactly. The number 1000 checks that the "R:" field grows with its value and is not
  // cut.
  b.add(9, make_record(9, 9, 40, 1000, -10000.5, 49151.5));
  const Bytes source = b.build();

  TempFolder folder;
  folder.write("SRC.BGL", source);
  folder.write("DEMO.DAT",
               "input\r\nSRC.BGL\r\noutput\r\nOUT.BGL\r\ndiagnose\r\nhello world\r\n"
               "REPORT\r\nsave\r\nend\r\n");
  const Outcome run = vek(folder, {"DEMO"});

  // The texts are written out here and not taken from expected_inventory. A wrong rule in that
  // helper would thus show as a difference between this test and the round trip.
  const std::string names[] = {"navaid      ", "polygon     ", "river       ",
                               "road        ", "line        ", "runway      ",
                               "mountain    ", "gates       ", "building    "};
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
  for (int i = 0; i < 9; ++i) console += " # of " + names[i] + ":  " + std::to_string(counts[i]) + " \n";
  // The log line of a command comes after the command has done its work, so the inventory stands
  // before " Ref: 7". A command that fails has no log line at all, which the tests of early ends
  // depend on.
  console +=
      "=====================================================================\n"
      "             Total: 5 \n"
      " Ref: 7       Instruction:REPORT\n"
      " Ref: 8       Instruction:save\n"
      "\n"
      " VEK version 01 - batch editor for scenery files\n";
  EXPECT_EQ(console, run.console);
  EXPECT_EQ(0, run.status);

  // The report takes log lines from "report" onwards: items 2 to 6 are on the console alone, and
  // so is the closing banner. The places can be checked by hand. The polygon is at offset 42, its
  // 40 bytes and marker put the river at 83, and the river's 30 bytes and two markers put the line
  // at 115, which is 73 in hex.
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
  // Comparing the full set of files shows that the temporary vek.xxx is gone after a normal run,
  // not merely that the wanted files exist.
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
  // All 32 bits are random, so the values cover the full range of a code, negative ones included.
  // Dividing by 65536 is exact in a double, so encoding gives back the same code.
  auto code_value = [&] { return static_cast<int32_t>(random()) / 65536.0 + 16384.0; };
  b.centre_east = code_value();
  b.centre_north = code_value();
  b.header_unread = random_bytes(random, 6);
  b.header_tail = random_bytes(random, random() % 3 == 0 ? 0 : random() % 60);
  const long lengths[] = {3, 4, 9, 10, 24, 26, 28, 40, 57, 58, 60, 100, 300};
  for (int type = 1; type <= kTypeCount; ++type) {
    const int count = random() % 4 == 0 ? 0 : static_cast<int>(random() % 7);
    for (int i = 0; i < count; ++i) {
      const long length = lengths[random() % std::size(lengths)];
      Bytes r = random_bytes(random, static_cast<size_t>(length));
      // The first byte is drawn again while it equals the end marker. A record that began with
      // that byte would be read as the end of its section, and the rest of the file would be taken
      // apart wrongly.
      do r[0] = static_cast<char>(random() & 0xFF);
      while (r[0] == static_cast<char>(kEndMarker));
      // This must come after the random fill, which has also put noise into the length field. The
      // smallest length, 3, leaves a record of its first byte and the two length bytes.
      put_u16(r, kLengthPos, length);
      // The mark covers bytes 24 to 26, so 26 is the shortest record that can hold it. In a
      // shorter one, replace would throw or make the string longer than the length just stored.
      if (length >= 26 && random() % 5 == 0) r.replace(23, 3, Bytes("\x0b\x05\x00", 3));
      b.add(type, r);
    }
  }
  return b;
}

TEST(RoundTrip, ReportThenSaveRewritesEveryGeneratedSourceExactly) {
  // The fixed seed gives the same 24 sources on each run, so the round number in a failure is
  // enough to repeat it.
  std::mt19937 random(20240601);
  for (int round = 0; round < 24; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const SceneryBuilder b = random_scenery(random);
    const Bytes source = b.build();
    // The two switches have different periods, so all four pairs occur within the first five
    // rounds: round 0 has diagnose alone, 1 has folders alone, 3 has both and 4 has neither.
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
      // An output that already exists has to be replaced in full by save. The final comparison
      // would show any of this text left in it.
      folder.write("out/OUT.BGL", "an old output");
      input = "IN\\SRC.BGL";
      output = "out\\OUT.BGL";
    } else {
      folder.write("SRC.BGL", source);
    }
    // Output is named before input here, while most other tests do it the other way round, so this
    // also checks that the order of the two commands is free.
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
    // The item numbers go on across the inventory. In round 0 the commands before "report" take
    // five items, so "report" is item 6 and "save" is item 7. The same two lines then go into both
    // the console and the report.
    long item = 0;
    for (const Command& c : before) item += 1 + static_cast<long>(c.arguments.size());
    const std::vector<std::string> after_lines = log_lines(after, item + 1);
    for (const std::string& line : after_lines) console += line + "\n";
    console += kClosing;
    EXPECT_EQ(console, run.console);
    EXPECT_EQ(0, run.status);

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
  // 700 records of 90 bytes, 34 header bytes and nine end markers make 63043 bytes. That is still
  // below 65536 but far above 32767, so a place in this file that is held in 16 bits would turn
  // negative if read as signed.
  for (int i = 0; i < 700; ++i) b.add(1 + i % 9, make_record(1 + i % 9, 3, 90, i, 16384.0 + i, 16384.0 - i));
  const Bytes source = b.build();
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
  const std::string tail = log_line(5, "report") + "\n" + log_line(6, "save") + "\n" +
                           log_line(7, "save") + "\n" + kClosing;
  // The min keeps the start of the substring from going below zero. If the console is shorter than
  // the tail, the whole console is compared and the test fails with a readable difference instead
  // of an exception.
  EXPECT_EQ(tail, run.console.substr(run.console.size() - std::min(run.console.size(), tail.size())));
  EXPECT_EQ(small_scenery(), folder.read("OUT.BGL"));
  EXPECT_EQ((Files{"DEMO.DAT", "DEMO.RPT", "OUT.BGL", "SRC.BGL"}), folder.files());
}

// --- Start-up ------------------------------------------------------------

TEST(StartUp, NoArgumentWritesTheNoticeOnly) {
  TempFolder folder;
  const Outcome run = vek(folder, {});
  EXPECT_EQ("         requires a command line argument.\n\n", run.console);
  // Status 2 stands for a wrong command line, as with an unknown option, and 1 for a run that
  // started and then failed.
  EXPECT_EQ(2, run.status);
  EXPECT_EQ(Files{}, folder.files());

  // An argument of blanks and a tab counts as no argument: same notice, same status.
  const Outcome blank = vek(folder, {" \t "});
  EXPECT_EQ(run.console, blank.console);
  EXPECT_EQ(2, blank.status);
}

TEST(StartUp, LowerCaseBaseNameFindsDemoDatAndASecondWordIsIgnored) {
  TempFolder folder;
  folder.write("src.bgl", small_scenery());
  // Written on Unix: line feeds only.
  folder.write("demo.dat", "input\nSrc.Bgl\noutput\nout.bgl\nreport\nsave\nend\n");
  const Outcome run = vek(folder, {"demo", "other"});
  EXPECT_EQ(0, run.status) << run.console;
  EXPECT_NE(std::string::npos, run.console.find(" Source  file: Src.Bgl\n"));
  EXPECT_EQ(small_scenery(), folder.read("out.bgl"));
  EXPECT_EQ((Files{"DEMO.RPT", "demo.dat", "out.bgl", "src.bgl"}), folder.files());
}

TEST(StartUp, MissingCommandFileIsFileNotFound) {
  TempFolder folder;
  const Outcome run = vek(folder, {"DEMO"});
  // The start-up text comes before the search for the command file, so it is there even when that
  // file is missing. The assertion must hold before the text is cut off by its length.
  ASSERT_EQ(0u, run.console.rfind(kStartUp, 0)) << run.console;
  const std::string fault = run.console.substr(kStartUp.size());
  EXPECT_EQ(0u, fault.rfind("File not found", 0)) << fault;
  EXPECT_EQ('\n', fault.back());
  EXPECT_EQ(fault.size() - 1, fault.find('\n'));  // one line
  EXPECT_EQ(1, run.status);
  EXPECT_EQ(Files{}, folder.files());
}

TEST(StartUp, CommandFileWithoutEndIsInputPastEndOfFile) {
  TempFolder folder;
  folder.write("DEMO.DAT", "diagnose\r\nreport\r\n");
  const Outcome run = vek(folder, {"DEMO"});
  // The fault follows the start-up text directly, with no log line for "diagnose", and no report
  // file appears. The command file is thus read through to its "end" before the first command is
  // carried out.
  EXPECT_EQ(0u, run.console.rfind(kStartUp + "Input past end of file", 0)) << run.console;
  EXPECT_EQ(1, run.status);
  EXPECT_EQ(Files{"DEMO.DAT"}, folder.files());
}

// --- Options ---------------------------------------------------------------

TEST(Options, HelpVersionAndAnUnknownOption) {
  TempFolder folder;
  const Outcome help = vek(folder, {"--help"});
  EXPECT_EQ(0, help.status);
  // Help goes to standard output with status 0, and further text may follow the usage, so its
  // beginning is what is compared. An unknown option writes to standard error with status 2 and is
  // compared as a whole.
  EXPECT_EQ(0u, help.console.rfind("Usage: vek BASENAME\n       vek --help\n"
                                   "       vek --version\n"
                                   "       vek --check BASENAME\n"
                                   "       vek --map SOURCE [--after OUTPUT] [-o FILE.svg|FILE.html]\n"
                                   "       vek --list SCENERY [--json]\n"
                                   "       vek --diff BEFORE AFTER [--json]\n\n",
                                   0))
      << help.console;
  EXPECT_EQ("", help.errors);

  const Outcome version = vek(folder, {"--version"});
  EXPECT_EQ(0, version.status);
  // The version macro must expand to a string literal, since it is joined to its neighbours by the
  // compiler.
  EXPECT_EQ("vek " VEK_PROJECT_VERSION "\n", version.console);
  EXPECT_EQ("", version.errors);

  const Outcome bogus = vek(folder, {"--bogus", "DEMO"});
  EXPECT_EQ(2, bogus.status);
  EXPECT_EQ("", bogus.console);
  EXPECT_EQ(
      "vek: unknown option '--bogus'\n"
      "Usage: vek BASENAME\n"
      "       vek --help\n"
      "       vek --version\n"
      "       vek --check BASENAME\n"
      "       vek --map SOURCE [--after OUTPUT] [-o FILE.svg|FILE.html]\n"
      "       vek --list SCENERY [--json]\n"
      "       vek --diff BEFORE AFTER [--json]\n"
      "Try 'vek --help' for more information.\n",
      bogus.errors);
  EXPECT_EQ(Files{}, folder.files());
}

// --- Runs without a loaded scenery --------------------------------------

TEST(EndOfRun, WithoutReportDeletesNothingAndEndsNormally) {
  TempFolder folder;
  // The blanks around "North" are dropped in its log line. It takes the next line as its argument
  // and so is logged as item 3. The unknown text is a comment, takes no argument and is item 4.
  folder.write("DEMO.DAT", "diagnose\r\n  North  \r\n16400\r\nnot a command\r\nend\r\n");
  const Outcome run = vek(folder, {"DEMO"});
  EXPECT_EQ(kStartUp +
                " Ref: 1       Instruction:diagnose\n"
                " Ref: 3       Instruction:North\n"
                " Ref: 4       Comment:not a command\n" +
                kClosing,
            run.console);
  EXPECT_EQ(0, run.status);
  EXPECT_EQ(Files{"DEMO.DAT"}, folder.files());

  // The closing word is accepted in capitals, and the command after it leaves no trace on the
  // console.
  folder.write("DEMO.DAT", "END\r\ndiagnose\r\n");
  const Outcome empty = vek(folder, {"DEMO"});
  EXPECT_EQ(kStartUp + kClosing, empty.console);
  EXPECT_EQ(0, empty.status);
}

// --- Early ends of "report" ---------------------------------------------

struct SameFileCase {
  const char* name;
  std::vector<Command> commands;  // before "report"
  const char* source;             // the source's name in the folder
  // The default serves the cases whose output folder is the run's own folder. A case that sets
  // another "outdir" must name its place here, since the patch file is made beside the output.
  const char* patch = "vek.xxx";  // where the patch file is made
};

TEST(Report, OutputNamingTheSourceEndsTheRunEarly) {
  // Each case reaches one and the same file by another route, so comparing the two names as text
  // would catch just the first.
  const SameFileCase cases[] = {
      {"same name", {{"input", {"SRC.BGL"}}, {"output", {"SRC.BGL"}}}, "SRC.BGL"},
      {"case variant", {{"input", {"SRC.BGL"}}, {"output", {"src.bgl"}}}, "SRC.BGL"},
      {"dot folder", {{"input", {"SRC.BGL"}}, {"outdir", {".\\"}}, {"output", {"SRC.BGL"}}},
       "SRC.BGL"},
      {"up and back",
       {{"indir", {"SUB\\"}}, {"input", {"SRC.BGL"}}, {"outdir", {"SUB\\X\\..\\"}},
        {"output", {"SRC.BGL"}}},
       "SUB/SRC.BGL", "SUB/vek.xxx"},
      {"link", {{"input", {"SRC.BGL"}}, {"output", {"LINK.BGL"}}}, "SRC.BGL"},
  };
  for (const SameFileCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    folder.write(c.source, small_scenery());
    fs::create_directories(folder / "SUB" / "X");
    if (std::string(c.name) == "link") fs::create_symlink("SRC.BGL", folder / "LINK.BGL");
    std::vector<Command> commands = c.commands;
    commands.push_back({"report", {}});
    commands.push_back({"save", {}});
    folder.write("DEMO.DAT", command_file(commands));
    // Taken after DEMO.DAT is written, so the files added by the run itself are the only
    // difference to the set compared at the end.
    const Files before = folder.files();

    const Outcome run = vek(folder, {"DEMO"});
    std::string console = kStartUp;
    for (const std::string& line : log_lines(c.commands)) console += line + "\n";
    console += "Output file cannot be the same as input, please correct.\n";
    EXPECT_EQ(console, run.console);
    EXPECT_EQ(1, run.status);
    EXPECT_EQ(crlf(report_opening()), folder.read("DEMO.RPT"));
    EXPECT_EQ(small_scenery(), folder.read(c.source));
    Files after = before;
    // An early end leaves both the report and the patch file behind, unlike a normal run.
    after.insert({"DEMO.RPT", c.patch});
    EXPECT_EQ(after, folder.files());
  }
}

TEST(Report, MissingOrShortSourceIsABadSourceFileRequest) {
  struct Case {
    const char* name;
    std::optional<Bytes> source;
  };
  // 49 bytes is one below the smallest source that loads, as the test with exactly fifty bytes
  // shows. The case without a source must give the same message, and its empty optional also
  // equals what read returns for a file that is not there.
  const Case cases[] = {{"missing", std::nullopt}, {"49 bytes", Bytes(49, '\0')}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    if (c.source) folder.write("SRC.BGL", *c.source);
    folder.write("DEMO.DAT", "input\r\nSRC.BGL\r\noutput\r\nOUT.BGL\r\nreport\r\nsave\r\nend\r\n");
    const Outcome run = vek(folder, {"DEMO"});
    EXPECT_EQ(kStartUp + log_line(2, "input") + "\n" + log_line(4, "output") + "\n" +
                  "Bad source file request...\n",
              run.console);
    EXPECT_EQ(1, run.status);
    EXPECT_EQ(crlf(report_opening()), folder.read("DEMO.RPT"));
    Files left = {"DEMO.DAT", "DEMO.RPT", "vek.xxx"};
    if (c.source) left.insert("SRC.BGL");
    EXPECT_EQ(left, folder.files());
    EXPECT_EQ(c.source, folder.read("SRC.BGL"));
  }
}

TEST(Report, ASourceInAMissingFolderIsPathNotFound) {
  TempFolder folder;
  folder.write("DEMO.DAT", "indir\r\nNONE\\\r\ninput\r\nSRC.BGL\r\noutput\r\nOUT.BGL\r\nreport\r\nend\r\n");
  const Outcome run = vek(folder, {"DEMO"});
  EXPECT_EQ(1, run.status);
  // A missing folder has a message of its own, with the item number, where a missing file in an
  // existing folder gives "Bad source file request...". The three pairs before it take six items,
  // so "report" is item 7.
  const std::string tail = log_line(6, "output") + "\nPath not found in item 7 (report)\n";
  ASSERT_GE(run.console.size(), tail.size());
  EXPECT_EQ(tail, run.console.substr(run.console.size() - tail.size()));
  EXPECT_EQ((Files{"DEMO.DAT", "DEMO.RPT", "vek.xxx"}), folder.files());
}

TEST(Report, SourceOfExactlyFiftyBytesLoads) {
  SceneryBuilder b;
  b.header_tail = "1234567";  // 34 + 7 header bytes and nine end markers
  const Bytes source = b.build();
  // If the builder's layout changed, the size would no longer sit on the limit and the test would
  // prove nothing, so it stops here.
  ASSERT_EQ(50u, source.size());
  TempFolder folder;
  folder.write("SRC.BGL", source);
  folder.write("DEMO.DAT", "input\r\nSRC.BGL\r\noutput\r\nOUT.BGL\r\nreport\r\nsave\r\nend\r\n");
  const Outcome run = vek(folder, {"DEMO"});
  EXPECT_EQ(0, run.status) << run.console;
  EXPECT_EQ(source, folder.read("OUT.BGL"));
}

TEST(Report, DamagedSourceIsABadSceneryFileAndWritesNoOutput) {
  SceneryBuilder b;
  b.add(kPolygon, make_record(kPolygon, 4, 40, 5, 16390.25, 16380.0, 37));
  b.add(kPolygon, make_record(kPolygon, 4, 40, 5, 16390.25, 16380.0, 37));
  b.add(9, make_record(9, 9, 60, 1, 16000, 17000));
  const Bytes good = b.build();
  // Positions: header 1-34, navaid marker 35, polygons at 36 and 76.
  Bytes zero_length = good;
  // The two-byte length follows the first byte of the record, so the second polygon at 76 has it
  // at 77. The fault text gives the offset from 0, which is 75 or 4B in hex.
  put_u16(zero_length, 76 + 1, 0);
  Bytes too_long = good;
  // The whole file has 183 bytes: 34 of header, 40, 40 and 60 of records and nine markers. A
  // length of 5000 therefore points far beyond its end.
  put_u16(too_long, 76 + 1, 5000);
  struct Case {
    const char* name;
    Bytes source;
    const char* names;  // what the fault text names
  };
  const Case cases[] = {
      {"cut inside a record", good.substr(0, 100), "polygon"},
      {"cut after the last record", good.substr(0, good.size() - 1), "building"},
      {"record length 0", zero_length, "4B"},
      {"record past the end", too_long, "4B"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    folder.write("SRC.BGL", c.source);
    folder.write("OUT.BGL", "an old output");
    folder.write("DEMO.DAT", "input\r\nSRC.BGL\r\noutput\r\nOUT.BGL\r\nreport\r\nsave\r\nend\r\n");
    const Outcome run = vek(folder, {"DEMO"});
    const size_t fault = run.console.find("\nBad scenery file");
    ASSERT_NE(std::string::npos, fault) << run.console;
    const std::string fault_line = run.console.substr(fault + 1);
    EXPECT_NE(std::string::npos, fault_line.find(c.names)) << fault_line;
    EXPECT_EQ(std::string::npos, fault_line.find("STOP"));
    EXPECT_EQ(fault_line.size() - 1, fault_line.find('\n'));  // the last line: no closing lines
    EXPECT_EQ(1, run.status);
    EXPECT_EQ(c.source, folder.read("SRC.BGL"));
    EXPECT_EQ("an old output", folder.read("OUT.BGL"));
    // The report may already hold lines of the inventory when the damage is met, so its opening is
    // compared and not the whole. A missing report counts as empty and fails the check.
    EXPECT_EQ(0u, folder.read("DEMO.RPT").value_or("").rfind(crlf(report_opening()), 0));
  }
}

// A run whose source does not load removes nothing: yesterday's output and
// the source itself stay as they were, whatever the output name reaches.
TEST(Report, ASourceThatDoesNotLoadCostsNoFile) {
  Bytes damaged = small_scenery();
  // The scenery has 123 bytes. The record at position 36 is at offset 35, which is the 23h in the
  // expected fault text.
  put_u16(damaged, 36 + 1, 5000);  // the polygon runs past the end
  struct Case {
    const char* name;
    std::map<std::string, Bytes> files;  // besides DEMO.DAT
    std::vector<Command> commands;       // before "report"
    std::string fault;                   // the last console line
  };
  // The two lists differ in two swapped letters of the source name. Both use eight items, so
  // "report" is item 9 in the fault text.
  const std::vector<Command> typo = {{"indir", {"in\\"}}, {"input", {"AIRPROT.SCN"}},
                                     {"outdir", {"out\\"}}, {"output", {"NEW.SCN"}}};
  const std::vector<Command> named = {{"indir", {"in\\"}}, {"input", {"AIRPORT.SCN"}},
                                      {"outdir", {"out\\"}}, {"output", {"NEW.SCN"}}};
  const Case cases[] = {
      {"a typo in the source name",
       {{"in/AIRPORT.SCN", small_scenery()}, {"out/NEW.SCN", "yesterday's output"}},
       typo, "Bad source file request..."},
      {"a source of 49 bytes",
       {{"in/AIRPORT.SCN", Bytes(49, 'x')}, {"out/NEW.SCN", "yesterday's output"}},
       named, "Bad source file request..."},
      {"a damaged source",
       {{"in/AIRPORT.SCN", damaged}, {"out/NEW.SCN", "yesterday's output"}},
       named, "Bad scenery file: element 1 of type 2 (polygon) at offset 23h runs past the end "
              "of the file in item 9 (report)"},
      // A line feed inside the quoted input name reaches no file, while the
      // output reaches the source through other letter case.
      {"an output that reaches the source",
       {{"in/SRC.SCN", small_scenery()}},
       {{"indir", {"in\\"}}, {"input", {"\"SRC.SCN\n\""}}, {"outdir", {"IN\\"}},
        {"output", {"src.scn"}}},
       "Bad source file request..."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    for (const auto& [name, bytes] : c.files) folder.write(name, bytes);
    std::vector<Command> commands = c.commands;
    commands.push_back({"report", {}});
    commands.push_back({"save", {}});
    folder.write("DEMO.DAT", command_file(commands));
    const Outcome run = vek(folder, {"DEMO"});
    EXPECT_EQ(1, run.status);
    // The line feed in front makes sure that the fault is a line of its own and not the end of a
    // longer one.
    const std::string tail = "\n" + c.fault + "\n";
    ASSERT_GE(run.console.size(), tail.size()) << run.console;
    EXPECT_EQ(tail, run.console.substr(run.console.size() - tail.size()));
    // For these faults nothing may stand between the log lines and the message, so the full
    // console is compared. For the damaged source the last line is enough.
    if (c.fault.rfind("Bad source", 0) == 0) {
      std::string console = kStartUp;
      for (const std::string& line : log_lines(c.commands)) console += line + "\n";
      EXPECT_EQ(console + c.fault + "\n", run.console);
    }
    for (const auto& [name, bytes] : c.files) EXPECT_EQ(bytes, folder.read(name)) << name;
    Files left = {"DEMO.DAT", "DEMO.RPT"};
    for (const auto& [name, bytes] : c.files) left.insert(name);
    // The name is a plain character pointer, so one side is made a string to compare the text and
    // not the addresses. In that case "IN\" leads to the existing folder "in", and the patch file
    // is made next to the source.
    left.insert(c.name == std::string("an output that reaches the source") ? "in/vek.xxx"
                                                                           : "out/vek.xxx");
    EXPECT_EQ(left, folder.files());
  }
}

TEST(Report, ASecondReportStopsTheRun) {
  TempFolder folder;
  folder.write("SRC.BGL", small_scenery());
  folder.write("DEMO.DAT",
               "input\r\nSRC.BGL\r\noutput\r\nOUT.BGL\r\nreport\r\nreport\r\nsave\r\nend\r\n");
  const Outcome run = vek(folder, {"DEMO"});
  EXPECT_EQ(1, run.status);
  const size_t second = run.console.find(log_line(5, "report") + "\n");
  ASSERT_NE(std::string::npos, second) << run.console;
  // What remains starts after the log line of the first "report". The second one must bring a line
  // with STOP and no further log line, so neither it nor "save" was completed. That is also why no
  // OUT.BGL is expected and vek.xxx remains.
  const std::string rest = run.console.substr(second + log_line(5, "report").size() + 1);
  EXPECT_NE(std::string::npos, rest.find("\nSTOP")) << rest;
  EXPECT_EQ(std::string::npos, rest.find("Instruction:"));
  EXPECT_EQ((Files{"DEMO.DAT", "DEMO.RPT", "SRC.BGL", "vek.xxx"}), folder.files());
}

// --- Drives ---------------------------------------------------------------

TEST(Drives, ALetterDriveIsTheFolderInItsVariable) {
  TempFolder folder;
  // The folder and the file have mixed case on disk, while the commands write the folder in
  // capitals once and in small letters once, and the drive letter both ways. All of them must lead
  // to the same place under "fs".
  folder.write("fs/Scen/Src.bgl", small_scenery());
  folder.write("DEMO.DAT",
               "indir\r\nc:\\SCEN\\\r\ninput\r\nSRC.BGL\r\noutdir\r\nC:\\scen\\\r\n"
               "output\r\nOUT.BGL\r\nreport\r\nsave\r\nend\r\n");
  const Outcome run = vek(folder, {"DEMO"}, {{"VEK_DRIVE_C", (folder / "fs").string()}});
  EXPECT_EQ(0, run.status) << run.console;
  EXPECT_NE(std::string::npos, run.console.find(" Source  file: c:\\SCEN\\SRC.BGL\n"));
  EXPECT_NE(std::string::npos, run.console.find(" Created file: C:\\scen\\OUT.BGL\n"));
  EXPECT_EQ(small_scenery(), folder.read("fs/Scen/OUT.BGL"));
  EXPECT_EQ((Files{"DEMO.DAT", "DEMO.RPT", "fs/Scen/OUT.BGL", "fs/Scen/Src.bgl"}),
            folder.files());

  EXPECT_EQ("", run.errors);

  // Without the variable the console is as ever; a host without drives
  // tells on standard error which variable to set, once. On Windows C: is
  // the host's own drive, which has no folder SCEN: the hint names it.
  const Outcome unset = vek(folder, {"DEMO"});
  EXPECT_EQ(kStartUp +
                " Ref: 2       Instruction:indir\n"
                " Ref: 4       Instruction:input\n"
                " Ref: 6       Instruction:outdir\n"
                " Ref: 8       Instruction:output\n"
                "Path not found in item 9 (report)\n",
            unset.console);
  EXPECT_EQ(1, unset.status);
  // The two hints differ in kind: one names the folder that is missing and the line of the command
  // that set it, the other the variable to set. The console is the same on both hosts, so the hint
  // must stay off it.
  EXPECT_EQ(windows() ? "vek: the folder \"C:\\scen\" of the patch file \"C:\\scen\\vek.xxx\" "
                        "(\"outdir\" on line 5) does not exist\n"
                      : "vek: drive C: is not mapped: set VEK_DRIVE_C to the directory that "
                        "stands for it\n",
            unset.errors);
  EXPECT_EQ(small_scenery(), folder.read("fs/Scen/OUT.BGL"));  // the earlier output
}

// The folder `path` as an absolute name on drive Z:, which Windows under
// Wine maps to the root of this host ("Z:\\tmp\\vek-e2e-x\\In\\").
std::string on_drive_z(const fs::path& path) {
  // The path must be absolute, so that its leading slash follows the colon. The slash added at the
  // end becomes the closing backslash that a folder name needs here, because the file name is put
  // directly behind it.
  std::string name = "Z:" + path.generic_string() + "/";
  std::replace(name.begin(), name.end(), '/', '\\');
  return name;
}

std::string other_letter_case(std::string text) {
  for (char& c : text) {
    // Just the ASCII letters change, independent of the locale, so digits and backslashes keep the
    // path valid. "Z:\tmp\In\" becomes "z:\TMP\iN\".
    if (c >= 'a' && c <= 'z') {
      c = static_cast<char>(c - 'a' + 'A');
    } else if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');
    }
  }
  return text;
}

// The bundled example with its folders as absolute names on drive Z:, as
// spelled and in other letter case, gives the bytes of the example run in
// one folder. On Windows Z: is the host's drive; elsewhere VEK_DRIVE_Z
// maps it to the root.
TEST(Drives, AbsoluteFoldersOnDriveZInAnyLetterCase) {
  // Binary mode keeps the CR LF pairs as they are, which the comparison with the folder lines
  // below needs on each host.
  std::ifstream commands(VEK_EXAMPLE_COMMANDS, std::ios::binary);
  const std::string demo(std::istreambuf_iterator<char>(commands), {});
  const std::string folders = "outdir\r\n.\\\r\nindir\r\n.\\\r\nlibdir\r\n.\\\r\n";
  // The rest of the command file is later taken by cutting off the length of this text, which
  // would cut at a wrong place if the file began in another way.
  ASSERT_EQ(0u, demo.rfind(folders, 0)) << "DEMO.DAT no longer begins with its three folders";

  TempFolder here;
  // The reference run has the files and the command file in a single folder. Its results are what
  // both runs of the loop are measured against.
  ASSERT_EQ(0, run_program(VEK_MAKE_EXAMPLE, here.path(), {here.path().string()}).status);
  here.write("DEMO.DAT", demo);
  const Outcome reference = vek(here, {"DEMO"});
  ASSERT_EQ(0, reference.status) << reference.console;

  std::map<std::string, std::optional<std::string>> environment;
  if (!windows()) environment["VEK_DRIVE_Z"] = "/";
  for (const bool other_case : {false, true}) {
    SCOPED_TRACE(other_case ? "other letter case" : "as spelled");
    TempFolder folder;
    ASSERT_EQ(0, run_program(VEK_MAKE_EXAMPLE, folder.path(), {folder.path().string()}).status);
    fs::create_directories(folder / "In");
    fs::create_directories(folder / "Lib");
    fs::create_directories(folder / "Out");
    // Moving the two files out of the run's own folder makes sure that they are found through
    // "indir" and "libdir", and not because they happen to lie where the program starts.
    fs::rename(folder / "EXAMPLE.BGL", folder / "In" / "EXAMPLE.BGL");
    fs::rename(folder / "TOWER.OBJ", folder / "Lib" / "TOWER.OBJ");
    auto spelled = [&](const char* sub) {
      const std::string name = on_drive_z(folder / sub);
      return other_case ? other_letter_case(name) : name;
    };
    const std::string in = spelled("In"), lib = spelled("Lib"), out = spelled("Out");
    // The change of case must reach the drive letter too, or the second pass would not test a
    // small "z:".
    ASSERT_EQ(0u, in.rfind(other_case ? "z:\\" : "Z:\\", 0)) << in;
    // The new lines replace the old ones in the same order and number. Each later command
    // therefore keeps its item number, and the " Ref:" lines can equal those of the reference run.
    folder.write("DEMO.DAT", "outdir\r\n" + out + "\r\nindir\r\n" + in + "\r\nlibdir\r\n" +
                                 lib + "\r\n" + demo.substr(folders.size()));

    const Outcome run = vek(folder, {"DEMO"}, environment);
    EXPECT_EQ(0, run.status) << run.console;
    EXPECT_EQ("", run.errors);
    EXPECT_NE(std::string::npos, run.console.find(" Source  file: " + in + "EXAMPLE.BGL\n"))
        << run.console;
    EXPECT_NE(std::string::npos, run.console.find(" Created file: " + out + "DEMOOUT.BGL\n"));
    auto as_here = [&](std::string text) {
      for (const std::string& dir : {in, lib, out}) {
        // Each folder name is longer than the ".\" put in its place, so the text shrinks with
        // every step and the loop ends. After this, the output reads as if the run had used one
        // folder.
        for (size_t at; (at = text.find(dir)) != std::string::npos;) text.replace(at, dir.size(), ".\\");
      }
      return text;
    };
    EXPECT_EQ(reference.console, as_here(run.console));
    // The two defaults differ on purpose: if neither run had written a report, equal defaults
    // would let the comparison pass.
    EXPECT_EQ(here.read("DEMO.RPT").value_or("-"), as_here(folder.read("DEMO.RPT").value_or("")));
    EXPECT_EQ(here.read("DEMOOUT.BGL"), folder.read("Out/DEMOOUT.BGL"));
    EXPECT_EQ((Files{"DEMO.DAT", "DEMO.RPT", "In/EXAMPLE.BGL", "Lib/TOWER.OBJ", "Out/DEMOOUT.BGL"}),
              folder.files());
  }
}

// --- The bundled example ----------------------------------------------------

TEST(Example, DemoRunsOnTheExampleScenery) {
  TempFolder folder;
  ASSERT_EQ(0, run_program(VEK_MAKE_EXAMPLE, folder.path(), {folder.path().string()}).status);
  std::ifstream commands(VEK_EXAMPLE_COMMANDS, std::ios::binary);
  folder.write("DEMO.DAT", std::string(std::istreambuf_iterator<char>(commands), {}));
  const Outcome run = vek(folder, {"DEMO"});
  EXPECT_EQ(0, run.status) << run.console;
  // The closing banner as the last text shows that the run came to its "end" and did not stop at
  // one of the commands.
  EXPECT_EQ(kClosing, run.console.substr(run.console.size() - kClosing.size()));
  EXPECT_EQ(0u, folder.read("DEMO.RPT").value_or("").rfind(crlf(report_opening()), 0));
  EXPECT_TRUE(folder.read("DEMOOUT.BGL").has_value());
  // The temporary file must be gone after a normal end, as the tests of failing runs show that it
  // would otherwise remain.
  EXPECT_FALSE(folder.read("vek.xxx").has_value());
}

}  // namespace
}  // namespace vek::e2e
