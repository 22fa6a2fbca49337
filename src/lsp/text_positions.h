// Places in a document's text as the protocol gives them: a line and a
// character counted in UTF-16 code units, lines ended by LF, CR LF or CR.
#ifndef VEK_LSP_TEXT_POSITIONS_H_
#define VEK_LSP_TEXT_POSITIONS_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vek {

struct Position {
  long line = 0;       // 0-based
  long character = 0;  // UTF-16 code units from the start of the line
};

struct TextRange {
  Position start, end;
};

class LineIndex {
 public:
  // `text` must outlive the index.
  explicit LineIndex(std::string_view text);
  Position position(size_t offset) const;
  // The byte offset of `position`; the end of its line when the character
  // lies beyond it, the end of the text for a line beyond the last.
  size_t offset(Position position) const;
  // The bytes of line `line` (0-based) without its line end.
  std::string_view line(long line) const;
  long lines() const { return static_cast<long>(starts_.size()); }

 private:
  std::string_view text_;
  std::vector<size_t> starts_;
};

// Applies a change of `range` to `text`, replacing it with `replacement`.
void apply_change(std::string& text, const TextRange& range, std::string_view replacement);

}  // namespace vek
#endif  // VEK_LSP_TEXT_POSITIONS_H_
