// The settings commands: each takes its argument items and changes only
// the settings named for it.
#ifndef VEK_RUN_SETTINGS_COMMANDS_H_
#define VEK_RUN_SETTINGS_COMMANDS_H_

#include <string_view>

namespace vek {
struct Run;

using CommandHandler = void (*)(Run&);

// The handler of a settings command word (lower case), or nullptr.
CommandHandler find_settings_command(std::string_view word);

}  // namespace vek
#endif  // VEK_RUN_SETTINGS_COMMANDS_H_
