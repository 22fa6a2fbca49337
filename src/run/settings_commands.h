// The settings commands: each takes its argument items and changes only
// the settings named for it.
#ifndef VEK_RUN_SETTINGS_COMMANDS_H_
#define VEK_RUN_SETTINGS_COMMANDS_H_

#include <string_view>
#include <vector>

#include "run/command_table.h"

namespace vek {

// The handler of a settings command word (lower case), or nullptr.
CommandHandler find_settings_command(std::string_view word);

// Every settings command word, in the order of their table.
std::vector<std::string_view> settings_command_words();

}  // namespace vek
#endif  // VEK_RUN_SETTINGS_COMMANDS_H_
