/*
 * Runs one command file with an observer attached and compares everything the observer was told
 * with expected text. The recorder turns each finished item into a line and the end of the run
 * into one more string, so order, numbering and arguments are checked together. The script ends in
 * a fault on purpose, to cover the report of a failed run as well.
 */
#include "run/run_observer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run/interpreter.h"
#include "support/demo_run.h"
#include "support/memory_files.h"
#include "support/scenery_builder.h"

namespace vek {
namespace {

// Keeps what it is told, as text.
class Recorder : public RunObserver {
 public:
  // Writes "item@line word ->last item", then each argument in brackets. An event without a
  // command is marked as a comment.
  void item_done(const ItemEvent& e) override {
    std::string line = std::to_string(e.start.item) + "@" + std::to_string(e.start.line) + " " +
                       e.start.shown + (e.command ? "" : " (comment)") + " ->" +
                       std::to_string(e.last_item);
    for (const TakenArgument& a : e.start.arguments) {
      line += " [" + std::to_string(a.item) + "@" + std::to_string(a.line) + " " +
              std::string(a.argument->name) + "=" + a.text + "]";
    }
    // Type 0 means that the item concerned no element, so the tail is left out; here only "poly"
    // has one.
    if (e.outcome.elements.type != 0) {
      line += " type " + std::to_string(e.outcome.elements.type) + " " + e.class_name + "x" +
              std::to_string(e.type_count);
    }
    items.push_back(line);
  }
  void run_ended(const RunEnded& e) override {
    // The fault may be null, so it is tested before its text is read.
    ended = std::to_string(static_cast<int>(e.end)) + " " + (e.fault ? e.fault->text : "none") +
            " item " + std::to_string(e.item.item) + " " + e.item.shown + " args " +
            std::to_string(e.item.arguments.size()) + " removed " + e.removed_output + "@" +
            std::to_string(e.removed_at);
  }
  std::vector<std::string> items;
  std::string ended;
};

TEST(RunObserver, EachItemWithItsArgumentsAndTheEndWithItsFault) {
  SceneryBuilder b;
  b.add(2, make_record(2, 7, 30, 3, 16390.0, 16380.0, 4));
  MemoryFiles files;
  files.files["SRC.BGL"] = b.build();
  // Present before the run, so that its removal, reported at item 5 ("Report"), can be seen.
  files.files["OUT.BGL"] = "an earlier output";
  // Two items on line 3, split by a comma.
  files.files["DEMO.DAT"] =
      "input\r\nSRC.BGL\r\noutput,OUT.BGL\r\n Report \r\nhello\r\nfind\r\nnumber\r\n1\r\n"
      "poly\r\nmap\r\n20\r\n1\r\nEND\r\n";
  MemoryConsole console;
  Recorder recorder;
  run_vek({"demo"}, files, console, &recorder);
  EXPECT_EQ((std::vector<std::string>{
                "1@1 input ->2 [2@2 input=SRC.BGL]",
                "3@3 output ->4 [4@3 output=OUT.BGL]",
                "5@4 Report ->5",
                "6@5 hello (comment) ->6",
                "7@6 find ->9 [8@7 find=number] [9@8 find=1]",
                "10@9 poly ->10 type 2 polygon     x1",
            }),
            recorder.items);
  // "map" takes the END item as its third argument and stops the run at
  // the colour 20, outside the maps.
  EXPECT_EQ("2 Subscript out of range item 11 map args 3 removed OUT.BGL@5",
            recorder.ended);
}

}  // namespace
}  // namespace vek
