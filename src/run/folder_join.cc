/*
 * Deals with names made by putting a folder setting before a file's name. A watcher is told of
 * each join, and a join that missed an existing folder leaves a hint in the run.
 * note_output_join() stores that hint, and output_join_hint() hands it out when the same output
 * has been written.
 */
#include "run/folder_join.h"

#include <utility>

#include "run/run.h"

namespace vek {
namespace {

std::string quoted(std::string_view text) { return '"' + std::string(text) + '"'; }

}  // namespace

bool lacks_final_separator(ByteView folder) {
  if (folder.empty()) return false;
  const char last = folder.back();
  return last != '\\' && last != '/' && last != ':';
}

Bytes with_final_separator(ByteView folder) {
  // "C:/FS" gets a slash; a name with both kinds, or with neither, gets a backslash.
  const bool slashes = folder.find('/') != ByteView::npos && folder.find('\\') == ByteView::npos;
  return Bytes(folder) + (slashes ? '/' : '\\');
}

void folder_joined(Run& run, FolderJoin join) {
  if (run.observer == nullptr) return;
  join.host_path = run.channels.locate(join.joined).path;
  run.watched.joins.push_back(std::move(join));
}

void note_output_join(Run& run, const FolderJoin& join) {
  // Cleared before any test, so that a hint from an earlier join cannot outlive it.
  run.output_join = {};
  if (!lacks_final_separator(join.folder)) return;
  const HostPlace folder = run.channels.locate(join.folder);
  // Only a folder that is there: a name that leads nowhere has its own hints.
  if (folder.path.empty() || !folder.exists || folder.size >= 0) return;
  const HostPlace output = run.channels.locate(join.joined);
  const long item = run.settings_items.find(join.setting);
  const std::string where =
      item == 0 ? "" : " on line " + std::to_string(run.commands.line(item + 1));
  run.output_join.output = join.joined;
  run.output_join.hint = "vek: the output went to " + quoted(output.path) + ", beside the folder " +
                         quoted(folder.path) + ", not into it: " + quoted(join.setting) + " " +
                         quoted(join.folder) + where + " has no final separator (" +
                         quoted(with_final_separator(join.folder)) + " puts it into the folder)";
}

std::string output_join_hint(Run& run, const std::string& written) {
  if (run.output_join.output.empty() || run.output_join.output != written) return {};
  std::string hint = std::move(run.output_join.hint);
  // Clearing the note makes the hint appear once.
  run.output_join = {};
  return hint;
}

}  // namespace vek
