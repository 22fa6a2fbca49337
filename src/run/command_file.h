// The command line and the command file: the base name, the items of the
// file, and the cursor through them that every command takes its argument
// items from.
#ifndef VEK_RUN_COMMAND_FILE_H_
#define VEK_RUN_COMMAND_FILE_H_

#include <string>
#include <vector>

#include "common/bytes.h"

namespace vek {

// The loaded command items and the one cursor through them.
struct CommandItems {
  std::vector<Bytes> items{Bytes()};  // entry i is item i; entry 0 unused
  // lines[i]: the line of the file where item i begins, as an editor
  // counts lines (items split by commas share theirs); entry 0 unused.
  std::vector<long> lines{0};
  // The command file's bytes, and where in them each item was read
  // (entry 0 unused): from its first byte up to the byte after its last,
  // quotes included.
  struct Span {
    size_t begin = 0, end = 0;
  };
  Bytes text;
  std::vector<Span> spans{Span{}};
  long count = 0;   // items before the END item
  long cursor = 0;  // the item being executed or the last argument taken
};

// True when the byte at `pos` ends a line as an editor counts lines: a
// line feed, or a carriage return that no line feed follows.
bool ends_line(ByteView text, size_t pos);

// The words of a command tail: leading blanks skipped, a-z made upper case,
// the tail ending at the first NUL or carriage return; blanks and tabs
// separate words, and the scan stops at the first character of the word
// after `maximum`.
std::vector<std::string> split_command_line(std::string_view tail, int maximum);

// Reads items one after another from the bytes of a command file.
class ItemReader {
 public:
  // A file without any carriage return has its line feeds read as line
  // ends. `file` must outlive the reader.
  explicit ItemReader(ByteView file);
  // The next item; nothing but the end of the file left is the fatal fault
  // "Input past end of file".
  Bytes read_item();
  // The line where the last item read begins (1 for the first line): an
  // editor's count, in which a line feed, a carriage return and the pair
  // CR LF each end a line, whatever ends the items.
  long item_line() const { return item_line_; }
  // Where the last item read lies in the file: its first byte, and the
  // byte after its last.
  size_t item_begin() const { return item_begin_; }
  size_t item_end() const { return item_end_; }

 private:
  bool is_line_end(char c) const { return c == '\r' || (line_feeds_end_lines_ && c == '\n'); }
  // Counts the line ends before `pos`, which never moves back.
  long line_at(size_t pos);

  ByteView file_;  // the caller's bytes, which outlive the reader
  bool line_feeds_end_lines_;
  size_t pos_ = 0;
  size_t counted_ = 0;  // line ends are counted up to here
  long line_ = 1;
  long item_line_ = 0;
  size_t item_begin_ = 0, item_end_ = 0;
};

// Fills `items` from the file's items up to the END item ("END" or "end"),
// dropping empty items; a file without one is "Input past end of file",
// raised with the items before its end filled in.
void load_command_file(ByteView file, CommandItems& items);

// Advances the cursor and returns the item there: past the last item the
// END item's text, past that empty text.
Bytes next_argument(CommandItems& items);

}  // namespace vek
#endif  // VEK_RUN_COMMAND_FILE_H_
