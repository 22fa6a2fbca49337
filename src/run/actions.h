// The action commands: each calls its operation with the parts of the
// settings it needs and says what the operation did. The command table
// (command_table.cc) names their words and argument items.
#ifndef VEK_RUN_ACTIONS_H_
#define VEK_RUN_ACTIONS_H_

#include "run/command_table.h"

namespace vek::action {

// "report": opens the report and the patch file, loads the source, writes
// the inventory and puts the per-object settings back.
CommandOutcome report(Run& run, const Command& command, const Arguments& arguments);
// "save": writes the output scenery.
CommandOutcome save(Run& run, const Command& command, const Arguments& arguments);
CommandOutcome library(Run& run, const Command& command, const Arguments& arguments);
CommandOutcome patch(Run& run, const Command& command, const Arguments& arguments);
CommandOutcome setrange(Run& run, const Command& command, const Arguments& arguments);
CommandOutcome atis(Run& run, const Command& command, const Arguments& arguments);
CommandOutcome com(Run& run, const Command& command, const Arguments& arguments);
CommandOutcome guils(Run& run, const Command& command, const Arguments& arguments);
CommandOutcome vor(Run& run, const Command& command, const Arguments& arguments);
CommandOutcome ndb(Run& run, const Command& command, const Arguments& arguments);
CommandOutcome line(Run& run, const Command& command, const Arguments& arguments);
CommandOutcome taxi(Run& run, const Command& command, const Arguments& arguments);
// "river" and "poly": the recolouring of the command's element type.
CommandOutcome river_or_poly(Run& run, const Command& command, const Arguments& arguments);

}  // namespace vek::action
#endif  // VEK_RUN_ACTIONS_H_
