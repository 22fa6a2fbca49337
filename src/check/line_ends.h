// The line ends of a command file as the run reads them and as an editor
// shows them. A file with a carriage return follows the DOS item rules, in
// which a line feed alone neither ends nor joins an item: two lines that
// an editor shows apart can be one item of the run.
#ifndef VEK_CHECK_LINE_ENDS_H_
#define VEK_CHECK_LINE_ENDS_H_

#include <string>
#include <vector>

#include "run/command_file.h"

namespace vek {

struct JoinedLines {
  long line = 0;  // where the item begins, as an editor counts lines
  std::string text;
};

// One finding for each item that a line feed alone joins across lines,
// in a file with carriage returns: its pieces, the lines they stand on,
// the item the run reads, and which lines end in a line feed alone.
std::vector<JoinedLines> joined_lines(const CommandItems& items);

// The line of the file, as an editor counts lines, on which the last byte
// of item `item` stands.
long last_line_of(const CommandItems& items, long item);

}  // namespace vek
#endif  // VEK_CHECK_LINE_ENDS_H_
