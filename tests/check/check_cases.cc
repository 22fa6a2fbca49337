#include "check/check_cases.h"

#include "support/demo_run.h"

namespace vek {
namespace {

// The sample scenery holds 2 navaids (an ILS of 109.50 the second), 3
// polygons of colours 1, 4 and 1, 2 rivers and 2 lines of colours 1 and 4.
const MistakeCase kMistakes[] = {
    // 1. close to a command word
    {"a misspelt word, its numbers following",
     loaded({"colour", "1", "2", "3"}),
     {"DEMO.DAT:6: warning: \"colour\" is not a command word and is logged as a comment; "
      "did you mean \"color\"?"}},
    {"a swap of two letters",
     loaded({"centre"}),
     {"DEMO.DAT:6: warning: \"centre\" is not a command word and is logged as a comment; "
      "did you mean \"center\"?"}},
    {"two words as close",
     loaded({"lin"}),
     {"DEMO.DAT:6: warning: \"lin\" is not a command word and is logged as a comment; "
      "did you mean \"lib\" or \"line\"?"}},
    {"blanks inside a word",
     loaded({"Set Range", "2", "1", "0"}),
     {"DEMO.DAT:6: warning: \"Set Range\" is logged as a comment: the blanks inside it keep it "
      "from being the command word \"setrange\""}},
    {"a tab after a word",
     loaded({"find", "color", "4", "poly\t"}),
     {"DEMO.DAT:9: warning: \"poly\\t\" is logged as a comment: the tab in it keeps it from "
      "being the command word \"poly\""}},
    {"End is no END item",
     crlf({"fsnorth", "0", "End", "save", "end"}),
     {"DEMO.DAT:3: warning: \"End\" is logged as a comment: only \"END\" or \"end\" ends the "
      "command file",
      "DEMO.DAT:4: error: the run stops here: Bad file name or number (\"report\" has not run: "
      "there is no report file to write to)"}},
    {"a stray number",
     loaded({"fsnorth", "0", "5", "6"}),
     {"DEMO.DAT:8: warning: \"5\" is a number logged as a comment: the command before it takes "
      "fewer argument items"}},
    // 2. an argument that is a command word
    {"a forgotten argument",
     loaded({"north", "east", "17000"}),
     {"DEMO.DAT:7: warning: \"east\" is a command word, taken here as an argument of \"north\": "
      "an argument item is missing before it"}},
    {"the option words of find are no mistake",
     loaded({"find", "range", "100", "find", "color", "7", "poly"}),
     {"DEMO.DAT:12: warning: \"poly\" changes nothing: no polygon element has the colour 7"}},
    {"the END item as an argument",
     crlf({"fsnorth", "0", "msg1", "end"}),
     {"DEMO.DAT:4: warning: \"msg1\" takes the END item \"end\" as its argument: an argument "
      "item is missing",
      "DEMO.DAT:4: warning: the run has no \"save\": it writes no output scenery"}},
    {"arguments past the END item",
     crlf({"color", "1", "end"}),
     {"DEMO.DAT:3: warning: \"color\" takes the END item \"end\" as its argument: an argument "
      "item is missing",
      "DEMO.DAT:3: warning: the run has no \"save\": it writes no output scenery"}},
    // 3. text where a number belongs
    {"a number argument without a number",
     loaded({"north", "abc"}),
     {"DEMO.DAT:7: warning: \"abc\" does not begin with a number: \"north\" reads it as 0"}},
    // 4. custom outside 1 to 10
    {"custom 11",
     loaded({"custom", "11", "5"}),
     {"DEMO.DAT:6: warning: \"custom\" index 11 lies outside 1 to 10: it takes no value, and the "
      "next item runs as a command"}},
    // 5. stops, faults, early ends
    {"a find option in capitals",
     loaded({"find", "Number", "1", "line"}),
     {"DEMO.DAT:7: warning: \"Number\" is no option word of \"find\": \"line\", \"taxi\", "
      "\"river\" and \"poly\" stop at it; the option words are \"number\", \"range\" and "
      "\"color\", in lower case",
      "DEMO.DAT:9: error: the run stops here: No valid option found for line criterion"}},
    {"a find option that no command accepts, at its own line",
     loaded({"find", "colr", "5", "poly"}),
     {"DEMO.DAT:7: warning: \"colr\" is no option word of \"find\": \"line\", \"taxi\", "
      "\"river\" and \"poly\" stop at it; the option words are \"number\", \"range\" and "
      "\"color\"",
      "DEMO.DAT:9: error: the run stops here: No valid option found for find criterion"}},
    {"a find option that some command accepts",
     loaded({"find", "range", "0", "line"}),
     {"DEMO.DAT:9: error: the run stops here: SIZE/RANGE: invalid option for LINE criterion"}},
    {"a colour outside the map",
     loaded({"map", "20", "1", "1"}),
     {"DEMO.DAT:6: error: the run stops here: Subscript out of range"}},
    {"a missing source, at the item that named it",
     crlf({"input", "NONE.BGL", "output", "OUT.BGL", "report", "save", "end"}),
     {"DEMO.DAT:1: error: \"input\" names the file \"NONE.BGL\", which does not exist: the run "
      "stops at line 5: Bad source file request..."}},
    {"a source too short",
     crlf({"input", "SHORT.BGL", "output", "OUT.BGL", "report", "save", "end"}),
     {"DEMO.DAT:5: error: the run stops here: Bad source file request..."}},
    {"a missing source folder",
     crlf({"input", "NOWHERE\\SRC.BGL", "output", "OUT.BGL", "report", "save", "end"}),
     {"DEMO.DAT:1: error: \"input\" names \"NOWHERE\\SRC.BGL\", whose folder does not exist: "
      "the run stops at line 5: Path not found"}},
    {"a missing input folder",
     crlf({"indir", "NOWHERE\\", "input", "SRC.BGL", "output", "OUT.BGL", "report", "end"}),
     {"DEMO.DAT:1: error: \"indir\" names the folder \"NOWHERE\\\", which does not exist: the "
      "run stops at line 7: Path not found"}},
    {"a missing output folder",
     crlf({"input", "SRC.BGL", "outdir", "NOWHERE\\", "output", "OUT.BGL", "report", "end"}),
     {"DEMO.DAT:3: error: \"outdir\" names the folder \"NOWHERE\\\", which does not exist: the "
      "run stops at line 7: Path not found"}},
    {"a missing library folder",
     loaded({"libdir", "NOWHERE\\", "library", "OBJ.LIB"}),
     {"DEMO.DAT:6: error: \"libdir\" names the folder \"NOWHERE\\\", which does not exist: the "
      "run stops at line 8: Path not found"}},
    {"the output naming the source",
     crlf({"input", "SRC.BGL", "output", "SRC.BGL", "report", "save", "end"}),
     {"DEMO.DAT:5: error: the run stops here: Output file cannot be the same as input, please "
      "correct."}},
    {"a missing library object",
     loaded({"library", "NONE.LIB"}),
     {"DEMO.DAT:6: error: the run stops here: Can't find scenery file (NONE.LIB), sorry..."}},
    {"the report written before report",
     crlf({"guils", "109.50", "report", "end"}),
     {"DEMO.DAT:1: error: the run stops here: Bad file name or number (\"report\" has not run: "
      "there is no report file to write to)"}},
    {"no END item",
     "fsnorth\r\n0\r\n\r\nx\r\n",
     {"DEMO.DAT:4: error: the run stops here: Input past end of file (the command file has no "
      "\"END\" item)"}},
    // 6. edits and creations that change nothing
    {"a selection of no element",
     loaded({"find", "color", "9", "poly"}),
     {"DEMO.DAT:9: warning: \"poly\" changes nothing: no polygon element has the colour 9"}},
    {"a range above every element",
     loaded({"find", "range", "100", "river"}),
     {"DEMO.DAT:9: warning: \"river\" changes nothing: no river element has a range above 100"}},
    {"find number outside the count",
     loaded({"find", "number", "7", "line"}),
     {"DEMO.DAT:9: warning: \"line\" changes nothing: element 7 lies outside 1 to 2, the line "
      "elements"}},
    {"elements refused as altered",
     loaded({"find", "color", "1", "poly", "poly"}),
     {"DEMO.DAT:10: warning: \"poly\" changes nothing: the 2 elements it selects are already "
      "altered"}},
    {"some elements refused",
     loaded({"find", "number", "1", "poly", "find", "color", "1", "poly"}),
     {"DEMO.DAT:13: warning: \"poly\" changes only some of the elements it selects; left as they "
      "are: 1 already altered"}},
    {"a colour outside 0 to 255, at its item",
     loaded({"color", "0", "0", "300", "find", "color", "1", "poly"}),
     {"DEMO.DAT:9: warning: the value 300 lies outside 0 to 255: \"poly\" on line 13 changes "
      "nothing"}},
    {"a patch colour outside 0 to 255, at its item",
     loaded({"patch", "1", "-2"}),
     {"DEMO.DAT:8: warning: the value -2 lies outside 0 to 255: \"patch\" on line 6 changes "
      "nothing"}},
    {"a colour map outside 0 to 255, at its item",
     loaded({"mapcheck", "300", "0", "find", "range", "0", "river"}),
     {"DEMO.DAT:7: warning: the value 300 lies outside 0 to 255: \"river\" on line 12 changes "
      "nothing"}},
    {"setrange outside the count",
     loaded({"setrange", "2", "9", "0"}),
     {"DEMO.DAT:6: warning: \"setrange\" changes nothing: element 9 lies outside 1 to 3, the "
      "polygon elements"}},
    {"patch of a colour no polygon has",
     loaded({"patch", "9", "2"}),
     {"DEMO.DAT:6: warning: \"patch\" changes nothing: no polygon element has the colour 9"}},
    {"no ILS of the frequency",
     loaded({"point", "110.30"}),
     {"DEMO.DAT:6: warning: \"point\" changes nothing: no ILS of the frequency \"110.30\" is "
      "among the navaid elements"}},
    {"an edit before report",
     crlf({"find", "number", "1", "line", "input", "SRC.BGL", "output", "OUT.BGL", "report", "save",
           "end"}),
     {"DEMO.DAT:4: warning: \"line\" changes nothing: no scenery is loaded yet (\"report\" has "
      "not run)"}},
    // 7. commands without effect
    {"diagnose after report",
     loaded({"diagnose"}),
     {"DEMO.DAT:6: warning: \"diagnose\" after \"report\" has no effect: only \"report\" reads "
      "it"}},
    {"alt and ground",
     loaded({"alt", "300", "ground", "12"}),
     {"DEMO.DAT:6: warning: \"alt\" has no effect: no operation reads the altitude",
      "DEMO.DAT:8: warning: \"ground\" has no effect: no operation reads it"}},
    {"a setting after the last save",
     crlf({"input", "SRC.BGL", "output", "OUT.BGL", "report", "save", "north", "16390", "end"}),
     {"DEMO.DAT:7: warning: \"north\" comes after the last \"save\": no later command uses it"}},
    {"a change after the last save",
     crlf({"input", "SRC.BGL", "output", "OUT.BGL", "report", "save", "size", "9", "setrange", "2",
           "1", "0", "end"}),
     {"DEMO.DAT:9: warning: \"setrange\" comes after the last \"save\": its changes never reach "
      "the output"}},
    // 8. per-object settings put back before any command reads them
    {"a setting before report",
     crlf({"size", "300", "input", "SRC.BGL", "output", "OUT.BGL", "report", "save", "end"}),
     {"DEMO.DAT:1: warning: \"size\" is put back to its default by \"report\" on line 7 before "
      "any command reads it"}},
    {"settings given before report and read after it",
     crlf({"size", "300", "freq", "118.30", "input", "SRC.BGL", "output", "OUT.BGL", "report",
           "size", "200", "com", "save", "end"}),
     {"DEMO.DAT:1: warning: \"size\" is put back to its default by \"report\" on line 9 before "
      "any command reads it"}},
    // 9. line ends that the run reads otherwise than an editor shows them
    {"two lines as one item",
     "input\r\nSRC.BGL\r\noutput\r\nOUT.BGL\r\nreport\nsave\r\nend\r\n",
     {"DEMO.DAT:5: warning: \"report\" and \"save\" on lines 5-6 are read as one item "
      "\"reportsave\": line 5 ends in LF alone, the file's other lines in CR LF",
      "DEMO.DAT:7: warning: the run has no \"save\": it writes no output scenery"}},
    {"the END item joined to the line before it",
     "fsnorth\r\n0\r\n\r\nx\ny\nEND\n",
     {"DEMO.DAT:4: warning: \"x\", \"y\" and \"END\" on lines 4-6 are read as one item "
      "\"xyEND\": lines 4-5 end in LF alone, the file's other lines in CR LF",
      "DEMO.DAT:6: error: the run stops here: Input past end of file (the command file has no "
      "\"END\" item)"}},
    {"a quoted item over lines, a line feed alone only at its end",
     "fsnorth\r\n\"1\r\nx\n",
     {"DEMO.DAT:3: error: the run stops here: Input past end of file (the command file has no "
      "\"END\" item)"}},
    {"no save at all",
     crlf({"input", "SRC.BGL", "output", "OUT.BGL", "report", "", "end"}),
     {"DEMO.DAT:7: warning: the run has no \"save\": it writes no output scenery"}},
};

}  // namespace

std::string loaded(std::initializer_list<std::string_view> lines) {
  std::string text = crlf({"input", "SRC.BGL", "output", "OUT.BGL", "report"});
  // An item gets its own CR LF because an LF alone would not end it: the cases on line ends show
  // report and save joined into "reportsave" that way. The characters of the item go in unchanged,
  // so the tab after "poly" and the blank inside "Set Range" reach the check as they are. Nothing
  // is quoted either, so a comma would split an item in two while both halves stay on the same
  // line. The std::string is made first because + does not join a std::string_view to a literal.
  for (std::string_view line : lines) text += std::string(line) + "\r\n";
  return text + "save\r\nend\r\n";
}

// The span refers to kMistakes itself and copies nothing; the array lasts as long as the program,
// so the result may be kept, and its size follows the array when a case is added. The table is
// filled at start-up, as it calls loaded and crlf, so this must be called from running tests and
// not from the initializer of a static in another file. CheckMode compares the findings in full
// and in order, leaving out the summary line, and expects the status kFindings, so a new case has
// to list each line the check writes, and a clean command file does not belong here.
std::span<const MistakeCase> check_mistake_cases() { return kMistakes; }

}  // namespace vek
