/*
 * Turns a finished Analysis into the JSON that a Language Server Protocol client takes.
 * Diagnostics, outline and quick fixes all get their places from item_range, which converts byte
 * spans through the LineIndex. The index must therefore be made from the same text as the
 * Analysis, or the ranges point at the wrong characters.
 */
#include "lsp/features.h"

namespace vek {

Json range_json(const TextRange& range) {
  return {{"start", {{"line", range.start.line}, {"character", range.start.character}}},
          {"end", {{"line", range.end.line}, {"character", range.end.character}}}};
}

Position position_from(const Json& position) {
  // A missing member or one of the wrong type makes the JSON library throw, so callers must be
  // ready for that.
  return {position.at("line").get<long>(), position.at("character").get<long>()};
}

TextRange range_from(const Json& range) {
  return {position_from(range.at("start")), position_from(range.at("end"))};
}

TextRange item_range(const Analysis& analysis, const LineIndex& index, long item, long line) {
  if (item > 0 && item <= analysis.items.size()) {
    const CommandItems::Span span = analysis.items.span(item);
    return {index.position(span.begin), index.position(span.end)};
  }
  const long n = line > 0 ? line - 1 : 0;
  const long width = line > 0 ? index.position(index.offset({n, 1L << 30})).character : 0;
  return {{n, 0}, {n, width}};
}

Json diagnostics(const Analysis& analysis, const LineIndex& index) {
  Json out = Json::array();
  for (const PlacedFinding& f : analysis.findings) {
    out.push_back({{"range", range_json(item_range(analysis, index, f.item, f.line))},
                   {"severity", f.error ? 1 : 2},
                   {"source", "vek"},
                   {"message", f.text}});
  }
  return out;
}

Json symbols(const Analysis& analysis, const LineIndex& index) {
  constexpr int kFunction = 12;
  Json out = Json::array();
  const long size = static_cast<long>(analysis.roles.size()) - 1;
  for (long i = 1; i <= size; ++i) {
    const ItemRole& role = analysis.roles[static_cast<size_t>(i)];
    if (role.kind != ItemRole::kCommand || role.command == nullptr ||
        role.command->kind() != CommandKind::kAction) {
      continue;
    }
    long last = i;
    // Stretches over the arguments that follow directly and belong to this command: with the
    // command at item 4 and its arguments at 5 and 6, `last` becomes 6.
    while (last < size && analysis.roles[static_cast<size_t>(last) + 1].kind ==
                              ItemRole::kArgument &&
           analysis.roles[static_cast<size_t>(last) + 1].command_item == i) {
      ++last;
    }
    const TextRange word = item_range(analysis, index, i, 0);
    // Starts where the word starts, since the protocol wants selectionRange to lie within range.
    const TextRange whole{word.start, item_range(analysis, index, last, 0).end};
    std::string name = trim_blanks(analysis.items.item(i));
    for (long a = i + 1; a <= last; ++a) {
      name += ' ';
      name += trim_blanks(analysis.items.item(a));
    }
    std::string detail = "line ";
    detail += std::to_string(analysis.item_lines[static_cast<size_t>(i)]);
    out.push_back({{"name", name},
                   {"detail", detail},
                   {"kind", kFunction},
                   {"range", range_json(whole)},
                   {"selectionRange", range_json(word)}});
  }
  return out;
}

namespace {

bool before(const Position& a, const Position& b) {
  return a.line < b.line || (a.line == b.line && a.character < b.character);
}

bool meet(const TextRange& a, const TextRange& b) {
  // Ranges that only touch count as meeting, so a bare cursor at either edge of an item is offered
  // its fixes.
  return !before(a.end, b.start) && !before(b.end, a.start);
}

}  // namespace

Json code_actions(const Analysis& analysis, const LineIndex& index, const std::string& uri,
                  const TextRange& range) {
  Json out = Json::array();
  for (const PlacedFinding& f : analysis.findings) {
    if (f.fixes.empty()) continue;
    const TextRange at = item_range(analysis, index, f.item, f.line);
    if (!meet(at, range)) continue;
    // Has the same fields and values as in diagnostics(), so the client can tie the action to the
    // finding it shows.
    const Json diagnostic = {{"range", range_json(at)},
                             {"severity", f.error ? 1 : 2},
                             {"source", "vek"},
                             {"message", f.text}};
    for (size_t k = 0; k < f.fixes.size(); ++k) {
      out.push_back(
          {{"title", "Change to \"" + f.fixes[k] + "\""},
           {"kind", "quickfix"},
           {"isPreferred", k == 0},
           {"diagnostics", Json::array({diagnostic})},
           {"edit",
            {{"changes", {{uri, Json::array({{{"range", range_json(at)},
                                              {"newText", f.fixes[k]}}})}}}}}});
    }
  }
  return out;
}

}  // namespace vek
