// The hover and the completions: what an item is, and what may be typed
// where the cursor is.
#include <algorithm>
#include <filesystem>
#include <system_error>

#include "check/finding_text.h"
#include "common/numbers.h"
#include "lsp/features.h"
#include "run/command_reference.h"

namespace vek {
namespace {

// The switch has no default, so a compiler that warns about unhandled enum values points here when
// ArgumentUse grows.
const char* use_name(ArgumentUse use) {
  switch (use) {
    case ArgumentUse::kText:
      return "text";
    case ArgumentUse::kFolder:
      return "a folder";
    case ArgumentUse::kFile:
      return "a file name";
    case ArgumentUse::kNumber:
      return "a number";
    case ArgumentUse::kOption:
      return "an option word";
  }
  return "";
}

std::string number_text(double value) {
  std::string s = std::to_string(value);
  // std::to_string writes six decimals, so 2.5 arrives as "2.500000" and 3 as "3.000000"; they
  // leave as "2.5" and "3". The test for a point keeps text without one untouched and also stops
  // the loop below, which cannot run past the point.
  if (s.find('.') != std::string::npos) {
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  return s;
}

// A command's manual entry (its synopsis, then its text), and what the
// command table says of it: its kind and its argument items.
std::string command_summary(const Command& command) {
  std::string text;
  // A command without a manual entry still gets a heading from its word, so the hover and the
  // completion list have text for it too.
  if (const CommandEntry* entry = find_command_entry(command.word)) {
    text = "**" + std::string(entry->synopsis) + "**\n\n" + std::string(entry->text) + "\n\n";
  } else {
    text = "**" + std::string(command.word) + "**\n\n";
  }
  text += command.kind() == CommandKind::kAction ? "An action command" : "A settings command";
  if (command.arguments.empty()) return text + "; no argument items.\n";
  text += "; argument items:";
  for (const Argument& a : command.arguments) {
    text += " `" + std::string(a.name) + "` (" + use_name(a.use) +
            (a.conditional()
                 ? ", only for " + std::to_string(a.low) + " to " + std::to_string(a.high)
                 : "") +
            ")";
  }
  return text + ".\n";
}

std::string command_hover(const Analysis& analysis, long item, const Command& command) {
  std::string text = command_summary(command);
  // The recorder fills this for action commands alone, so a settings command shows no such
  // section. `item` must be a valid index, which hover has checked.
  const std::vector<GivenSetting>& reads = analysis.reads[static_cast<size_t>(item)];
  if (!reads.empty()) {
    text += "\nThe settings it reads here:\n";
    for (const GivenSetting& g : reads) {
      text += "- `" + std::string(g.name) + "` = " + vek::quoted(g.value) + ", set on line " +
              std::to_string(g.line) + "\n";
    }
  }
  return text;
}

std::string place_text(HostFiles& disk, const std::string& name) {
  const HostPlace place = disk.locate(name);
  // An empty path is the sign that the name could not be turned into a host path, and nothing
  // after this could be said of it.
  if (place.path.empty()) return "\nIt leads to no path on this host.\n";
  std::error_code error;
  // The error_code form does not throw; on failure the located path is shown as it is.
  // lexically_normal works on the text only and does not look at the disk.
  const std::filesystem::path absolute = std::filesystem::absolute(place.path, error);
  std::string text =
      "\nIt leads to `" + (error ? place.path : absolute.lexically_normal().string()) + "`, which ";
  if (place.exists) return text + "exists.\n";
  // Names the folder that stops the path when one is known, which says more than that the file is
  // absent.
  if (!place.missing_folder.empty()) {
    return text + "does not exist: the folder `" + place.missing_folder + "` " +
           (place.folder_is_file ? "is no folder" : "is missing") + ".\n";
  }
  return text + "does not exist.\n";
}

std::string argument_hover(const Analysis& analysis, long item, const ItemRole& role,
                           HostFiles& disk) {
  const Bytes value = analysis.items.item(item);
  std::string text = "`" + std::string(role.argument->name) + "` = " + vek::quoted(value);
  if (role.argument->use == ArgumentUse::kNumber) {
    text += ", read as the number " + number_text(read_number(value));
  }
  text += ", set on line " + std::to_string(role.command_line) + " by " +
          vek::quoted(role.command->word) + "\n";
  if (role.argument->use == ArgumentUse::kFile) {
    // Folder and value are joined with nothing between them: "OUT" and "A.TXT" give "OUTA.TXT",
    // where "OUT/" would give a file in the folder. The folder is the one in force when this
    // command ran, so a later setting does not alter the hover.
    const std::string name = role.folder + value;
    if (!role.folder_setting.empty()) {
      text += "\nAfter `" + role.folder_setting + "` " + vek::quoted(role.folder) + ": " +
              vek::quoted(name) + "\n";
    }
    // Located on the real disk and not in the run's overlay, so a file that only the checked run
    // wrote does not show as existing.
    text += place_text(disk, name);
  } else if (role.argument->use == ArgumentUse::kFolder) {
    text += place_text(disk, value);
  }
  return text;
}

Json completion_item(std::string_view label, int kind, const std::string& documentation,
                     std::string_view detail = {}) {
  Json item = {{"label", std::string(label)}, {"kind", kind}};
  // Empty detail and documentation are left out of the item altogether and not sent as empty
  // strings.
  if (!detail.empty()) item["detail"] = std::string(detail);
  if (!documentation.empty()) {
    item["documentation"] = {{"kind", "markdown"}, {"value", documentation}};
  }
  return item;
}

Json command_words() {
  // The numbers 14, 17 and 20 in the completions are the protocol's CompletionItemKind values,
  // which are counted apart from the symbol kinds used for the outline.
  constexpr int kKeyword = 14;
  Json out = Json::array();
  for (const Command& c : commands()) {
    const CommandEntry* entry = find_command_entry(c.word);
    out.push_back(completion_item(c.word, kKeyword, command_summary(c),
                                  entry != nullptr ? entry->summary : std::string_view()));
  }
  return out;
}

// The files in the folder that `role` puts its file name after.
Json file_names(const ItemRole& role, HostFiles& disk) {
  constexpr int kFile = 17;
  Json out = Json::array();
  std::string folder = ".";
  if (!role.folder.empty()) {
    // A made-up file name is put after the folder value, as a real one would be, and cut off again
    // after the last separator. A located path of "DATA/x" thus lists "DATA/", and one without a
    // separator lists the current directory.
    folder = disk.locate(role.folder + "x").path;
    const size_t slash = folder.find_last_of("/\\");
    folder = slash == std::string::npos ? "." : folder.substr(0, slash + 1);
  }
  std::error_code error;
  std::vector<std::string> names;
  // The error_code forms keep a missing or unreadable folder from throwing; the list is then empty
  // or stops where the reading failed.
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
       it.increment(error)) {
    if (it->is_regular_file(error)) names.push_back(it->path().filename().string());
  }
  // A directory iterator gives names in no set order, so sorting keeps the list steady between
  // requests.
  std::sort(names.begin(), names.end());
  for (const std::string& n : names) out.push_back(completion_item(n, kFile, ""));
  return out;
}

}  // namespace

Json hover(const Analysis& analysis, const LineIndex& index, size_t offset, HostFiles& disk) {
  const long item = item_at(analysis, offset);
  // The JSON value made from nullptr is null, the protocol's answer for no hover. The second test
  // keeps the index below inside the roles.
  if (item == 0 || item >= static_cast<long>(analysis.roles.size())) return nullptr;
  const ItemRole& role = analysis.roles[static_cast<size_t>(item)];
  std::string text;
  if (role.kind == ItemRole::kCommand && role.command != nullptr) {
    text = command_hover(analysis, item, *role.command);
  } else if (role.kind == ItemRole::kArgument && role.argument != nullptr &&
             role.command != nullptr) {
    text = argument_hover(analysis, item, role, disk);
  } else if (role.kind == ItemRole::kComment) {
    text = "Logged as a comment.\n";
  } else {
    // Reached by items the run never came to and by arguments without a table entry.
    return nullptr;
  }
  return {{"contents", {{"kind", "markdown"}, {"value", text}}},
          {"range", range_json(item_range(analysis, index, item, 0))}};
}

Json completion(const Analysis& analysis, const LineIndex& index, Position position,
                HostFiles& disk) {
  const size_t offset = index.offset(position);
  long item = item_at(analysis, offset);
  // On a line of its own the next item is what a new one would be.
  for (long i = 1; item == 0 && i <= analysis.items.size(); ++i) {
    // The loop ends at the first item that begins after the cursor. On an empty line between items
    // 2 and 3 the role of item 3 decides, so a file name is offered where item 3 is a file
    // argument.
    if (analysis.items.span(i).begin > offset) item = i;
  }
  // Behind the last item there is no role to go by, so a new command is assumed. Comments and
  // items not run get the command words below as well.
  if (item == 0 || item >= static_cast<long>(analysis.roles.size())) return command_words();
  const ItemRole& role = analysis.roles[static_cast<size_t>(item)];
  if (role.kind != ItemRole::kArgument || role.argument == nullptr) return command_words();
  if (role.argument->use == ArgumentUse::kOption) {
    constexpr int kEnumMember = 20;
    Json out = Json::array();
    for (std::string_view o : find_options()) out.push_back(completion_item(o, kEnumMember, ""));
    return out;
  }
  // Without a folder setting there is no folder to list, so such a file argument falls through to
  // the empty list, as text, numbers and folders do.
  if (role.argument->use == ArgumentUse::kFile && !role.folder_setting.empty()) {
    return file_names(role, disk);
  }
  return Json::array();
}

}  // namespace vek
