// JSON text: strings from bytes, and the layout of the writer.
#include "diff/json_writer.h"

#include <gtest/gtest.h>

#include "support/json_syntax.h"

namespace vek {
namespace {

TEST(JsonWriter, StringsFromBytes) {
  const struct {
    std::string_view bytes;
    const char* json;
  } cases[] = {
      {"SRC.BGL", "\"SRC.BGL\""},
      {"a \"b\" c:\\d", "\"a \\\"b\\\" c:\\\\d\""},
      {std::string_view("\n\r\t\0\x1f\x7f", 6), "\"\\u000a\\u000d\\u0009\\u0000\\u001f\\u007f\""},
      // UTF-8 passes: two, three and four bytes.
      {"\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80", "\"\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80\""},
      // A byte of no sequence reads as Latin-1: a lone é, a cut sequence,
      // an overlong form, a surrogate, a lead byte past U+10FFFF.
      {"\xe9", "\"\\u00e9\""},
      {"\xe2\x82", "\"\\u00e2\\u0082\""},
      {"\xc0\x80", "\"\\u00c0\\u0080\""},
      {"\xed\xa0\x80", "\"\\u00ed\\u00a0\\u0080\""},
      {"\xf5\x80\x80\x80", "\"\\u00f5\\u0080\\u0080\\u0080\""},
  };
  for (const auto& c : cases) EXPECT_EQ(c.json, json_string(c.bytes)) << c.json;
}

TEST(JsonWriter, NestedContainersAndOneLineOnes) {
  JsonWriter json;
  json.begin_object();
  json.key("format").string("x/1");
  json.key("none").begin_array().end_array();
  json.key("list").begin_array();
  json.begin_object(true).key("a").number(-1).key("b").begin_array().literal("2.5000").end_array();
  json.key("c").null().end_object();
  json.begin_object(true).key("d").boolean(true).end_object();
  json.end_array();
  json.end_object();
  EXPECT_EQ(
      "{\n"
      "  \"format\": \"x/1\",\n"
      "  \"none\": [],\n"
      "  \"list\": [\n"
      "    {\"a\": -1, \"b\": [2.5000], \"c\": null},\n"
      "    {\"d\": true}\n"
      "  ]\n"
      "}\n",
      json.text());
}

TEST(JsonWriter, FourDecimalsAsNumbers) {
  EXPECT_EQ("16390.2500", four_decimals_json(16390.25));
  EXPECT_EQ("-10000.5000", four_decimals_json(-10000.5));  // the field writes "%-10000.5000"
  EXPECT_EQ("0.0001", four_decimals_json(0.00005));
}

// The check that the fuzz targets hold the JSON to, written apart from
// the writer: what it takes and what it refuses.
TEST(JsonWriter, TheTestsOwnCheckOfJson) {
  for (const char* good : {"{}", " [1, -0.5, 2e+3, true, null] ", "{\"a\": [\"\\u00e9\\n\", {}]}\n",
                           "\"\xc3\xa9\"", "-0"}) {
    EXPECT_TRUE(is_json(good)) << good;
  }
  for (const char* bad : {"", "{", "[1,]", "{\"a\" 1}", "01", "1.", "[1] [2]", "\"\x01\"",
                          "\"\xe9\"", "\"\\x\"", "nul", "{1: 2}"}) {
    EXPECT_FALSE(is_json(bad)) << bad;
  }
}

}  // namespace
}  // namespace vek
