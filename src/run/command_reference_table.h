// The table of the command reference, as the build makes it from
// doc/commands.txt: one row a word, in the order of that file.
#ifndef VEK_RUN_COMMAND_REFERENCE_TABLE_H_
#define VEK_RUN_COMMAND_REFERENCE_TABLE_H_

#include <span>
#include <string_view>

#include "run/command_reference.h"

namespace vek {

struct ReferenceRow {
  CommandEntry entry;
  int group;  // an index of kReferenceTitles and kReferenceNotes
};

extern const std::span<const ReferenceRow> kReference;
// The title of each group, and the paragraphs that hold for all of its
// commands ("" when none).
extern const std::span<const std::string_view> kReferenceTitles;
extern const std::span<const std::string_view> kReferenceNotes;

}  // namespace vek
#endif  // VEK_RUN_COMMAND_REFERENCE_TABLE_H_
