/*
 * Makes a TextMate grammar from the command table, so a word added there is coloured without a
 * change here. Command words, END and numbers are each wrapped by whole_item, so they match only
 * when they fill an item; quoted text is a region from quote to quote.
 */
#include "lsp/grammar.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <vector>

#include "run/command_table.h"

namespace vek {
namespace {

// An item alone on its line or between commas, blanks around it, as the
// item rules read it; `inner` is its text.
std::string whole_item(const std::string& inner) {
  // The commas are only looked at and not consumed, so both items of "1,2" can match in turn.
  return "(?:^|(?<=,)) *(" + inner + ") *(?=,|$)";
}

std::string alternatives(CommandKind kind) {
  std::vector<std::string> words;
  for (const Command& c : commands()) {
    if (c.kind() == kind) words.emplace_back(c.word);
  }
  // The longer first, so that no word stops at a shorter one it begins with.
  std::sort(words.begin(), words.end(), [](const std::string& a, const std::string& b) {
    // Words of equal length go by the alphabet, which keeps the output the same whatever the
    // table's order.
    return a.size() != b.size() ? a.size() > b.size() : a < b;
  });
  std::string out;
  for (const std::string& w : words) out += (out.empty() ? "" : "|") + w;
  return out;
}

nlohmann::json item_rule(const std::string& name, const std::string& inner) {
  // Group 1 is the item's text without the blanks around it; the groups before it in whole_item do
  // not capture, which keeps that number right.
  return {{"match", whole_item(inner)}, {"captures", {{"1", {{"name", name}}}}}};
}

}  // namespace

std::string textmate_grammar() {
  using nlohmann::json;
  // Takes "&H1F", "12.", ".5" and "1.5D-3", but not a lone point.
  const std::string number =
      "[-+]?(?:&[Hh][0-9A-Fa-f]+|&[Oo][0-7]+|(?:[0-9]+\\.?[0-9]*|\\.[0-9]+)"
      "(?:[EeDd][-+]?[0-9]+)?)";
  json grammar = {
      {"$schema",
       "https://raw.githubusercontent.com/martinring/tmlanguage/master/tmlanguage.json"},
      {"name", "VEK command file"},
      {"scopeName", kGrammarScope},
      {"patterns",
       json::array({{{"include", "#quoted"}},
                    {{"include", "#end"}},
                    {{"include", "#actions"}},
                    {{"include", "#settings"}},
                    {{"include", "#numbers"}}})},
      {"repository",
       {{"quoted",
         {{"name", "string.quoted.double.vek"}, {"begin", "\""}, {"end", "\""}}},
        {"end", item_rule("keyword.control.end.vek", "END|end")},
        {"actions",
         item_rule("keyword.control.action.vek", "(?i:" + alternatives(CommandKind::kAction) + ")")},
        {"settings", item_rule("keyword.other.setting.vek",
                               "(?i:" + alternatives(CommandKind::kSettings) + ")")},
        {"numbers", item_rule("constant.numeric.vek", number)}}},
  };
  return grammar.dump(2) + "\n";
}

}  // namespace vek
