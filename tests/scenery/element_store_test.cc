#include <gtest/gtest.h>

#include <memory>

#include "common/fault.h"
#include "run/run.h"
#include "scenery/element_store.h"
#include "scenery/load.h"
#include "support/memory_files.h"
#include "support/scenery_builder.h"

namespace vek {
namespace {

// A run with a scenery loaded: two polygons, a line and a building.
struct LoadedRun {
  MemoryFiles files;
  MemoryConsole console;
  Run run{files, console};
  Bytes source;

  LoadedRun() {
    SceneryBuilder b;
    b.header_tail = "TAIL";
    b.header_unread = "abcdef";
    b.add(2, make_record(2, 7, 30, 5, 1, 1, 2));
    b.add(2, make_record(2, 7, 31, 6, 1, 1, 3));
    b.add(5, make_record(5, 5, 28, 0, 1, 1, 4));
    b.add(9, make_record(9, 9, 40, 0, 1, 1));
    source = b.build();
    files.files["S"] = source;
    run.settings.input = "S";
    run.settings.output = "O";
    run.settings.report_name = "R";
    load_scenery(run);
  }
  Bytes saved() {
    save_scenery(run);
    return files.files["O"];
  }
};

TEST(ElementStore, SavingWithoutAStoreGivesTheSource) {
  LoadedRun r;
  EXPECT_EQ(r.source, r.saved());
  EXPECT_EQ(r.source.substr(0, 38), r.run.store.header);
}

TEST(ElementStore, AStoreOfTheSameLengthChangesNoHeaderByte) {
  LoadedRun r;
  Bytes polygon = fetch_element(r.run, 2, 2);
  polygon[9] = 'Z';
  r.run.store.length_delta = 0;
  store_element(r.run, 2, 2, polygon);
  Bytes expected = r.source;
  expected[38 + 1 + 30 + 9] = 'Z';
  EXPECT_EQ(expected, r.saved());
}

TEST(ElementStore, ASizeChangeShiftsTheLaterSectionsOnly) {
  LoadedRun r;
  Bytes line = fetch_element(r.run, 5, 1) + "+++";
  put_u16(line, 2, static_cast<long>(line.size()));
  r.run.store.length_delta = 3;
  store_element(r.run, 5, 1, line);
  const Bytes out = r.saved();
  EXPECT_EQ(r.source.size() + 3, out.size());
  EXPECT_EQ(static_cast<int>(out.size()), get_u16(out, 1));
  for (int type = 1; type <= 9; ++type) {
    const int shift = type > 5 ? 3 : 0;
    EXPECT_EQ(get_u16(r.source, section_offset_pos(type)) + shift, get_u16(out, section_offset_pos(type)))
        << type;
  }
  EXPECT_EQ(r.source.substr(2, 6), out.substr(2, 6));
  EXPECT_EQ("TAIL", out.substr(34, 4));
}

TEST(ElementStore, AStoreOfTypeNineChangesOnlyTheTotal) {
  LoadedRun r;
  Bytes building = fetch_element(r.run, 9, 1).substr(0, 20);
  put_u16(building, 2, 20);
  r.run.store.length_delta = -20;
  store_element(r.run, 9, 1, building);
  const Bytes out = r.saved();
  EXPECT_EQ(r.source.size() - 20, out.size());
  EXPECT_EQ(r.source.substr(2, 36), out.substr(2, 36));
  EXPECT_EQ(static_cast<int>(out.size()), get_u16(out, 1));
}

TEST(ElementStore, TheLastStoreWinsAndBothCopiesStayInThePatchFile) {
  LoadedRun r;
  Bytes a = fetch_element(r.run, 2, 1);
  Bytes b = a;
  a[10] = 'A';
  b[10] = 'B';
  r.run.store.length_delta = 0;
  store_element(r.run, 2, 1, a);
  store_element(r.run, 2, 1, b);
  EXPECT_EQ(b, fetch_element(r.run, 2, 1));
  EXPECT_EQ(2u, r.run.store.patches.size());
  EXPECT_EQ(a + b, r.files.files["vek.xxx"]);
}

TEST(ElementStore, AnAddedElementComesLastInItsSection) {
  LoadedRun r;
  Bytes gate = make_record(8, 8, 12, 0, 1, 1);
  EXPECT_EQ(1, add_element(r.run, 8, gate));
  EXPECT_EQ(gate, fetch_element(r.run, 8, 1));
  const Bytes out = r.saved();
  const long gates = get_u16(out, section_offset_pos(8));
  EXPECT_EQ(gate + "y", out.substr(static_cast<size_t>(gates), 13));
  EXPECT_EQ(get_u16(r.source, section_offset_pos(9)) + 12, get_u16(out, section_offset_pos(9)));
}

TEST(ElementStore, ATotalOutside64KiBIsRefusedBeforeAnythingChanges) {
  LoadedRun r;
  const Bytes huge(70000, 'x');
  try {
    add_element(r.run, 8, huge);
    ADD_FAILURE();
  } catch (const Fault& f) {
    EXPECT_EQ("Illegal function call", f.text);
  }
  EXPECT_EQ(0, r.run.store.count(8));
  EXPECT_EQ(r.source, r.saved());
}

TEST(ElementStore, ASecondSaveWritesTheCurrentState) {
  LoadedRun r;
  const Bytes first = r.saved();
  add_element(r.run, 8, make_record(8, 8, 12, 0, 1, 1));
  EXPECT_EQ(first.size() + 12, r.saved().size());
  EXPECT_FALSE(r.files.has("O.vek-new"));
}

TEST(ElementStore, SaveNeverWritesOverTheSource) {
  LoadedRun r;
  r.run.settings.input = "OTHER";
  r.run.settings.output = r.run.store.source_name;  // the loaded source, "S"
  try {
    save_scenery(r.run);
    ADD_FAILURE();
  } catch (const Fault& f) {
    EXPECT_EQ(FaultKind::kEarlyEnd, f.kind);
    EXPECT_EQ("Output file cannot be the same as input, please correct.", f.text);
  }
  EXPECT_EQ(r.source, r.files.files["S"]);
}

TEST(ElementStore, NothingWorksBeforeLoading) {
  MemoryFiles files;
  MemoryConsole console;
  vek::Run run(files, console);
  for (auto op : {+[](vek::Run& x) { fetch_element(x, 1, 1); }, +[](vek::Run& x) { save_scenery(x); },
                  +[](vek::Run& x) { add_element(x, 1, "abc"); }}) {
    try {
      op(run);
      ADD_FAILURE();
    } catch (const Fault& f) {
      EXPECT_EQ("Bad file name or number", f.text);
    }
  }
}

}  // namespace
}  // namespace vek
