// Text made fit for an XML document.
#include <gtest/gtest.h>

#include <string>

#include "map/xml_text.h"

namespace vek {
namespace {

// Bad bytes are replaced one by one with EF BF BD, which is U+FFFD: the three bytes of a surrogate
// give three marks, F4 90 80 80 gives four. A double quote is escaped, an apostrophe is not. The
// length 5 keeps the NUL byte in its case, and the split literals keep the A of A.BGL out of the
// hex escape before it.
TEST(XmlText, EscapesMarkupAndReplacesWhatXmlCannotHold) {
  const struct {
    const char* name;
    std::string text;
    std::string xml;
  } cases[] = {
      {"plain", "C:\\FS\\AREA.BGL", "C:\\FS\\AREA.BGL"},
      {"markup", "a&b<c>\"d'", "a&amp;b&lt;c&gt;&quot;d'"},
      {"valid UTF-8 stays", "Z\xC3\xBCrich \xE2\x82\xAC \xF0\x9F\x97\xBA", "Z\xC3\xBCrich \xE2\x82\xAC \xF0\x9F\x97\xBA"},
      {"a code page byte", "\x8e" "A.BGL", "\xEF\xBF\xBD" "A.BGL"},
      {"control bytes", std::string("a\x01\x1f\0b", 5), "a\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD" "b"},
      {"tab and line feed stay", "a\tb\nc", "a\tb\nc"},
      {"a cut sequence", "\xE2\x82", "\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"an overlong form", "\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"a surrogate", "\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"U+FFFF", "\xEF\xBF\xBF", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"past U+10FFFF", "\xF4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.xml, xml_text(c.text));
  }
}

}  // namespace
}  // namespace vek
