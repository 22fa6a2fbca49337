// The server and `vek --check` find the same in the same command file:
// over the check's table of cases, each finding at its line with its text,
// and the item the server marks on that line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "check/check_cases.h"
#include "check/check_mode.h"
#include "lsp/document_analysis.h"
#include "support/memory_files.h"
#include "support/sample_scenery.h"

namespace vek {
namespace {

TEST(SameFindings, TheServerFindsWhatTheCheckFindsOverTheTableOfCases) {
  for (const MistakeCase& c : check_mistake_cases()) {
    SCOPED_TRACE(c.name);
    MemoryFiles files;
    files.files = {{"SRC.BGL", sample_scenery()},
                   {"SHORT.BGL", sample_scenery().substr(0, 49)},
                   {"OBJ.LIB", sample_library_object()},
                   {"DEMO.DAT", c.command_file}};
    NoWhere host(files);
    std::string out;
    check_command_file("demo", host, [&](std::string_view text) { out += text; });
    std::vector<std::string> checked;
    for (size_t start = 0, end; (end = out.find('\n', start)) != std::string::npos;
         start = end + 1) {
      checked.push_back(out.substr(start, end - start));
    }
    ASSERT_FALSE(checked.empty());
    checked.pop_back();  // the summary

    const Analysis analysis = analyse_document(c.command_file, "DEMO.DAT", host);
    std::vector<std::string> served;
    for (const PlacedFinding& f : analysis.findings) {
      std::string line = "DEMO.DAT:";
      if (f.line > 0) line += std::to_string(f.line) + ":";
      served.push_back(one_line(line + (f.error ? " error: " : " warning: ") + f.text));
      if (f.item > 0) {
        EXPECT_EQ(f.line, analysis.items.line(f.item)) << f.text;
      }
    }
    EXPECT_EQ(checked, served);
    EXPECT_EQ(c.findings, served);
  }
}

// The item a finding marks is the one it quotes, among those on its line.
TEST(SameFindings, AFindingMarksTheItemItQuotes) {
  MemoryFiles files;
  files.files = {{"SRC.BGL", sample_scenery()}};
  const std::string text =
      "input, SRC.BGL\r\noutput, OUT.BGL\r\nreport\r\n\r\nnorth, east, 16390\r\nsave\r\nend\r\n";
  const Analysis analysis = analyse_document(text, "demo.dat", files);
  ASSERT_EQ(1u, analysis.findings.size());
  const PlacedFinding& f = analysis.findings.front();
  EXPECT_EQ(5, f.line);
  const CommandItems::Span span = analysis.items.span(f.item);
  EXPECT_EQ("east", text.substr(span.begin, span.end - span.begin));
}

// A misspelt word's finding carries the words it was meant to be.
TEST(SameFindings, AMisspeltWordCarriesItsFixes) {
  MemoryFiles files;
  files.files = {{"SRC.BGL", sample_scenery()}};
  const Analysis analysis =
      analyse_document("input\r\nSRC.BGL\r\noutput\r\nOUT.BGL\r\nreport\r\nlin\r\nsave\r\nend\r\n",
                       "DEMO.DAT", files);
  ASSERT_EQ(1u, analysis.findings.size());
  EXPECT_EQ((std::vector<std::string>{"lib", "line"}), analysis.findings.front().fixes);
}

}  // namespace
}  // namespace vek
