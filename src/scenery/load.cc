/*
 * Turns a source and its finished walk into a filled store, printing the listing on the way. The
 * walk comes first and writes nothing; the load then replays it through an observer that prints
 * elements and adds up section counts. A fault found by the walk is held in it until the load
 * raises it, so the store is filled only after a sound replay.
 */
#include "scenery/load.h"

#include <string>

#include "common/fault.h"
#include "scenery/encodings.h"
#include "scenery/inventory.h"
#include "scenery/scenery_format.h"
#include "scenery/scenery_scan.h"

namespace vek {
namespace {

// Writes the inventory as it is told of the walk.
class InventoryWriter : public ScanObserver {
 public:
  InventoryWriter(const ElementStore& store, bool diagnose, LineWriter& console, LineWriter& report)
      : store_(store), diagnose_(diagnose), console_(console), report_(report) {}

  void element(int type, int number, long position, ByteView record) override {
    write_element_lines(report_, type, number, position, record, diagnose_);
  }
  // The store is still unloaded here, but its class names are set on construction; the count must
  // come from the walk.
  void section_end(int type, int count) override {
    write_type_summary(console_, report_, store_.class_name(type), count);
    total_ += count;
  }
  long total() const { return total_; }

 private:
  const ElementStore& store_;
  bool diagnose_;
  LineWriter& console_;
  LineWriter& report_;
  long total_ = 0;
};

}  // namespace

SceneryWalk walk_source(ByteView source) {
  if (static_cast<long>(source.size()) > kMaxSceneryLength) {
    SceneryWalk too_long;
    too_long.fault = bad_scenery_text(scenery_too_long(kMaxSceneryLength));
    return too_long;
  }
  return walk_scenery(source);
}

SceneryCentre load_scenery(ElementStore& store, Bytes source, const SceneryWalk& walk,
                           ByteView input, ByteView output, bool diagnose, LineWriter& console,
                           LineWriter& report) {
  // Without a faulty type there are no elements to list before the fault.
  if (!walk.sound() && walk.faulty_type == 0) raise_fatal(walk.fault);
  console.item(" Source  file: ").item(input).end_line();
  report.item(" Source  file: ").item(input).end_line();
  console.item(" Created file: ").item(output).end_line();
  report.item(" Created file: ").item(output).end_line();
  report.end_line();

  SceneryCentre centre;
  centre.east_code = bytes_at(source, kCentreEastPos, kCodeLength);
  // For example, code bytes 0, 0, 1, 0 give 65536 / 65536 + 16384 = 16385.
  centre.east = decode_coordinate(centre.east_code);
  centre.north_code = bytes_at(source, kCentreNorthPos, kCodeLength);
  centre.north = decode_coordinate(centre.north_code);
  write_centre_lines(console, centre.east, centre.north);
  write_centre_lines(report, centre.east, centre.north);
  report.end_line().end_line();

  InventoryWriter inventory(store, diagnose, console, report);
  tell_walk(source, walk, inventory);
  if (!walk.sound()) raise_fatal(walk.fault);
  write_total(console, report, inventory.total());
  // Moving the source must come last, since the centre and the replay read its bytes.
  store.load(std::move(source), walk.scan);
  return centre;
}

}  // namespace vek
