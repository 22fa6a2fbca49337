// The items as semantic tokens, so that an editor colours each by what the
// run makes of it: only the run knows which items it logs as comments.
#include "lsp/features.h"

namespace vek {
namespace {

enum TokenType { kKeyword, kNumber, kString, kParameter, kComment };

TokenType type_of(const Analysis& analysis, long item) {
  const ItemRole& role = analysis.roles[static_cast<size_t>(item)];
  const CommandItems::Span span = analysis.items.span(item);
  const bool quoted = span.end > span.begin && analysis.text[span.begin] == '"';
  switch (role.kind) {
    case ItemRole::kCommand:
      return kKeyword;
    case ItemRole::kComment:
      return kComment;
    case ItemRole::kArgument:
      if (quoted) return kString;
      if (role.argument != nullptr && role.argument->use == ArgumentUse::kNumber) return kNumber;
      return kParameter;
    case ItemRole::kUnrun:
      break;
  }
  if (item == analysis.items.count + 1) return kKeyword;  // the END item
  return quoted ? kString : kParameter;
}

}  // namespace

Json semantic_token_legend() {
  return {{"tokenTypes", Json::array({"keyword", "number", "string", "parameter", "comment"})},
          {"tokenModifiers", Json::array()}};
}

Json semantic_tokens(const Analysis& analysis, const LineIndex& index) {
  Json data = Json::array();
  Position last{0, 0};
  const long size = static_cast<long>(analysis.roles.size()) - 1;
  for (long i = 1; i <= size; ++i) {
    const CommandItems::Span span = analysis.items.span(i);
    const Position start = index.position(span.begin);
    Position end = index.position(span.end);
    // A token ends on its own line: an item over lines is marked on its first.
    if (end.line != start.line) end = index.position(index.offset({start.line, 1L << 30}));
    if (end.character <= start.character) continue;
    data.push_back(start.line - last.line);
    data.push_back(start.line == last.line ? start.character - last.character : start.character);
    data.push_back(end.character - start.character);
    data.push_back(static_cast<int>(type_of(analysis, i)));
    data.push_back(0);
    last = start;
  }
  return {{"data", data}};
}

}  // namespace vek
