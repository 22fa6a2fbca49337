// `vek --lsp`: the language server on standard input and output.
#ifndef VEK_LSP_LSP_COMMAND_H_
#define VEK_LSP_LSP_COMMAND_H_

#include <cstdio>
#include <string>
#include <vector>

#include "run/options.h"

namespace vek {

// Serves the messages that `read` gives (what has arrived, up to the size
// asked; 0 at the end) until "exit" or their end, writing to `out`.
// Returns 0 after "shutdown" and "exit", 1 otherwise.
int serve(size_t (*read)(char* buffer, size_t size), std::FILE* out);

int run_lsp_command(const std::vector<std::string>& operands, Program& program);

inline constexpr Option kLspOption{
    "--lsp", "",
    "serve the Language Server Protocol on standard input and\n"
    "              output: an editor shows the findings of --check as a\n"
    "              command file is typed; changes no file",
    run_lsp_command};

}  // namespace vek
#endif  // VEK_LSP_LSP_COMMAND_H_
