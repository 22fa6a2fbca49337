/*
 * Turns a fault, or a command file that could not be found, into one line that tells the operator
 * what is wrong on the host. Commands call name_file when they make a file's name, so the record
 * must exist before the fault does. file_fault_hint then looks the fault's file up by that exact
 * name, asks run.channels where it leads and gives the first explanation that fits.
 * command_file_hint works from the base name and the command file's name alone, as no item need be
 * loaded. An empty result means no hint.
 */
#include "run/hints.h"

#include "common/bytes.h"
#include "common/file_names.h"
#include "host/channels.h"
#include "run/run.h"
#include "scenery/scenery_format.h"

namespace vek {
namespace {

std::string quoted(std::string_view text) {
  std::string out(1, '"');
  out.append(text);
  out += '"';
  return out;
}

// ("indir" on line 2, "input" on line 4): each item as typed, and its line.
std::string origins(const Run& run, const std::vector<long>& items) {
  const CommandItems& c = run.commands;
  std::string text;
  for (const long item : items) {
    // Numbers outside 1 to size() are skipped, so when none is valid the text stays empty and gets
    // no closing parenthesis below.
    if (item < 1 || item > c.size()) continue;
    text += text.empty() ? " (" : ", ";
    text += quoted(trim_blanks(c.item(item))) + " on line " + std::to_string(c.line(item));
  }
  return text.empty() ? text : text + ")";
}

}  // namespace

void name_file(Run& run, const std::string& name, std::string_view what,
               std::initializer_list<std::string_view> settings, long own_item) {
  NamedFile& file = run.named_files[name];
  file.what = what;
  // A name noted before keeps its map entry, so its old items must go or they would be listed
  // beside the new ones.
  file.items.clear();
  for (const std::string_view word : settings) {
    if (const long set = run.settings_items.find(word); set != 0) file.items.push_back(set);
  }
  if (own_item != 0) file.items.push_back(own_item);
}

std::string file_fault_hint(Run& run, const Fault& fault) {
  if (fault.file.empty()) return {};
  const auto named = run.named_files.find(fault.file);
  if (named == run.named_files.end()) return {};
  const HostPlace place = run.channels.locate(fault.file);
  // A name that leads nowhere (a drive without its variable) has its own hint.
  if (place.path.empty()) return {};
  const std::string subject =
      "the " + named->second.what + " " + quoted(place.path) + origins(run, named->second.items);
  // The order of these checks matters: a file in a missing folder does not exist either, and would
  // otherwise get the vaguer answer further down.
  if (!place.missing_folder.empty()) {
    return "vek: the folder " + quoted(place.missing_folder) + " of " + subject +
           (place.folder_is_file ? " is no folder" : " does not exist");
  }
  if (place.name_too_long) return "vek: " + subject + ": the name is too long for its folder";
  if (place.read_only && fault.error == HostError::kAccess) {
    return "vek: " + subject + ": the file system is read-only";
  }
  if (!place.other.empty() && fault.error == HostError::kNotAFile) {
    return "vek: " + subject + " is " + place.other + ", not a file";
  }
  if (!place.exists) return "vek: " + subject + " does not exist";
  if (place.size == 0 && fault.kind == FaultKind::kStop) return "vek: " + subject + " is empty";
  // A negative size is not taken as a length. An empty file with an early end comes here and is
  // told as 0 bytes long.
  if (place.size >= 0 && place.size < kMinSourceLength && fault.kind == FaultKind::kEarlyEnd) {
    return "vek: " + subject + " is " + std::to_string(place.size) +
           " bytes long; a source has at least " + std::to_string(kMinSourceLength);
  }
  return "vek: " + subject + ": " + (fault.kind == FaultKind::kStop ? fault.message : fault.text);
}

std::string command_file_hint(const Run& run, std::string_view command) {
  const std::string& base = run.base_name;
  if (base == "-H" || base == "-?" || base == "/?" || base == "/H") return kHelpHint;
  const std::string without = base_of_command_file(base);
  // The shorter name is proposed only when the file as typed is there.
  if (!without.empty() && run.channels.locate(base).exists) {
    return "vek: the base name is given without " + std::string(kCommandFileExtension) + ": " +
           std::string(command) + " " + without;
  }
  // Where it was looked for, from the root: the current folder may not be
  // the one the user thinks.
  const HostPlace place = run.channels.locate(run.command_file_name);
  if (place.absolute.empty()) return {};
  if (!place.missing_folder.empty()) {
    return "vek: the folder " + quoted(place.absolute) + " of the command file " +
           (place.folder_is_file ? "is no folder" : "does not exist");
  }
  // The file is there, so the fault has some other cause.
  if (place.exists) return {};
  const std::string& name = run.command_file_name;
  // Without a separator find_last_of gives npos, and npos + 1 wraps to 0: the whole name is the
  // leaf.
  const std::string leaf = name.substr(name.find_last_of("\\/:") + 1);
  // For "/a/X.DAT" the last separator is at 2 and the first at 0, so the folder is "/a". For
  // "/X.DAT" both are at 0, and one character is kept: "/".
  const size_t separator = place.absolute.find_last_of("\\/");
  if (separator == std::string::npos) return {};
  // The root keeps its separator: "/", "C:\".
  const size_t end = place.absolute.find_first_of("\\/") == separator ? separator + 1 : separator;
  return "vek: there is no " + quoted(leaf) + ", in any letter case, in the folder " +
         quoted(place.absolute.substr(0, end));
}

}  // namespace vek
