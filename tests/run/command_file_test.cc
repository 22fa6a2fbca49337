/*
 * Checks how the text of a command file is cut into items, and how the first words of a command
 * line are taken. load_command_file fills a CommandItems, which is then asked by index, from 1,
 * for an item's text, view, line or place. The helpers copy the answers into plain vectors, and
 * one table of cases serves both the copied texts and the views. The END item is stored as the
 * last one; a file without it is a fault.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/fault.h"
#include "run/command_file.h"
#include "run/run.h"
#include "support/fault_text.h"

namespace vek {
namespace {

// Indexes run from 1 to size() inclusive, and the END item is among them.
std::vector<std::string> items_of(const CommandItems& items) {
  std::vector<std::string> texts;
  for (long i = 1; i <= items.size(); ++i) texts.push_back(items.item(i));
  return texts;
}

// The result holds copies, so it stays good after `lines` is gone.
std::vector<std::string> stored_items(std::string_view file) {
  CommandItems lines;
  load_command_file(file, lines);
  return items_of(lines);
}

// Only the text of the fault is wanted, so the items are thrown away.
std::string load_fault(std::string_view file) {
  return fault_of([file] { stored_items(file); });
}

// The file is a view, not a C string, so that a case can give its length and hold NUL bytes.
struct ItemCase {
  const char* name;
  std::string_view file;
  std::vector<std::string> items;
};

// A carriage return or a comma ends an item. What a line feed does depends on the whole file: in
// "a\nb\rEND" there is a carriage return, so the line feed is dropped and ab is one item, while
// "x\ny\nEND" has none and its line feeds end items. A comma at the end of a line adds no empty
// item. Only END and end, as a whole item, end the loading.
const ItemCase kItemCases[] = {
    {"a comma splits a line", "x, 120\r\nEND\r\n", {"x", "120", "END"}},
    {"no blank after the comma", "x,120\r\nend\r\n", {"x", "120", "end"}},
    {"leading blanks, tabs and line feeds are skipped", "  \t\n x\r\nEND", {"x", "END"}},
    {"trailing blanks go, trailing tabs stay", "x \t  \r\nEND\r\n", {"x \t", "END"}},
    {"empty and blank lines take no index", "a\r\n\r\n   \r\nb\r\nEND\r\n", {"a", "b", "END"}},
    {"quotes keep commas and blanks", "\"  a, b  \"\r\nEND\r\n", {"  a, b  ", "END"}},
    {"quotes keep line breaks", "\"a\r\nb\"\r\nEND\r\n", {"a\r\nb", "END"}},
    {"after the closing quote blanks and a comma go", "\"a\"  , b\r\nEND\r\n", {"a", "b", "END"}},
    {"after the closing quote another item begins", "\"a\"b\r\nEND\r\n", {"a", "b", "END"}},
    {"a lone line feed inside an item is dropped", "a\nb\rEND\r\n", {"ab", "END"}},
    {"NUL bytes are dropped", std::string_view("a\0b\r\nEND\r\n", 10), {"ab", "END"}},
    {"no carriage return at all: line feeds end lines", "x\ny\nEND\n", {"x", "y", "END"}},
    {"... and a quoted item keeps its line feed", "\"a\nb\"\nc, d\nEND", {"a\nb", "c", "d", "END"}},
    {"End, END. and END x are no END item", "End\r\nEND.\r\nEND x\r\nend\r\n",
     {"End", "END.", "END x", "end"}},
    {"a line feed after a carriage return is a blank", "a\rb\r\n\n c,\r\nEND",
     {"a", "b", "c", "END"}},
    {"the last item may end with the file", "a\r\nEND  ", {"a", "END"}},
    {"... with NUL bytes in it and after it", std::string_view("a\r\nEN\0D\0", 8), {"a", "END"}},
    {"the END item ends loading", "a\r\nEND\r\nnever read\r\n", {"a", "END"}},
    {"NUL bytes and line feeds dropped from an END item leave it one",
     std::string_view("a\r\n\0en\nd\0\r\nnever read\r\n", 23), {"a", "end"}},
};

TEST(CommandFile, SplitsItems) {
  for (const ItemCase& c : kItemCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.items, stored_items(c.file));
  }
}

// The items as views: of the file, or of the scratch text when bytes of
// the item are dropped.
TEST(CommandFile, ItemViewsAreTheItems) {
  for (const ItemCase& c : kItemCases) {
    SCOPED_TRACE(c.name);
    CommandItems lines;
    load_command_file(c.file, lines);
    std::vector<std::string> viewed;
    Bytes scratch;
    // One scratch serves all the items, so each view is copied before the next call can overwrite
    // it.
    for (long i = 1; i <= lines.size(); ++i) viewed.emplace_back(lines.item_view(i, scratch));
    EXPECT_EQ(c.items, viewed);
  }
}

TEST(CommandFile, EachItemKeepsTheLineItBeginsOn) {
  struct LineCase {
    const char* name;
    std::string_view file;
    std::vector<long> lines;  // of the items up to the END item
  };
  const LineCase cases[] = {
      {"one item a line", "a\r\nb\r\nEND\r\n", {1, 2, 3}},
      {"empty and blank lines count", "\r\na\r\n\r\n   \r\nb\r\nEND", {2, 5, 6}},
      {"items split by commas share their line", "x, 1, 2\r\ny,3\r\nEND\r\n", {1, 1, 1, 2, 2, 3}},
      {"a quoted item is on the line of its quote", "\"a\r\nb\"\r\nc\r\nEND\r\n", {1, 3, 4}},
      {"a lone line feed ends an editor's line", "a\nb\r\nc\r\nEND\r\n", {1, 3, 4}},
      {"line feeds only", "a\n\nb\nEND\n", {1, 3, 4}},
      {"a lone carriage return", "a\rb\rEND", {1, 2, 3}},
      {"leading tabs and blanks", "\t a\r\n  b  \r\nEND\r\n", {1, 2, 3}},
      {"a quoted item that begins with a line feed", "x\r\n\"\nb\"\r\nEND\r\n", {1, 2, 4}},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.name);
    CommandItems items;
    load_command_file(c.file, items);
    std::vector<long> lines;
    for (long i = 1; i <= items.size(); ++i) lines.push_back(items.line(i));
    EXPECT_EQ(c.lines, lines);
    // Asked for from the last item back, as a checker walks, the same.
    std::vector<long> back;
    // Putting each line in front restores the forward order, so the same list is expected. Asking
    // backwards shows that an answer does not hang on the one asked for before it.
    for (long i = items.size(); i >= 1; --i) back.insert(back.begin(), items.line(i));
    EXPECT_EQ(c.lines, back);
  }
}

// 300 is past 255, so a length kept in one byte would show as a cut item.
TEST(CommandFile, LongItemsAreReadWhole) {
  const std::string item(300, 'q');
  EXPECT_EQ((std::vector<std::string>{item, "END"}), stored_items(item + "\r\nEND\r\n"));
}

// Items are kept in 32 bits each: the places of items past 4 GiB of a
// larger file (added here without one) come back whole.
TEST(CommandFile, PlacesPastFourGibibytesComeBackWhole) {
  if constexpr (sizeof(size_t) < 8) GTEST_SKIP() << "no file of 4 GiB here";
  constexpr size_t kGiB = size_t{1} << 30;
  // These are the last place below 4 GiB, the first one at it, and a jump from 5 to 13 GiB that
  // leaves the span from 8 to 12 GiB without an item.
  const std::vector<size_t> starts = {7, 4 * kGiB - 1, 4 * kGiB, 5 * kGiB + 3, 13 * kGiB + 9,
                                      13 * kGiB + 10};
  CommandItems items;
  // The places added next lie far outside this one-byte text, so only place() may be asked here,
  // not the items' texts.
  items.start("x");
  // The two flags come from the start so that they differ between items: 7 is filtered only, 4 GiB
  // - 1 is both, 4 GiB is neither.
  for (const size_t start : starts) items.add(start, 3, start % 2 == 1, start % 3 == 0);
  ASSERT_EQ(6, items.size());
  for (long i = 1; i <= items.size(); ++i) {
    const size_t start = starts[static_cast<size_t>(i - 1)];
    SCOPED_TRACE(start);
    EXPECT_EQ(start, items.place(i).start);
    EXPECT_EQ(3u, items.place(i).length);
    EXPECT_EQ(start % 2 == 1, items.place(i).filtered);
    EXPECT_EQ(start % 3 == 0, items.place(i).quoted);
  }
}

// An empty file, an unclosed quote and a file of 600 items all end in the same fault.
TEST(CommandFile, AFileWithoutEndIsInputPastEndOfFile) {
  EXPECT_EQ("Input past end of file", load_fault("a\r\nb\r\n"));
  EXPECT_EQ("Input past end of file", load_fault(""));
  EXPECT_EQ("Input past end of file", load_fault("\"x"));
  std::string many;
  for (int i = 0; i < 600; ++i) many += "x\r\n";
  EXPECT_EQ("Input past end of file", load_fault(many));
}

// count leaves out the END item, which size() takes in. The second load goes into the same object
// and must replace the first: 998, not 499 more.
TEST(CommandFile, ItemCountIsUnbounded) {
  std::string file;
  for (int i = 0; i < 499; ++i) file += "x\r\n";
  CommandItems lines;
  load_command_file(file + "end\r\n", lines);
  EXPECT_EQ(499, lines.count);
  load_command_file(file + file + "END\r\n", lines);
  EXPECT_EQ(998, lines.count);
}

// The number is the most words to return. A carriage return ends a word as a blank does, and a
// byte with the top bit set, such as E9, keeps its value.
TEST(CommandLine, FirstWordInUpperCase) {
  EXPECT_EQ((std::vector<std::string>{"DEMO"}), split_command_line("  \tdemo other", 1));
  EXPECT_EQ((std::vector<std::string>{"A\xe9Z"}), split_command_line("a\xe9z", 1));
  EXPECT_EQ((std::vector<std::string>{"X"}), split_command_line("x\rY", 1));
  EXPECT_TRUE(split_command_line(" \t ", 1).empty());
  EXPECT_TRUE(split_command_line("", 1).empty());
  EXPECT_EQ((std::vector<std::string>{"A", "B"}), split_command_line("a b c", 2));
}

}  // namespace
}  // namespace vek
