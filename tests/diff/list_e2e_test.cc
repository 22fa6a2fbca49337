// The real vek binary's --list: line for line the inventory that "report"
// writes, for every scenery of the tests; its JSON read by Python's json
// module; the refusals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "diff/diff_fixture.h"
#include "diff/json_checks.h"
#include "e2e/run_binary.h"
#include "run/interpreter.h"
#include "support/diff_check.h"
#include "support/memory_files.h"
#include "support/sample_scenery.h"
#include "support/scenery_builder.h"
#include "support/seed_corpora.h"

namespace vek {
namespace {
using e2e::Outcome;
using e2e::TempFolder;

Outcome vek(const TempFolder& folder, const std::vector<std::string>& arguments) {
  return e2e::run_vek(VEK_BINARY, folder.path(), arguments);
}

// Every scenery the tests use: the seeds of the fuzz corpora, the pair of
// the diff tests, the example, what the seed command files write from the
// sample scenery (recoloured, taxiways, radio elements, gates copies,
// library objects), and two that the inventory writes in its odd ways.
std::vector<std::pair<std::string, Bytes>> every_scenery() {
  std::vector<std::pair<std::string, Bytes>> all;
  const std::vector<Bytes> seeds = seed_sceneries();
  for (size_t i = 0; i < seeds.size(); ++i) all.push_back({"seed " + std::to_string(i), seeds[i]});
  all.push_back({"before", before_scenery()});
  all.push_back({"after", after_scenery()});
  const std::vector<Bytes> commands = seed_command_files();
  for (size_t i = 0; i < commands.size(); ++i) {
    MemoryFiles files;
    files.files["DEMO.DAT"] = commands[i];
    files.files["SRC.BGL"] = sample_scenery();
    files.files["OBJ.LIB"] = sample_library_object();
    MemoryConsole console;
    run_vek({"demo"}, files, console);
    for (const auto& [name, bytes] : files.files) {
      if (name.size() > 4 && name.compare(name.size() - 4, 4, ".BGL") == 0 && name != "SRC.BGL") {
        all.push_back({"output " + name + " of seed " + std::to_string(i), bytes});
      }
    }
  }
  // A place of -10000.5, which the "#####.####" field cannot hold, and a
  // polygon of 10 bytes whose fields the inventory reads from the bytes
  // after it.
  SceneryBuilder odd;
  odd.add(2, make_record(2, 2, 40, -3, -10000.5, 16380, 0x4c));
  odd.add(2, make_record(2, 2, 10, 9, 0, 0));
  odd.add(6, make_record(6, 6, 60, 1, 16390.00005, 16379.99995));
  all.push_back({"odd", odd.build()});
  return all;
}

TEST(ListBinary, AgreesWithTheInventoryOfReportForEverySceneryOfTheTests) {
  std::vector<std::pair<std::string, Bytes>> sceneries = every_scenery();
  TempFolder example;
  ASSERT_EQ(0,
            e2e::run_program(VEK_MAKE_EXAMPLE, example.path(), {example.path().string()}).status);
  sceneries.push_back({"example", *example.read("EXAMPLE.BGL")});
  // The four seed command files that save wrote their outputs.
  EXPECT_GE(sceneries.size(), 11u);
  for (const auto& [name, scenery] : sceneries) {
    SCOPED_TRACE(name);
    TempFolder folder;
    folder.write("S.BGL", scenery);
    folder.write("DEMO.DAT", "input\r\nS.BGL\r\noutput\r\nO.BGL\r\nreport\r\nend\r\n");
    ASSERT_EQ(0, vek(folder, {"DEMO"}).status);
    const std::string inventory = inventory_of(*folder.read("DEMO.RPT"));
    ASSERT_NE("", inventory);
    const Outcome list = vek(folder, {"--list", "S.BGL"});
    EXPECT_EQ(0, list.status);
    EXPECT_EQ("", list.errors);
    EXPECT_EQ(inventory, without_station_lines(list.console));
  }
}

TEST(ListBinary, TheJsonFieldByField) {
  TempFolder folder;
  folder.write("BEFORE.BGL", before_scenery());
  const Outcome o = vek(folder, {"--list", "BEFORE.BGL", "--json"});
  EXPECT_EQ(0, o.status);
  EXPECT_EQ("", o.errors);
  EXPECT_EQ("list: every field checked\n", run_json_checks(folder, "list", o.console));
}

TEST(ListBinary, AFileThatCannotBeReadOrIsDamagedIsStatusOneWrongWordsTwo) {
  Bytes damaged = before_scenery();
  put_u16(damaged, 55 + 1 + 1, 0);  // polygon 1 at offset 37h has length 0
  TempFolder folder;
  folder.write("BAD.BGL", damaged);
  folder.write("GOOD.BGL", before_scenery());
  const std::string usage =
      "Usage: vek --list SCENERY [--json]\nTry 'vek --help' for more information.\n";
  const struct {
    std::vector<std::string> arguments;
    int status;
    std::string errors;
  } cases[] = {
      {{"--list", "BAD.BGL"},
       1,
       "Bad scenery file: element 1 of type 2 (polygon) at offset 37h has length 0 in BAD.BGL\n"},
      {{"--list", "NONE.BGL", "--json"}, 1, "vek --list: cannot read NONE.BGL: File not found\n"},
      {{"--list"}, 2, "vek --list: one scenery file to list, not 0\n" + usage},
      {{"--list", "GOOD.BGL", "BAD.BGL"},
       2,
       "vek --list: one scenery file to list, not 2\n" + usage},
      {{"--list", "GOOD.BGL", "--diagnose"}, 2, "vek --list: unknown option --diagnose\n" + usage},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.back());
    const Outcome o = vek(folder, c.arguments);
    EXPECT_EQ(c.status, o.status);
    EXPECT_EQ(c.errors, o.errors);
    EXPECT_EQ("", o.console);
  }
}

}  // namespace
}  // namespace vek
