/*
 * Checks the words after the option, hands the one base name to the checker with the program's
 * host and output, and turns its verdict into an exit code.
 */
#include "app/check_command.h"

#include "check/check_mode.h"
#include "run/command_file.h"

namespace vek {

int run_check_command(const std::vector<std::string>& operands, Program& program) {
  // The size is tested first, since front() needs an element.
  if (operands.size() != 1 || split_command_line(operands.front(), 1).empty()) {
    program.errors(std::string("vek: --check takes one base name\n") +
                   "Usage: vek --check BASENAME\n" + "Try 'vek --help' for more information.\n");
    return exit_code(ExitStatus::kUsageError);
  }
  const CheckStatus status = check_command_file(operands.front(), program.host, program.out);
  return exit_code(status == CheckStatus::kClean ? ExitStatus::kNormal : ExitStatus::kFault);
}

}  // namespace vek
