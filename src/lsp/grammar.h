// The TextMate grammar of command files, made from the command table: an
// editor colours the command words, the END item, numbers and quoted
// items of a command file without the server.
#ifndef VEK_LSP_GRAMMAR_H_
#define VEK_LSP_GRAMMAR_H_

#include <string>

namespace vek {

inline constexpr const char* kGrammarScope = "source.vek";

// The grammar as JSON text.
std::string textmate_grammar();

}  // namespace vek
#endif  // VEK_LSP_GRAMMAR_H_
