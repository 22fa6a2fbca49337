// `vek --map` reads and writes through the program's host: the map goes
// beside its name and is moved onto it, and a failed write or move leaves
// neither a temporary nor a changed file.
#include "app/map_command.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/failing_files.h"
#include "support/memory_files.h"
#include "support/scenery_builder.h"

namespace vek {
namespace {

struct MapRun {
  MemoryFiles files;
  MemoryConsole console;
  std::string out, errors;

  // The host is passed apart from files, so a test can put FailingFiles in front and still inspect
  // the files beneath it. The lambdas refer to this object's strings, and program lasts only for
  // the call.
  int run(HostFiles& host, const std::vector<std::string>& operands) {
    Program program{host, console, [&](std::string_view t) { out.append(t); },
                    [&](std::string_view t) { errors.append(t); }};
    return run_map_command(operands, program);
  }
};

TEST(MapCommand, TheMapIsWrittenBesideItsNameAndMovedOntoIt) {
  MapRun m;
  m.files.files = {{"SRC.BGL", centred_builder().build()}, {"MAP.SVG", "old map"}};
  ASSERT_EQ(exit_code(ExitStatus::kNormal), m.run(m.files, {"SRC.BGL", "-o", "MAP.SVG"})) << m.errors;
  // The log is compared whole, so the order counts and an extra call on the host's files fails
  // too.
  EXPECT_EQ((std::vector<std::string>{"read SRC.BGL", "write_beside MAP.SVG",
                                      "rename MAP.SVG.vek-new MAP.SVG"}),
            m.files.log);
  // A search with rfind from position 0 can match only at the start, so the result 0 means that
  // the map begins with "<?xml".
  EXPECT_EQ(0u, m.files.files.at("MAP.SVG").rfind("<?xml", 0));
  // The source and the map; a temporary left behind would be a third.
  EXPECT_EQ(2u, m.files.files.size());
  EXPECT_EQ("", m.out);
}

TEST(MapCommand, AFailedWriteOrMoveLeavesTheOldMapAndNoTemporary) {
  const struct {
    CallKind kind;
    const char* errors;
  } cases[] = {
      {CallKind::kWrite, "vek --map: cannot write MAP.SVG: Device I/O error\n"},
      {CallKind::kRename, "vek --map: cannot write MAP.SVG: Device I/O error\n"},
      {CallKind::kRead, "vek --map: cannot read SRC.BGL: Device I/O error\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(call_kind_name(c.kind));
    MapRun m;
    m.files.files = {{"SRC.BGL", centred_builder().build()}, {"MAP.SVG", "old map"}};
    FailingFiles failing(m.files);
    // The successful run above reads, writes and renames once each, so every kind in the table has
    // a call to hit.
    failing.fail_at(c.kind, 1);
    EXPECT_EQ(exit_code(ExitStatus::kFault), m.run(failing, {"SRC.BGL", "-o", "MAP.SVG"}));
    EXPECT_EQ(c.errors, m.errors);
    EXPECT_EQ("old map", m.files.files.at("MAP.SVG"));
    EXPECT_EQ(2u, m.files.files.size());
  }
}

}  // namespace
}  // namespace vek
