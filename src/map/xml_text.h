// Text for an XML document: markup characters escaped, and bytes that are
// no valid UTF-8 character of XML (a file name in a DOS code page, a
// control byte) each shown as U+FFFD.
#ifndef VEK_MAP_XML_TEXT_H_
#define VEK_MAP_XML_TEXT_H_

#include <string>
#include <string_view>

namespace vek {

std::string xml_text(std::string_view text);

}  // namespace vek
#endif  // VEK_MAP_XML_TEXT_H_
