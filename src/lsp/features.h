// What the server answers about a judged document: its diagnostics, the
// hover of an item, completions, the outline and the quick fixes.
#ifndef VEK_LSP_FEATURES_H_
#define VEK_LSP_FEATURES_H_

#include <nlohmann/json.hpp>
#include <string>

#include "host/host_files.h"
#include "lsp/document_analysis.h"
#include "lsp/text_positions.h"

namespace vek {

using Json = nlohmann::json;

Json range_json(const TextRange& range);
TextRange range_from(const Json& range);
Position position_from(const Json& position);

// The range over the characters of item `item`, quotes included; for
// item 0 the start of line `line` (1-based) to its end.
TextRange item_range(const Analysis& analysis, const LineIndex& index, long item, long line);

// The diagnostics of every finding.
Json diagnostics(const Analysis& analysis, const LineIndex& index);

// The hover at `offset`; null when there is nothing to say. File names are
// located on `disk`.
Json hover(const Analysis& analysis, const LineIndex& index, size_t offset, HostFiles& disk);

// The completions at `position`.
Json completion(const Analysis& analysis, const LineIndex& index, Position position,
                HostFiles& disk);

// The action commands, in order, as document symbols.
Json symbols(const Analysis& analysis, const LineIndex& index);

// The kinds of the semantic tokens, in the order of their numbers.
Json semantic_token_legend();
// Every item as a semantic token: a command word or the END item, a
// number, a quoted item, another argument, or an item logged as a comment.
Json semantic_tokens(const Analysis& analysis, const LineIndex& index);

// The quick fixes of the findings whose items meet `range`.
Json code_actions(const Analysis& analysis, const LineIndex& index, const std::string& uri,
                  const TextRange& range);

}  // namespace vek
#endif  // VEK_LSP_FEATURES_H_
