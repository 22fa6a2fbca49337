// vek_grammar FILE: writes the TextMate grammar of command files to FILE,
// for the editor extension's build.
#include <cstdio>
#include <string>

#include "lsp/grammar.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: vek_grammar FILE\n", stderr);
    return 2;
  }
  const std::string text = vek::textmate_grammar();
  std::FILE* out = std::fopen(argv[1], "wb");
  if (out == nullptr || std::fwrite(text.data(), 1, text.size(), out) != text.size() ||
      std::fclose(out) != 0) {
    std::perror(argv[1]);
    return 1;
  }
  return 0;
}
