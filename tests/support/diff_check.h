// The checks of --diff and --list that hold for any files, shared by the
// tests and by the fuzz targets of the two:
// - the elements the diff names, in its value and in its lines, in the
//   order of the file, are exactly those that the tests' own walk of the
//   two files finds different; a file compared with itself is the same in
//   one line; the JSON is JSON;
// - the list's lines, but for its station lines, are those of the
//   inventory that "report" writes for the same file; the JSON is JSON; a
//   file the list refuses, a run refuses with the same fault.
#ifndef VEK_TESTS_SUPPORT_DIFF_CHECK_H_
#define VEK_TESTS_SUPPORT_DIFF_CHECK_H_

#include <string>

#include "common/bytes.h"

namespace vek {

// What breaks when --diff compares the files, or empty. A file that the
// walk finds damaged must be one that the diff refuses.
std::string check_diff_of_files(const Bytes& before, const std::string& before_name,
                                const Bytes& after, const std::string& after_name);

struct DiffCheck {
  int outputs = 0;      // sceneries the run wrote and the diff compared
  std::string failure;  // what broke, or empty
};

// Runs `command_file` as DEMO.DAT over "SRC.BGL" (the sample scenery) and
// "OBJ.LIB" in memory, then checks the diff of the source with every file
// the run wrote other than the report and the patch file.
DiffCheck check_diff_of_run(const Bytes& command_file);

// What breaks when --list reads `file`, or empty.
std::string check_list_of_file(const Bytes& file);

// The inventory of a report (lines ended by CR LF): from the centre lines
// to the total, each line ended by a line feed; empty when it has none.
std::string inventory_of(const std::string& report);

// The lines of --list without the station lines under the radio stations,
// beacons and ILS (those that begin "      = "): the inventory's lines.
std::string without_station_lines(const std::string& list);

}  // namespace vek
#endif  // VEK_TESTS_SUPPORT_DIFF_CHECK_H_
